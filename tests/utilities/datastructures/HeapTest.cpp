/*
 * Tests a heap of fixed capacity that gives out its greatest item first and stores in each item
 * the position it holds. The heap works on the caller's own nodes, so the tests keep them alive in
 * a deque and track which are inside. After changes they check that each position is still true,
 * and random runs compare the order of removal with simple models.
 */
#include <gtest/gtest.h>

#include <deque>
#include <queue>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "utilities/datastructures/Heap.h"

using Tavrin::Utilities::Scripts::DataStructures::Heap;
using Tavrin::Utilities::Scripts::DataStructures::IHeapItem;

namespace {

// The item type for the tests. A greater priority compares as greater and leaves the heap first;
// index belongs to the heap, which writes it through SetHeapIndex whenever the item moves.
struct Node final : IHeapItem<Node> {
    explicit Node(int p = 0) : priority(p) {}
    int priority;
    int index = -1;
    int HeapIndex() const override { return index; }
    void SetHeapIndex(int i) override { index = i; }
    int CompareTo(const Node& other) const override {
        return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
    }
};

// Every item that should be in the heap is found at the position it believes it holds.
void ExpectPositionsTrue(const Heap<Node>& heap, const std::vector<Node*>& inHeap) {
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    for (const Node* n : inHeap)
        ASSERT_TRUE(heap.Contains(*n))
            << "item " << n->priority << " lost its HeapIndex " << n->index;
}

}  // namespace

TEST(Heap, RemovesGreatestFirstAndKeepsEveryHeapIndexTrue) {
    // A deque, because adding at its end leaves references to the earlier nodes valid. A growing
    // vector would move the nodes while the heap still refers to them.
    std::deque<Node> nodes;
    Heap<Node> heap(5);
    std::vector<Node*> inHeap;
    for (int p : {1, 5, 3, 9, 7}) {
        heap.Add(nodes.emplace_back(p));
        inHeap.push_back(&nodes.back());
        ExpectPositionsTrue(heap, inHeap);
    }
    std::vector<int> order;
    while (heap.Count() > 0) {
        Node& first = heap.RemoveFirstItem();
        order.push_back(first.priority);
        std::erase(inHeap, &first);
        EXPECT_FALSE(heap.Contains(first)) << "a removed item is no longer in the heap";
        ExpectPositionsTrue(heap, inHeap);
    }
    EXPECT_EQ(order, (std::vector<int>{9, 7, 5, 3, 1})) << "items leave highest priority first";
}

TEST(Heap, UpdateItemLiftsAGrownItemToTheTop) {
    std::deque<Node> nodes;
    Heap<Node> heap(8);
    std::vector<Node*> inHeap;
    for (int p : {10, 20, 30, 40, 50, 60}) {
        heap.Add(nodes.emplace_back(p));
        inHeap.push_back(&nodes.back());
    }
    Node& low = nodes[0];
    // The heap cannot notice a priority changed from outside. UpdateItem has to follow before any
    // other heap call, or the order no longer holds.
    low.priority = 100;
    heap.UpdateItem(low);
    ExpectPositionsTrue(heap, inHeap);
    EXPECT_EQ(low.HeapIndex(), 0) << "the grown item sifted up to the root";
    EXPECT_EQ(&heap.RemoveFirstItem(), &low) << "the grown item comes out first";
    EXPECT_EQ(heap.RemoveFirstItem().priority, 60) << "then the highest of the rest";
}

TEST(Heap, TheLastItemRemovedIsNotStillContained) {
    Node only(4);
    Heap<Node> heap(2);
    heap.Add(only);
    EXPECT_EQ(&heap.RemoveFirstItem(), &only) << "the only item comes out";
    EXPECT_FALSE(heap.Contains(only)) << "its old slot must not count once the heap is empty";
}

TEST(Heap, MisuseFailsWithAClearErrorInsteadOfPastTheArray) {
    Node a(1), b(2), stranger(3);
    Heap<Node> heap(1);
    EXPECT_THROW(heap.RemoveFirstItem(), std::out_of_range) << "removing from an empty heap";
    heap.Add(a);
    EXPECT_THROW(heap.Add(b), std::length_error) << "adding past the capacity";
    EXPECT_EQ(heap.Count(), 1) << "a refused add leaves the heap as it was";
    stranger.index = 0;  // claims a's slot
    // The index 0 is in range but the slot holds a, so the heap has to compare the item in the
    // slot and not trust the index alone.
    EXPECT_THROW(heap.UpdateItem(stranger), std::invalid_argument) << "updating a stranger";
    stranger.index = 57;
    EXPECT_FALSE(heap.Contains(stranger)) << "an index past the array is simply not contained";
    EXPECT_THROW(Heap<Node>(-1), std::invalid_argument) << "a negative capacity is refused";
}

// Random pushes and pops against the standard priority queue, over many seeds.
TEST(Heap, AgreesWithPriorityQueueOnRandomOperations) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const int capacity = 1 + static_cast<int>(rng() % 64);
        std::deque<Node> nodes;
        Heap<Node> heap(capacity);
        std::priority_queue<int> model;
        for (int op = 0; op < 300; ++op) {
            // An empty heap must push and a full one must pop; in between, two of three draws
            // push, so the heap tends to fill up and both limits are met.
            const bool push =
                model.empty() || (static_cast<int>(model.size()) < capacity && rng() % 3 != 0);
            if (push) {
                // A narrow range, so that equal priorities are common.
                const int p = static_cast<int>(rng() % 20);
                heap.Add(nodes.emplace_back(p));
                model.push(p);
            } else {
                // Only priorities are compared: among equal ones the heap may hand out any node,
                // and the model knows no nodes.
                ASSERT_EQ(heap.RemoveFirstItem().priority, model.top())
                    << "the heap hands out the greatest as the queue does, seed " << seed
                    << ", operation " << op;
                model.pop();
            }
            ASSERT_EQ(heap.Count(), static_cast<int>(model.size()))
                << "the heap counts what the queue holds, seed " << seed;
        }
    }
}

// Raised priorities are sifted up: the heap still hands out the greatest, and every position holds.
TEST(Heap, AgreesWithASortedModelWhenPrioritiesGrow) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 rng(seed);
        std::deque<Node> nodes;
        Heap<Node> heap(40);
        std::vector<Node*> inHeap;
        for (int op = 0; op < 200; ++op) {
            const unsigned kind = rng() % 4;
            // An empty heap always adds, so the remainder by inHeap.size() below never divides by
            // zero. A full heap turns the two adding draws into removals.
            if (inHeap.size() < 40 && (inHeap.empty() || kind == 0 || kind == 1)) {
                heap.Add(nodes.emplace_back(static_cast<int>(rng() % 50)));
                inHeap.push_back(&nodes.back());
            } else if (kind == 2) {
                Node* n = inHeap[rng() % inHeap.size()];
                // Adds 0 to 29, so priorities never fall and UpdateItem only has to move items up.
                n->priority += static_cast<int>(rng() % 30);
                heap.UpdateItem(*n);
            } else {
                // Built afresh for each removal because raises change priorities in place. It must
                // be filled before the item is removed, while inHeap still lists it; its last
                // element is the greatest.
                std::multiset<int> priorities;
                for (Node* n : inHeap)
                    priorities.insert(n->priority);
                Node& first = heap.RemoveFirstItem();
                ASSERT_EQ(first.priority, *priorities.rbegin())
                    << "the greatest comes out after the raises, seed " << seed;
                std::erase(inHeap, &first);
            }
            ExpectPositionsTrue(heap, inHeap);
        }
    }
}
