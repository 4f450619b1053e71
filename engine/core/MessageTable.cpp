/*
 * Finds a method by a linear scan of the table and calls it through its stored wrapper, whose
 * false result becomes WrongArgument. If a name was added twice, the first entry wins.
 */
#include "engine/core/MessageTable.h"

namespace engine {

const MessageTable::Method* MessageTable::Find(std::string_view name) const {
    for (const Method& method : _methods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}

MessageTable::Outcome MessageTable::Call(Component& receiver, std::string_view name,
                                         const std::any& argument) const {
    const Method* method = Find(name);
    if (method == nullptr) return Outcome::NoSuchMethod;
    return method->invoke(receiver, argument) ? Outcome::Called : Outcome::WrongArgument;
}

}  // namespace engine
