/*
 * Checks that a stack gives back its items last in, first out, and that Pop and Peek on an empty
 * stack return the type's default value instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "utilities/datastructures/Stack_Tavrin.h"

using Tavrin::Utilities::Scripts::DataStructures::Stack_Tavrin;

TEST(Stack_Tavrin, PopsInReverseOrderAndReadsEmptyAsTheEmptyValue) {
    Stack_Tavrin<std::string> stack;
    EXPECT_EQ(stack.Pop(), "") << "Pop on an empty stack gives the empty value";
    EXPECT_TRUE(stack.IsStackEmpty()) << "and leaves the stack empty";
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(stack.Peek(), "b") << "Peek gives the last pushed";
    EXPECT_TRUE(stack.Contains("a")) << "a pushed item is contained";
    EXPECT_EQ(stack.Pop(), "b") << "Pop gives the last pushed first";
    EXPECT_EQ(stack.Pop(), "a") << "then the one below it";
    EXPECT_EQ(stack.Peek(), "") << "Peek on an emptied stack";
    stack.Push("c");
    stack.ClearStack();
    EXPECT_TRUE(stack.IsStackEmpty()) << "ClearStack empties the stack";
    EXPECT_FALSE(stack.Contains("c")) << "a cleared item is no longer contained";
}

// For pointers the empty value is null, so a stored null could not be told from an empty stack by
// Pop alone; IsStackEmpty tells them apart.
TEST(Stack_Tavrin, AnEmptyStackOfPointersGivesNull) {
    Stack_Tavrin<int*> stack;
    int x = 3;
    stack.Push(&x);
    EXPECT_EQ(stack.Pop(), &x) << "Pop gives the pushed pointer";
    EXPECT_EQ(stack.Pop(), nullptr) << "Pop on an empty stack of pointers gives null";
    EXPECT_EQ(stack.Peek(), nullptr) << "Peek on an empty stack of pointers gives null";
}
