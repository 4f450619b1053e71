#pragma once
// CircularRandomAccessList: a cursor that walks a list in a circle, starting at an access point.
// The list is shared by every cursor over the same element type: each construction makes its list
// the shared one, so cursors built earlier walk the newest list from where they stand.
//
// GetNextIndex on an empty list throws std::out_of_range in every build.
#include <stdexcept>
#include <vector>

namespace Tavrin::Utilities::Scripts::DataStructures {

template <class T>
class CircularRandomAccessList {
public:
    // Access point 0 over a new, empty shared list.
    CircularRandomAccessList() : CircularRandomAccessList(0, {}) {}

    CircularRandomAccessList(int accessPoint, std::vector<T> list) {
        circularList() = std::move(list);
        this->accessPoint = accessPoint < Count() ? accessPoint : -1;
        // From the argument, not the stored value: an access point past the end still starts the
        // walk one past its wrapped predecessor.
        lastElement = GetCorrectIndex(accessPoint - 1);
        currentElement = lastElement;
        nextElement = -1;
    }

    // The next element of the circle; the first call gives the element at the access point. A copy,
    // since a later construction may replace the shared list.
    T GetNextIndex() {
        if (circularList().empty())
            throw std::out_of_range("CircularRandomAccessList::GetNextIndex: the list is empty");
        currentElement = GetCorrectIndex(currentElement + 1);
        nextElement = currentElement;
        return circularList()[static_cast<std::size_t>(currentElement)];
    }

    // At or past the count: 0; below 0: the last index; otherwise unchanged.
    int GetCorrectIndex(int index) const {
        if (index >= Count()) return 0;
        if (index < 0) return Count() - 1;
        return index;
    }

    int Count() const { return static_cast<int>(circularList().size()); }
    int AccessPoint() const { return accessPoint; }
    int LastElement() const { return lastElement; }
    int NextElement() const { return nextElement; }
    int CurrentElement() const { return currentElement; }

    // The list shared by every cursor over T.
    static std::vector<T>& circularList() {
        static std::vector<T> shared;
        return shared;
    }

private:
    int accessPoint = 0;
    int lastElement = 0;
    int nextElement = -1;
    int currentElement = 0;
};

}  // namespace Tavrin::Utilities::Scripts::DataStructures
