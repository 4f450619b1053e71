#pragma once
// What an item of a Heap provides: the position the heap keeps it at, and a comparison with another
// item of its kind (above 0: this item comes out of the heap before the other).
namespace Tavrin::Utilities::Scripts::DataStructures {

template <class T>
class IHeapItem {
public:
    virtual ~IHeapItem() = default;

    virtual int HeapIndex() const = 0;
    virtual void SetHeapIndex(int index) = 0;
    virtual int CompareTo(const T& other) const = 0;
};

}  // namespace Tavrin::Utilities::Scripts::DataStructures
