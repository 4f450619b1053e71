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
    EXPECT_EQ(stack.Peek(), "b");
    EXPECT_TRUE(stack.Contains("a"));
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Pop(), "a");
    EXPECT_EQ(stack.Peek(), "") << "Peek on an emptied stack";
    stack.Push("c");
    stack.ClearStack();
    EXPECT_TRUE(stack.IsStackEmpty());
    EXPECT_FALSE(stack.Contains("c"));
}

TEST(Stack_Tavrin, AnEmptyStackOfPointersGivesNull) {
    Stack_Tavrin<int*> stack;
    int x = 3;
    stack.Push(&x);
    EXPECT_EQ(stack.Pop(), &x);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
}
