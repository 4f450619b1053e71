#pragma once
// MessageTable: the methods of a component type that can be called by name, with no argument or
// one (a call from the phone's native part, a message sent to every object of a pool). A type
// lists them once, in a table built on first use; a call names the method and carries its argument
// in a std::any, so the sender needs to know nothing of the receiver's type.
//
// A method that takes no argument also takes a call that carries one (the argument is dropped);
// a method that takes one is called only with an argument of its type.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

class MessageTable {
public:
    enum class Outcome { Called, NoSuchMethod, WrongArgument };

    template <class T>
    MessageTable& Add(std::string name, void (T::*method)());
    template <class T, class A>
    MessageTable& Add(std::string name, void (T::*method)(A));

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Calls the named method on receiver, which must be of the type the table was made for.
    Outcome Call(Component& receiver, std::string_view name, const std::any& argument) const;

private:
    struct Method {
        std::string name;
        std::function<bool(Component&, const std::any&)> invoke;  // false: wrong argument
    };
    const Method* Find(std::string_view name) const;

    std::vector<Method> _methods;
};

template <class T>
MessageTable& MessageTable::Add(std::string name, void (T::*method)()) {
    _methods.push_back({std::move(name), [method](Component& receiver, const std::any&) {
                            (dynamic_cast<T&>(receiver).*method)();
                            return true;
                        }});
    return *this;
}

template <class T, class A>
MessageTable& MessageTable::Add(std::string name, void (T::*method)(A)) {
    using Value = std::remove_cvref_t<A>;
    _methods.push_back({std::move(name), [method](Component& receiver, const std::any& argument) {
                            const Value* value = std::any_cast<Value>(&argument);
                            if (value == nullptr) return false;
                            (dynamic_cast<T&>(receiver).*method)(*value);
                            return true;
                        }});
    return *this;
}

}  // namespace engine
