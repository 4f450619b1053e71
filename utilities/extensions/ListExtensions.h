#pragma once
// Operations on lists, told apart by their rules: elements are matched by equality, the removing
// searches look at the first match only, and "null" results are empty optionals.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tavrin::Utilities {

struct ListExtensions {
    // The index of the first element equal to t, or -1.
    template <class T>
    static int FindIndexOf(const std::vector<T>& list, const T& t) {
        const auto it = std::find(list.begin(), list.end(), t);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    template <class T>
    static void RemoveFirst(std::vector<T>& list, const T& t) {
        const auto it = std::find(list.begin(), list.end(), t);
        if (it != list.end()) list.erase(it);
    }

    // Removes and returns the element after the first t; nothing when t is last. When t is absent
    // the search's -1 makes this the first element.
    template <class T>
    static std::optional<T> RemoveNext(std::vector<T>& list, const T& t) {
        return RemoveAt(list, FindIndexOf(list, t) + 1);
    }

    // Removes and returns the element before the first t; nothing when t is first or absent.
    template <class T>
    static std::optional<T> RemovePrevious(std::vector<T>& list, const T& t) {
        const int index = FindIndexOf(list, t);
        if (index < 1) return std::nullopt;
        return RemoveAt(list, index - 1);
    }

    // The elements' texts joined by ", ".
    template <class T>
    static std::string ToString(const std::vector<T>& list) {
        std::ostringstream out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out << ", ";
            out << list[i];
        }
        return out.str();
    }

    template <class T>
    static std::vector<T> ToArray(const std::vector<T>& list) {
        return list;
    }

    // Appends addList, but only onto a list that already holds something.
    template <class T>
    static void AddList(std::vector<T>& list, const std::vector<T>& addList) {
        if (list.empty()) return;
        // A list added to itself: copy first, since inserting may move its elements.
        const std::vector<T> copy = addList;
        list.insert(list.end(), copy.begin(), copy.end());
    }

    // RemoveFirst for each element of removeList.
    template <class T>
    static void RemoveList(std::vector<T>& list, const std::vector<T>& removeList) {
        if (list.empty()) return;
        const std::vector<T> copy = removeList;
        for (const T& t : copy)
            RemoveFirst(list, t);
    }

private:
    template <class T>
    static std::optional<T> RemoveAt(std::vector<T>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
        T removed = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return removed;
    }
};

}  // namespace Tavrin::Utilities
