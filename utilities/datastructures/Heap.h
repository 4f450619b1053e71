#pragma once
// Heap: a fixed-capacity binary heap whose root is the item that compares greatest. The heap holds
// its items by reference (the caller owns them) and tells each one its position, so that an item
// whose priority grew can be sifted up in place and membership is a single slot check.
//
// Adding past the capacity, removing from an empty heap and updating an item that is not in the
// heap throw (std::length_error, std::out_of_range, std::invalid_argument) in every build, so that
// a caller's slip is a clear error rather than a write past the array.
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "utilities/datastructures/IHeapItem.h"

namespace Tavrin::Utilities::Scripts::DataStructures {

template <class T>
concept HeapItem = std::derived_from<T, IHeapItem<T>>;

template <HeapItem T>
class Heap {
public:
    explicit Heap(int MaxHeapSize);

    int Count() const { return currentItemCount; }
    int Capacity() const { return static_cast<int>(items.size()); }

    void Add(T& item);
    T& RemoveFirstItem();
    // For an item whose priority has grown: it can only move towards the root.
    void UpdateItem(T& item);
    bool Contains(const T& item) const;

private:
    void SortUp(T& item);
    void SortDown(T& item);
    void Place(T& item, int index);
    T& At(int index) const { return *items[static_cast<std::size_t>(index)]; }

    std::vector<T*> items;
    int currentItemCount = 0;
};

template <HeapItem T>
Heap<T>::Heap(int MaxHeapSize) {
    if (MaxHeapSize < 0)
        throw std::invalid_argument("Heap: capacity " + std::to_string(MaxHeapSize) +
                                    " is negative");
    items.assign(static_cast<std::size_t>(MaxHeapSize), nullptr);
}

template <HeapItem T>
void Heap<T>::Add(T& item) {
    if (currentItemCount >= Capacity())
        throw std::length_error("Heap::Add: the heap is full (capacity " +
                                std::to_string(Capacity()) + ")");
    Place(item, currentItemCount);
    SortUp(item);
    ++currentItemCount;
}

template <HeapItem T>
T& Heap<T>::RemoveFirstItem() {
    if (currentItemCount == 0) throw std::out_of_range("Heap::RemoveFirstItem: the heap is empty");
    T& first = At(0);
    --currentItemCount;
    T& last = At(currentItemCount);
    // Slots past the count are cleared, so a removed item's old slot can never vouch for it.
    items[static_cast<std::size_t>(currentItemCount)] = nullptr;
    if (&last != &first) {
        Place(last, 0);
        SortDown(last);
    }
    return first;
}

template <HeapItem T>
void Heap<T>::UpdateItem(T& item) {
    if (!Contains(item))
        throw std::invalid_argument("Heap::UpdateItem: the item is not in this heap");
    SortUp(item);
}

template <HeapItem T>
bool Heap<T>::Contains(const T& item) const {
    const int index = item.HeapIndex();
    return index >= 0 && index < currentItemCount &&
           items[static_cast<std::size_t>(index)] == &item;
}

// Sifting moves a hole instead of swapping pairs: each item passed over moves once and learns its
// new position once, and the sifted item is placed at the end. Every position comes out as a chain
// of swaps would leave it.
template <HeapItem T>
void Heap<T>::SortUp(T& item) {
    int index = item.HeapIndex();
    while (index > 0) {
        const int parentIndex = (index - 1) / 2;
        T& parent = At(parentIndex);
        if (item.CompareTo(parent) <= 0) break;
        Place(parent, index);
        index = parentIndex;
    }
    Place(item, index);
}

// The greater child is the right one only when the left compares below it.
template <HeapItem T>
void Heap<T>::SortDown(T& item) {
    int index = item.HeapIndex();
    for (;;) {
        const int left = index * 2 + 1;
        const int right = left + 1;
        if (left >= currentItemCount) break;
        int childIndex = left;
        if (right < currentItemCount && At(left).CompareTo(At(right)) < 0) childIndex = right;
        T& child = At(childIndex);
        if (item.CompareTo(child) >= 0) break;
        Place(child, index);
        index = childIndex;
    }
    Place(item, index);
}

template <HeapItem T>
void Heap<T>::Place(T& item, int index) {
    items[static_cast<std::size_t>(index)] = &item;
    item.SetHeapIndex(index);
}

}  // namespace Tavrin::Utilities::Scripts::DataStructures
