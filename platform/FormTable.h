#pragma once
// FormTable: a request's fields, a table from field name to value in the order the names were
// first set (setting a name again replaces its value in place). A value is raw bytes or anything
// with a text form: text as it is, integers in decimal, floating-point numbers in their shortest
// form that reads back the same.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class FormValue {
public:
    FormValue(std::string text) : _text(std::move(text)) {}
    FormValue(std::string_view text) : _text(text) {}
    FormValue(const char* text) : _text(text ? text : "") {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormValue(T number)
        : _text(std::to_string(number)) {}
    FormValue(double number);
    FormValue(float number);
    FormValue(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)), _isBytes(true) {}
    // A flag has no agreed text form; say what to send.
    FormValue(bool) = delete;

    bool isBytes() const { return _isBytes; }
    // The text form (empty for bytes).
    const std::string& text() const { return _text; }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }

private:
    std::string _text;
    std::vector<std::uint8_t> _bytes;
    bool _isBytes = false;
};

class FormTable {
public:
    using Entry = std::pair<std::string, FormValue>;

    FormTable() = default;
    FormTable(std::initializer_list<Entry> entries);

    void Set(std::string name, FormValue value);
    const FormValue* Find(std::string_view name) const;

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace platform
