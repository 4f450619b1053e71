#pragma once
// Stack_Tavrin (the name is kept as the library spells it): a last-in first-out stack over a list
// whose last element is the top. Reading an empty stack gives the empty value of T (a null pointer,
// 0, an empty text) instead of failing.
#include <algorithm>
#include <vector>

namespace Tavrin::Utilities::Scripts::DataStructures {

template <class T>
class Stack_Tavrin {
public:
    void Push(T t) { stack.push_back(std::move(t)); }

    T Pop() {
        if (stack.empty()) return T{};
        T top = std::move(stack.back());
        stack.pop_back();
        return top;
    }

    T Peek() const { return stack.empty() ? T{} : stack.back(); }
    bool IsStackEmpty() const { return stack.empty(); }
    void ClearStack() { stack.clear(); }
    bool Contains(const T& t) const {
        return std::find(stack.begin(), stack.end(), t) != stack.end();
    }
    int Count() const { return static_cast<int>(stack.size()); }

private:
    std::vector<T> stack;
};

}  // namespace Tavrin::Utilities::Scripts::DataStructures
