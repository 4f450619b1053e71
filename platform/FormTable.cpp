/*
 * Stores fields in a plain vector searched from the front, which keeps the order of first setting
 * and suits small tables. Names stay unique because the constructor and later callers both add
 * through Set.
 */
#include "platform/FormTable.h"

#include <array>
#include <charconv>

namespace platform {
namespace {

template <class T>
std::string ShortestText(T number) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// float has its own constructor because widening would show: 0.1f gives "0.1", but converted to
// double first it would give "0.10000000149011612".
FormValue::FormValue(double number) : _text(ShortestText(number)) {}
FormValue::FormValue(float number) : _text(ShortestText(number)) {}

// Later duplicates win but keep the first position: a=1, b=2, a=3 becomes a=3, b=2.
FormTable::FormTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

void FormTable::Set(std::string name, FormValue value) {
    for (Entry& entry : _entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(name), std::move(value));
}

// The pointer leads into the vector, so a Set that adds a new name may invalidate it.
const FormValue* FormTable::Find(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.first == name) return &entry.second;
    }
    return nullptr;
}

}  // namespace platform
