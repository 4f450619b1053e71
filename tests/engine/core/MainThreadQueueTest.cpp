/*
 * Drives a queue that takes calls from several threads and runs them on whichever thread drains
 * it, first on its own and then inside a world's frame. Posted lambdas write to the test's locals
 * by reference without a lock, which works because they run only inside a drain on the test's
 * thread. In the world test a frame system, a component and a posted call all append to one
 * StepLog, so the order of its strings is the order of the steps within the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

using engine::MainThreadQueue;

namespace {

// Notes in which frame step it ran: input (a frame system), start, update or fixed update.
struct StepLog {
    // In the order the steps ran; the world test clears it between two frames so that each frame
    // is compared on its own.
    std::vector<std::string> steps;
};

class InputStep : public engine::FrameSystem {
public:
    explicit InputStep(StepLog& log) : _log(&log) {}
    void Run(engine::World&, engine::FramePhase) override { _log->steps.push_back("input"); }

private:
    StepLog* _log;
};

class StepComponent : public engine::Component {
public:
    explicit StepComponent(StepLog& log) : _log(&log) {}
    void Start() override { _log->steps.push_back("start"); }
    void FixedUpdate() override { _log->steps.push_back("fixed"); }
    void Update() override { _log->steps.push_back("update"); }

private:
    StepLog* _log;
};

}  // namespace

// Posts from several threads at once all reach the main thread at one drain, each thread's in the
// order it posted them, and run on the thread that drains.
TEST(MainThreadQueue, PostsFromOtherThreadsRunAtTheDrainInTheirOrder) {
    MainThreadQueue queue;
    // 4 threads with 500 posts each make 2000 waiting calls, the number expected from both
    // pending() and Drain().
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    {
        // A jthread joins when it is destroyed, so the closing brace of this block waits for every
        // poster and the counts below are final.
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop goes on changing it while the thread runs; the queue
            // and the vectors are shared by reference.
            posters.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i)
                    ASSERT_TRUE(queue.Post([&, t, i] {
                        // i is copied into each call, so the number stored is the one at posting
                        // time, although the call runs long after the loop has ended.
                        seen[static_cast<std::size_t>(t)].push_back(i);
                        ranOn.push_back(std::this_thread::get_id());
                    })) << "an open queue takes every post";
            });
        }
    }
    for (const auto& s : seen)
        EXPECT_TRUE(s.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.pending(), static_cast<std::size_t>(kThreads * kEach))
        << "every post waits until the drain";
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(kThreads * kEach))
        << "the drain runs every post";
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(kEach))
            << "every post of thread " << t << " ran";
        // Only the order within one thread is checked. How the posts of different threads
        // interleave is left open, since it depends on scheduling.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i)
                << "thread " << t << "'s calls keep their order";
    }
    for (const auto& id : ranOn)
        ASSERT_EQ(id, std::this_thread::get_id()) << "every call runs on the draining thread";
    EXPECT_EQ(queue.pending(), 0u) << "a drain leaves nothing waiting";
}

// A call that posts again waits for the next drain, and one that throws is logged while the
// calls after it still run.
TEST(MainThreadQueue, ACallPostedWhileDrainingWaitsAndAFailureStopsNothing) {
    engine::Log::SetEcho(false);
    // Has to exist before the drain, as the error line of the failing call is counted through it.
    engine::Log::Capture capture;
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        // This inner call runs after the outer one has finished. Its reference is to the test's
        // own vector, not to anything inside the outer lambda, so it still holds at the second
        // drain.
        queue.Post([&] { ran.push_back("posted by first"); });
    });
    queue.Post([] { throw std::runtime_error("broken handler"); });
    queue.Post([&] {
        ran.push_back("after the failure");
        // By now "posted by first" is already waiting, yet the nested drain returns 0 and leaves
        // it there for the drain at the end of the test.
        EXPECT_EQ(queue.Drain(), 0u) << "a drain inside a call runs nothing";
    });
    EXPECT_EQ(queue.Drain(), 3u)
        << "the drain runs the three calls that waited, the failing one too";
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}))
        << "the calls on both sides of the failure ran, the one posted while draining did not";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "the failing call is one error line";
    EXPECT_TRUE(capture.Contains("broken handler")) << "the failure names its cause";
    EXPECT_EQ(queue.Drain(), 1u) << "the call posted while draining runs at the next drain";
    EXPECT_EQ(ran.back(), "posted by first") << "the call posted while draining ran last";
}

// One call waits when the queue closes and one is offered afterwards. Both would raise the same
// counter, so a single check for 0 covers the dropped call and the refused one.
TEST(MainThreadQueue, AClosedQueueDropsWhatWaitsAndRefusesPosts) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] { ++runs; });
    queue.Close();
    EXPECT_FALSE(queue.Post([&] { ++runs; })) << "a closed queue refuses";
    EXPECT_EQ(queue.Drain(), 0u) << "a closed queue runs nothing";
    EXPECT_EQ(runs, 0) << "what waited when it closed is dropped, not run";
}

// The world drains its queue in every frame right after the input systems and before the physics
// steps, starts and updates; the queue outlives its world closed.
TEST(MainThreadQueue, TheWorldDrainsRightAfterInput) {
    StepLog log;
    InputStep input(log);
    // Declared outside the world's block, so this shared pointer keeps the queue alive after the
    // world is destroyed and its closed state can still be read.
    std::shared_ptr<MainThreadQueue> held;
    {
        engine::World world;
        world.AddSystem(engine::FramePhase::Input, input);
        world.CreateObject("Steps").AddComponent<StepComponent>(log);
        held = world.mainThreadQueue();
        // Joined before the frame starts, so the call is certain to be waiting when the world
        // drains.
        std::thread([&] { held->Post([&] { log.steps.push_back("queued"); }); }).join();
        // Start is expected in this frame only and the fixed step in the next one only, so the two
        // lists differ by more than the queued call.
        world.Frame(0.02f);
        EXPECT_EQ(log.steps, (std::vector<std::string>{"input", "queued", "start", "update"}))
            << "the queued call runs after input and before the components start";
        log.steps.clear();
        world.Frame(0.02f);
        EXPECT_EQ(log.steps, (std::vector<std::string>{"input", "fixed", "update"}))
            << "a call runs once";
        // Taken out while the world still exists. The system and the log are declared before the
        // world and so outlive it.
        world.RemoveSystem(input);
    }
    EXPECT_TRUE(held->closed()) << "the world closes its queue when it goes";
    EXPECT_FALSE(held->Post([] {})) << "a queue whose world is gone refuses posts";
}
