// The utility library's heap beside std::priority_queue on the same random pushes and pops: a
// warm-up fill, then pushes and pops at random, with many equal priorities. Each iteration starts
// from an empty queue. BM_PriorityQueueInts is the raw library on plain priorities;
// BM_PriorityQueue Pointers holds the same items by pointer, as the heap does.
#include <benchmark/benchmark.h>

#include <deque>
#include <queue>
#include <random>
#include <vector>

#include "utilities/datastructures/Heap.h"

namespace {

using Tavrin::Utilities::Scripts::DataStructures::Heap;
using Tavrin::Utilities::Scripts::DataStructures::IHeapItem;

// One item that both BM_Heap and BM_PriorityQueuePointers order by priority. The index is the slot
// the heap keeps in the item through SetHeapIndex; the pointer queue leaves it alone.
struct Node final : IHeapItem<Node> {
    int priority = 0;
    int index = -1;
    int HeapIndex() const override { return index; }
    void SetHeapIndex(int i) override { index = i; }
    // A higher priority compares as greater and equal ones give 0: 7 against 9 is -1. The lambda
    // in BM_PriorityQueuePointers has to keep this same order, or the two would pop different
    // items.
    int CompareTo(const Node& other) const override {
        return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
    }
};

// The most items queued at any time. TheScript keeps to it, so the heap's fixed size suffices and
// the reserved vectors never grow while timed.
constexpr int kCapacity = 10000;

// true: push the next priority; false: pop.
struct Script {
    std::vector<bool> push;
    // One entry for each true in push, in the same order, so a replay moves its index on only when
    // it pushes.
    std::vector<int> priorities;
};

// Built once and shared, so all the benchmarks replay identical operations. The fixed seed and
// plain remainders, instead of a library distribution, keep the sequence the same from run to run.
const Script& TheScript() {
    static const Script script = [] {
        Script s;
        std::mt19937 rng(12345);
        int size = 0;
        auto pushOne = [&] {
            s.push.push_back(true);
            s.priorities.push_back(static_cast<int>(rng() % 1000));
            ++size;
        };
        for (int i = 0; i < kCapacity / 2; ++i)
            pushOne();
        for (int i = 0; i < 100000; ++i) {
            // An empty queue forces a push and a full one forces a pop, so a replay needs no
            // checks of its own. Neither forced case draws a random number.
            if (size < kCapacity && (size == 0 || rng() % 2 == 0)) {
                pushOne();
            } else {
                s.push.push_back(false);
                --size;
            }
        }
        return s;
    }();
    return script;
}

void Report(benchmark::State& state) {
    // An item is one push or pop: 5,000 from the fill and 100,000 after it make 105,000 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(TheScript().push.size()));
}

void BM_Heap(benchmark::State& state) {
    const Script& script = TheScript();
    // Made outside the timed loop, one node per push, so no node is in the heap twice. The vector
    // must not be resized while the heap refers to its elements.
    std::vector<Node> nodes(script.priorities.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i].priority = script.priorities[i];
    for (auto _ : state) {
        Heap<Node> heap(kCapacity);
        std::size_t next = 0;
        long long sum = 0;
        for (bool push : script.push) {
            if (push) {
                heap.Add(nodes[next++]);
            } else {
                sum += heap.RemoveFirstItem().priority;
            }
        }
        // The sum makes the popped values count as used, so the compiler cannot drop the work.
        benchmark::DoNotOptimize(sum);
    }
    Report(state);
}
BENCHMARK(BM_Heap);

void BM_PriorityQueueInts(benchmark::State& state) {
    const Script& script = TheScript();
    for (auto _ : state) {
        std::vector<int> storage;
        storage.reserve(kCapacity);
        // std::less puts the largest value on top, and moving the storage in keeps its reserved
        // capacity.
        std::priority_queue<int> queue(std::less<int>(), std::move(storage));
        std::size_t next = 0;
        long long sum = 0;
        for (bool push : script.push) {
            if (push) {
                queue.push(script.priorities[next++]);
            } else {
                sum += queue.top();
                queue.pop();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state);
}
BENCHMARK(BM_PriorityQueueInts);

void BM_PriorityQueuePointers(benchmark::State& state) {
    const Script& script = TheScript();
    std::vector<Node> nodes(script.priorities.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i].priority = script.priorities[i];
    auto lower = [](const Node* a, const Node* b) { return a->priority < b->priority; };
    for (auto _ : state) {
        std::vector<Node*> storage;
        storage.reserve(kCapacity);
        std::priority_queue<Node*, std::vector<Node*>, decltype(lower)> queue(lower,
                                                                              std::move(storage));
        std::size_t next = 0;
        long long sum = 0;
        for (bool push : script.push) {
            if (push) {
                queue.push(&nodes[next++]);
            } else {
                sum += queue.top()->priority;
                queue.pop();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state);
}
BENCHMARK(BM_PriorityQueuePointers);

}  // namespace
