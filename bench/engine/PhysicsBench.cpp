// One physics step of a pile of boxes (2.5 wide, as the cube game's cubes) in a walled box with a
// trigger band across it, through our layer (sync, Bullet step, write-back, touching pairs, trigger
// tests, contact and trigger events to a listener on every box) and through raw Bullet stepping
// the same world, timed side by side in ABBA order.
//   Stirred/N:    sleeping off; every step a few boxes get a sideways push (never upward), so the
//                 pile churns on the floor, keeps its contacts and stays in the box.
//   Resting/N:    sleeping off; the pile at rest: every box awake, every contact solved each step.
//   SleepShare/N: the settled pile with sleeping allowed against the same pile kept awake, per
//                 side.
//   Stirred_SameOnBothSides: our layer against itself, the control for the timing method.
// Each benchmark checks its piles after timing and fails if a box has left the box or the pile
// has lost its contacts. Counters: each side's time per step and their ratio, boxes on the floor
// and touching pairs per side (equal work shows as equal counts; our count includes the boxes in
// the band, Bullet's does not). Each benchmark runs five repetitions of a fixed number of rounds:
// the aggregates give the ratio's spread.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RawBulletWorld.h"
#include "bench/support/SideBySide.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kCube = 2.5f;
constexpr float kFriction = 0.6f;
constexpr float kAngularDrag = 0.05f;  // our layer's default
constexpr int kLayers = 3;
constexpr float kWallHeight = kCube * 4.0f;
constexpr int kRounds = 300;  // two steps a side each
constexpr int kRepetitions = 5;

// ---------------------------------------------------------------- the world both sides build

struct Box {
    glm::vec3 centre;
    glm::vec3 size;
};

// N boxes stacked three high on a lattice in one corner of a box with room to spare, so a push
// topples columns into the free floor.
struct PilePlan {
    explicit PilePlan(int n) : count(n) {
        const int perLayer = (n + kLayers - 1) / kLayers;
        const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
        const int rows = (perLayer + cols - 1) / cols;
        inner = glm::vec2(static_cast<float>(cols) + 1.5f, static_cast<float>(rows) + 1.5f) * kCube;
        const float pitch = kCube + 0.02f;
        for (int i = 0; i < n; ++i) {
            const int layer = i / perLayer;
            const int inLayer = i % perLayer;
            const float x = -inner.x * 0.5f + kCube * 0.5f + 0.05f + pitch * (inLayer % cols);
            const float z = -inner.y * 0.5f + kCube * 0.5f + 0.05f + pitch * (inLayer / cols);
            cubes.push_back({x, kCube * 0.5f + 0.01f + (kCube + 0.02f) * layer, z});
        }
        const glm::vec2 h = inner * 0.5f;
        const float y = kWallHeight * 0.5f;
        walls = {{{0, -0.5f, 0}, {inner.x + 2, 1, inner.y + 2}},
                 {{-h.x - 0.5f, y, 0}, {1, kWallHeight, inner.y + 2}},
                 {{h.x + 0.5f, y, 0}, {1, kWallHeight, inner.y + 2}},
                 {{0, y, -h.y - 0.5f}, {inner.x + 2, kWallHeight, 1}},
                 {{0, y, h.y + 0.5f}, {inner.x + 2, kWallHeight, 1}}};
        band = {{0, 2.0f, -h.y + kCube * 1.5f}, {inner.x, 4.0f, kCube * 0.5f}};  // across the pile
    }

    bool Inside(const glm::vec3& p) const {
        return std::fabs(p.x) < inner.x * 0.5f && std::fabs(p.z) < inner.y * 0.5f && p.y > 0.0f &&
               p.y < kWallHeight;
    }
    static bool OnFloor(const glm::vec3& p) { return p.y < kCube * 0.5f + 0.3f; }

    int count;
    glm::vec2 inner{0.0f};  // x and z
    std::vector<glm::vec3> cubes;
    std::vector<Box> walls;
    Box band;
};

// The same pushes for both sides, from a small generator of our own.
class Pushes {
public:
    std::uint32_t Next() {
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }
    // Sideways only, 2.4 m/s on a box of mass 1: stacks topple and the pile churns on the floor,
    // but nothing is lifted out of the box.
    glm::vec3 Force() {
        const float angle = static_cast<float>(Next() & 0xFFFF) / 65535.0f * 6.2831853f;
        return glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * 120.0f;
    }

private:
    std::uint32_t _state = 12345u;
};

int PushesPerStep(int n) {
    return n / 20 + 1;
}

// What both sides report: where the boxes are and how many pairs touch.
struct PileState {
    int onFloor = 0;
    int inside = 0;
    int touching = 0;
    int sleeping = 0;
};

