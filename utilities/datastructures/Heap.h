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
requires std::derived_from<T, IHeapItem<T>>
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
    void Swap(T& a, T& b);

    std::vector<T*> items;
    int currentItemCount = 0;
};

template <class T>
requires std::derived_from<T, IHeapItem<T>> Heap<T>::Heap(int MaxHeapSize) {
    if (MaxHeapSize < 0)
        throw std::invalid_argument("Heap: capacity " + std::to_string(MaxHeapSize) +
                                    " is negative");
    items.assign(static_cast<std::size_t>(MaxHeapSize), nullptr);
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
void Heap<T>::Add(T& item) {
    if (currentItemCount >= Capacity())
        throw std::length_error("Heap::Add: the heap is full (capacity " +
                                std::to_string(Capacity()) + ")");
    item.SetHeapIndex(currentItemCount);
    items[static_cast<std::size_t>(currentItemCount)] = &item;
    SortUp(item);
    ++currentItemCount;
}

template <class T>
requires std::derived_from<T, IHeapItem<T>> T& Heap<T>::RemoveFirstItem() {
    if (currentItemCount == 0) throw std::out_of_range("Heap::RemoveFirstItem: the heap is empty");
    T& first = *items[0];
    --currentItemCount;
    T& last = *items[static_cast<std::size_t>(currentItemCount)];
    items[static_cast<std::size_t>(currentItemCount)] = nullptr;
    if (&last != &first) {
        items[0] = &last;
        last.SetHeapIndex(0);
        SortDown(last);
    } else {
        items[0] = nullptr;
    }
    return first;
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
void Heap<T>::UpdateItem(T& item) {
    if (!Contains(item))
        throw std::invalid_argument("Heap::UpdateItem: the item is not in this heap");
    SortUp(item);
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
bool Heap<T>::Contains(const T& item) const {
    // Only the live part of the array counts: a removed item's old slot proves nothing.
    const int index = item.HeapIndex();
    return index >= 0 && index < currentItemCount &&
           items[static_cast<std::size_t>(index)] == &item;
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
void Heap<T>::SortUp(T& item) {
    while (item.HeapIndex() > 0) {
        T& parent = *items[static_cast<std::size_t>((item.HeapIndex() - 1) / 2)];
        if (item.CompareTo(parent) <= 0) break;
        Swap(item, parent);
    }
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
void Heap<T>::SortDown(T& item) {
    for (;;) {
        const int left = item.HeapIndex() * 2 + 1;
        const int right = item.HeapIndex() * 2 + 2;
        if (left >= currentItemCount) return;
        int swapIndex = left;
        if (right < currentItemCount && items[static_cast<std::size_t>(left)]->CompareTo(
                                            *items[static_cast<std::size_t>(right)]) < 0)
            swapIndex = right;
        T& candidate = *items[static_cast<std::size_t>(swapIndex)];
        if (item.CompareTo(candidate) >= 0) return;
        Swap(item, candidate);
    }
}

template <class T>
requires std::derived_from<T, IHeapItem<T>>
void Heap<T>::Swap(T& a, T& b) {
    const int ia = a.HeapIndex();
    const int ib = b.HeapIndex();
    items[static_cast<std::size_t>(ia)] = &b;
    items[static_cast<std::size_t>(ib)] = &a;
    a.SetHeapIndex(ib);
    b.SetHeapIndex(ia);
}

}  // namespace Tavrin::Utilities::Scripts::DataStructures