// ---------------------------------------------------------------- our layer

class Listener : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++heard; }
    void OnTriggerEnter(engine::Collider&) override { ++heard; }
    void OnTriggerExit(engine::Collider&) override { ++heard; }
    std::int64_t heard = 0;
};

class OurPile {
public:
    OurPile(const PilePlan& plan, bool sleeping)
        : _plan(&plan), _physics(engine::Physics::Install(_world)) {
        _physics.SetSleepingAllowed(sleeping);
        for (const Box& w : plan.walls) {
            auto& obj = _world.CreateObject("Wall");
            obj.transform().SetPosition(w.centre);
            obj.AddComponent<engine::BoxCollider>().SetSize(w.size);
        }
        auto& band = _world.CreateObject("Band");
        band.transform().SetPosition(plan.band.centre);
        auto& trigger = band.AddComponent<engine::BoxCollider>();
        trigger.SetSize(plan.band.size);
        trigger.SetTrigger(true);
        band.AddComponent<Listener>();
        for (const glm::vec3& c : plan.cubes) {
            auto& obj = _world.CreateObject("Cube");
            obj.transform().SetPosition(c);
            obj.transform().SetLocalScale(glm::vec3(kCube));
            obj.AddComponent<engine::BoxCollider>().SetFriction(kFriction);
            _bodies.push_back(&obj.AddComponent<engine::RigidBody>());
            obj.AddComponent<Listener>();
        }
    }
    void Push(Pushes& pushes) {
        for (int i = 0; i < PushesPerStep(_plan->count); ++i) {
            engine::RigidBody* b = _bodies[pushes.Next() % _bodies.size()];
            b->AddForce(pushes.Force());
        }
    }
    void Step() { _physics.Step(kStep); }
    PileState State() const {
        PileState s;
        for (const engine::RigidBody* b : _bodies) {
            const glm::vec3 p = b->position();
            s.onFloor += PilePlan::OnFloor(p);
            s.inside += _plan->Inside(p);
            s.sleeping += b->IsSleeping();
        }
        s.touching = static_cast<int>(_physics.touchingPairCount());
        return s;
    }

private:
    const PilePlan* _plan;
    engine::World _world;
    engine::Physics& _physics;
    std::vector<engine::RigidBody*> _bodies;
};

// ---------------------------------------------------------------- raw Bullet

// The same world straight on Bullet: the same boxes, materials and sleep thresholds; the band is
// Bullet's own kind of trigger (a static object without contact response); static objects sleep
// after their first step, as our layer lets them.
class RawPile {
public:
    RawPile(const PilePlan& plan, bool sleeping)
        : _plan(&plan), _bullet(kStep), _cube(btVector3(1, 1, 1) * (kCube * 0.5f)) {
        bench_support::RawBody cube;
        cube.friction = kFriction;
        cube.angularDamping = bench_support::BulletDamping(kAngularDrag, kStep);
        for (const glm::vec3& c : plan.cubes)
            _bodies.push_back(_bullet.AddBody(
                _cube, cube, btTransform(btQuaternion::getIdentity(), bench_support::Bt(c)),
                sleeping));
        for (const Box& w : plan.walls)
            AddStatic(w, false);
        _band = &AddStatic(plan.band, true);
    }
    ~RawPile() {
        for (auto& b : _bodies)
            _bullet.RemoveBody(*b);
    }
    RawPile(const RawPile&) = delete;
    RawPile& operator=(const RawPile&) = delete;

    void Push(Pushes& pushes) {
        for (int i = 0; i < PushesPerStep(_plan->count); ++i) {
            btRigidBody& b = *_bodies[pushes.Next() % _bodies.size()];
            const glm::vec3 f = pushes.Force();
            b.applyCentralForce(btVector3(f.x, f.y, f.z));
            b.activate(true);
        }
    }
    void Step() { _bullet.Step(); }
    PileState State() {
        PileState s;
        for (const auto& b : _bodies) {
            const btVector3& o = b->getWorldTransform().getOrigin();
            const glm::vec3 p(o.x(), o.y(), o.z());
            s.onFloor += PilePlan::OnFloor(p);
            s.inside += _plan->Inside(p);
            s.sleeping += b->getActivationState() == ISLAND_SLEEPING;
        }
        s.touching = _bullet.TouchingPairs(_band);
        return s;
    }

private:
    const btCollisionObject& AddStatic(const Box& box, bool trigger) {
        return _bullet.AddStaticBox(
            box.size * 0.5f,
            btTransform(btQuaternion::getIdentity(), bench_support::Bt(box.centre)), kFriction,
            trigger);
    }

    const PilePlan* _plan;
    bench_support::RawBulletWorld _bullet;
    btBoxShape _cube;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    const btCollisionObject* _band = nullptr;
};

// ---------------------------------------------------------------- checks and counters

// A pile that has flown apart measures nothing: every box in the box, and touching something.
bool CheckPile(benchmark::State& state, const PilePlan& plan, const PileState& s,
               const char* side) {
    if (s.inside == plan.count && s.touching >= plan.count / 2) return true;
    state.SkipWithError((std::string(side) + ": the pile flew apart (" + std::to_string(s.inside) +
                         " of " + std::to_string(plan.count) + " in the box, " +
                         std::to_string(s.touching) + " touching pairs)")
                            .c_str());
    return false;
}

void Count(benchmark::State& state, const std::string& side, const PileState& s) {
    state.counters[side + "_floor"] = s.onFloor;
    state.counters[side + "_pairs"] = s.touching;
}

// ---------------------------------------------------------------- benchmarks

template <bool kStirred, class Ours = OurPile, class Raw = RawPile>
void OursBesideRaw(benchmark::State& state, const char* oursName = "ours",
                   const char* rawName = "raw") {
    const PilePlan plan(static_cast<int>(state.range(0)));
    Ours ours(plan, false);
    Raw raw(plan, false);
    Pushes oursPushes;
    Pushes rawPushes;
    for (int i = 0; i < 100; ++i) {  // 2 s: the stacks come down onto the floor and get going
        if (kStirred) {
            ours.Push(oursPushes);
            raw.Push(rawPushes);
        }
        ours.Step();
        raw.Step();
    }
    bench_support::SideBySide timing;
    for (auto _ : state) {
        timing.Round(
            [&] {
                if (kStirred) ours.Push(oursPushes);
                ours.Step();
            },
            [&] {
                if (kStirred) raw.Push(rawPushes);
                raw.Step();
            });
    }
    const PileState o = ours.State();
    const PileState r = raw.State();
    if (!CheckPile(state, plan, o, oursName) || !CheckPile(state, plan, r, rawName)) return;
    timing.Report(state, oursName, rawName);
    Count(state, oursName, o);
    Count(state, rawName, r);
}

void BM_PhysicsPile_Stirred(benchmark::State& state) {
    OursBesideRaw<true>(state);
}
void BM_PhysicsPile_Resting(benchmark::State& state) {
    OursBesideRaw<false>(state);
}
// The timing's own control: our layer against itself on the same world. Any ratio away from 1 is
// the method's bias or the machine's noise, the floor under the other ratios.
void BM_PhysicsPile_Stirred_SameOnBothSides(benchmark::State& state) {
    OursBesideRaw<true, OurPile, OurPile>(state, "first", "second");
}

// The settled pile asleep against the same pile kept awake, on one side.
template <class Pile>
void SleepShare(benchmark::State& state) {
    const PilePlan plan(static_cast<int>(state.range(0)));
    Pile asleep(plan, true);
    Pile awake(plan, false);
    for (int i = 0; i < 1000; ++i) {  // 20 s: down, at rest, asleep where allowed
        asleep.Step();
        awake.Step();
    }
    bench_support::SideBySide timing;
    for (auto _ : state)
        timing.Round([&] { asleep.Step(); }, [&] { awake.Step(); });
    const PileState a = asleep.State();
    const PileState w = awake.State();
    if (!CheckPile(state, plan, a, "asleep") || !CheckPile(state, plan, w, "awake")) return;
    if (a.sleeping != plan.count) {
        state.SkipWithError(("only " + std::to_string(a.sleeping) + " boxes fell asleep").c_str());
        return;
    }
    timing.Report(state, "asleep", "awake");
    Count(state, "asleep", a);
    Count(state, "awake", w);
}

void BM_PhysicsPile_SleepShare_Ours(benchmark::State& state) {
    SleepShare<OurPile>(state);
}
void BM_PhysicsPile_SleepShare_Raw(benchmark::State& state) {
    SleepShare<RawPile>(state);
}

BENCHMARK(BM_PhysicsPile_Stirred)
    ->Arg(20)
    ->Arg(60)
    ->Arg(200)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PhysicsPile_Stirred_SameOnBothSides)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PhysicsPile_Resting)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PhysicsPile_SleepShare_Ours)
    ->Arg(60)
    ->Arg(200)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);
BENCHMARK(BM_PhysicsPile_SleepShare_Raw)
    ->Arg(60)
    ->Apply(bench_support::SideBySideRuns<kRounds, kRepetitions>);

}  // namespace
