// One physics step of boxes (size 2.5) in a walled box, through our layer (sync, step, write-back,
// contact and trigger events) and through raw Bullet on the same world, side by side.
//   Agitated/N: a few random pushes every step keep the pile moving, every box awake.
//   Settled/N/sleep: the pile at rest, with sleeping allowed (1) or not (0).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kCube = 2.5f;
constexpr float kSpacing = 3.2f;
constexpr float kWallHeight = 40.0f;

// The same pushes for both sides: a small generator of our own.
struct Pushes {
    std::uint32_t state = 12345u;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    float Unit() { return static_cast<float>(Next() & 0xFFFF) / 65535.0f * 2.0f - 1.0f; }
    // Mostly sideways, so the pile churns on the floor; drawn in a fixed order.
    glm::vec3 Force() {
        const float x = Unit() * 300.0f;
        const float y = 60.0f + Unit() * 40.0f;
        const float z = Unit() * 300.0f;
        return {x, y, z};
    }
};

// Our layer's broadphase groups, so that both sides make the same pairs in the same order.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kTriggerGroup = 8;

struct Slot {
    float x, y, z;
};

// Cubes on a lattice inside the walls, layer over layer.
// One layer of cubes on a square lattice; the box is sized for the count, so every count sees
// the same crowd per floor area and the cost can grow only with the number of boxes.
int PerRow(int n) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
}
float Inner(int n) {
    return static_cast<float>(PerRow(n)) * kSpacing + 2.0f;
}

std::vector<Slot> Lattice(int n) {
    std::vector<Slot> out;
    const int perRow = PerRow(n);
    const float half = static_cast<float>(perRow - 1) * 0.5f;
    for (int i = 0; i < n; ++i) {
        out.push_back({(static_cast<float>(i % perRow) - half) * kSpacing, 2.0f,
                       (static_cast<float>(i / perRow) - half) * kSpacing});
    }
    return out;
}

struct WallSpec {
    float x, y, z, sx, sy, sz;
};

std::vector<WallSpec> Walls(int n) {
    const float inner = Inner(n);
    const float h = inner * 0.5f;
    return {{0, -0.5f, 0, inner + 2, 1, inner + 2},
            {-h - 0.5f, kWallHeight * 0.5f, 0, 1, kWallHeight, inner + 2},
            {h + 0.5f, kWallHeight * 0.5f, 0, 1, kWallHeight, inner + 2},
            {0, kWallHeight * 0.5f, -h - 0.5f, inner + 2, kWallHeight, 1},
            {0, kWallHeight * 0.5f, h + 0.5f, inner + 2, kWallHeight, 1}};
}

// A trigger band across the box, as the end line is.
WallSpec TriggerBand(int n) {
    return {0, 2.0f, 0, Inner(n), 4.0f, 2.0f};
}

// ---------------------------------------------------------------- our layer

class Counter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    void OnTriggerEnter(engine::Collider&) override { ++triggers; }
    void OnTriggerExit(engine::Collider&) override { ++triggers; }
    std::int64_t contacts = 0;
    std::int64_t triggers = 0;
};

struct OurScene {
    explicit OurScene(int n, bool sleeping) : physics(engine::Physics::Install(world)) {
        physics.SetSleepingAllowed(sleeping);
        for (const WallSpec& w : Walls(n)) {
            auto& obj = world.CreateObject("Wall");
            obj.transform().SetPosition({w.x, w.y, w.z});
            obj.AddComponent<engine::BoxCollider>().SetSize({w.sx, w.sy, w.sz});
        }
        auto& band = world.CreateObject("Band");
        const WallSpec spec = TriggerBand(n);
        band.transform().SetPosition({spec.x, spec.y, spec.z});
        auto& trigger = band.AddComponent<engine::BoxCollider>();
        trigger.SetSize({spec.sx, spec.sy, spec.sz});
        trigger.SetTrigger(true);
        band.AddComponent<Counter>();
        for (const Slot& s : Lattice(n)) {
            auto& obj = world.CreateObject("Cube");
            obj.transform().SetPosition({s.x, s.y, s.z});
            obj.transform().SetLocalScale(glm::vec3(kCube));
            obj.AddComponent<engine::BoxCollider>();
            bodies.push_back(&obj.AddComponent<engine::RigidBody>());
            obj.AddComponent<Counter>();
        }
    }
    void Push(Pushes& pushes, int count) {
        for (int i = 0; i < count; ++i) {
            engine::RigidBody* b = bodies[pushes.Next() % bodies.size()];
            b->AddForce(pushes.Force());
        }
    }
    void Step() { physics.Step(kStep); }
    double Checksum() const {
        double sum = 0.0;
        for (const engine::RigidBody* b : bodies) {
            const glm::vec3 p = b->position();
            sum += p.x + 2.0 * p.y + 3.0 * p.z;
        }
        return sum;
    }

    engine::World world;
    engine::Physics& physics;
    std::vector<engine::RigidBody*> bodies;
};

// ---------------------------------------------------------------- raw Bullet

struct RawScene {
    explicit RawScene(int n, bool sleeping)
        : dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          cube(btVector3(1, 1, 1) * (kCube * 0.5f)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        btVector3 inertia;
        cube.calculateLocalInertia(1.0f, inertia);
        for (const Slot& s : Lattice(n)) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &cube, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y, s.z)));
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->setSleepingThresholds(0.2f, 0.2f);
            body->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
            body->setFriction(0.6f);
            world.addRigidBody(body.get(), kDynamicGroup,
                               kDynamicGroup | kStaticGroup | kTriggerGroup);
            if (!sleeping) body->forceActivationState(DISABLE_DEACTIVATION);
            bodies.push_back(std::move(body));
        }
        // Our layer adds the bodies of a batch before the static colliders: so do we.
        for (const WallSpec& w : Walls(n))
            AddStatic(w, false);
        AddStatic(TriggerBand(n), true);
    }
    ~RawScene() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }
    void AddStatic(const WallSpec& w, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(w.sx, w.sy, w.sz) * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(w.x, w.y, w.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setFriction(0.6f);
        world.addCollisionObject(
            object.get(), trigger ? kTriggerGroup : kStaticGroup,
            trigger ? kDynamicGroup | kStaticGroup : kDynamicGroup | kTriggerGroup);
        statics.push_back(std::move(object));
    }
    void Push(Pushes& pushes, int count) {
        for (int i = 0; i < count; ++i) {
            btRigidBody& b = *bodies[pushes.Next() % bodies.size()];
            const glm::vec3 f = pushes.Force();
            b.applyCentralForce(btVector3(f.x, f.y, f.z));
            b.activate(true);
        }
    }
    void Step() {
        world.stepSimulation(kStep, 0, kStep);
        // Fresh static objects are awake for their first step (they must find sleepers), then
        // sleep.
        if (++steps == 1) {
            for (auto& s : statics)
                s->forceActivationState(ISLAND_SLEEPING);
        }
    }
    double Checksum() const {
        double sum = 0.0;
        for (const auto& b : bodies) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            sum += p.x() + 2.0 * p.y() + 3.0 * p.z();
        }
        return sum;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape cube;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int steps = 0;
};

int PushesPerStep(int n) {
    return n / 5 + 1;
}

template <class Scene>
void Agitated(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, false);  // all awake: nothing rests long enough to sleep anyway
    Pushes pushes;
    for (int i = 0; i < 150; ++i) {  // the pile falls and gets going
        scene.Push(pushes, PushesPerStep(n));
        scene.Step();
    }
    // Equal on both sides when they simulate the very same world.
    state.counters["checksum"] = scene.Checksum();
    for (auto _ : state) {
        scene.Push(pushes, PushesPerStep(n));
        scene.Step();
    }
    state.counters["boxes"] = n;
}

template <class Scene>
void Settled(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool sleeping = state.range(1) != 0;
    Scene scene(n, sleeping);
    for (int i = 0; i < 1000; ++i)
        scene.Step();  // 20 s: down, at rest, asleep if allowed
    for (auto _ : state)
        scene.Step();
    state.counters["boxes"] = n;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Both layers on the same world, stepped alternately and timed apiece, so that a busy machine
// slows both alike. Counters: our step, the raw step, and their ratio.
void BM_PhysicsStep_Agitated_SideBySide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OurScene ours(n, false);
    RawScene raw(n, false);
    Pushes oursPushes;
    Pushes rawPushes;
    for (int i = 0; i < 150; ++i) {
        ours.Push(oursPushes, PushesPerStep(n));
        ours.Step();
        raw.Push(rawPushes, PushesPerStep(n));
        raw.Step();
    }
    double oursTime = 0.0;
    double rawTime = 0.0;
    for (auto _ : state) {
        ours.Push(oursPushes, PushesPerStep(n));
        raw.Push(rawPushes, PushesPerStep(n));
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        raw.Step();
        const auto t2 = Clock::now();
        oursTime += Seconds(t1 - t0);
        rawTime += Seconds(t2 - t1);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursTime / steps * 1e6;
    state.counters["raw_us"] = rawTime / steps * 1e6;
    state.counters["ratio"] = oursTime / rawTime;
    state.counters["same_world"] = ours.Checksum() == raw.Checksum() ? 1 : 0;
}

// Our layer at rest, with sleeping allowed and not, alternately: the sleeping share.
void BM_PhysicsStep_Settled_SleepShare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OurScene asleep(n, true);
    OurScene awake(n, false);
    for (int i = 0; i < 1000; ++i) {
        asleep.Step();
        awake.Step();
    }
    double asleepTime = 0.0;
    double awakeTime = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        asleep.Step();
        const auto t1 = Clock::now();
        awake.Step();
        const auto t2 = Clock::now();
        asleepTime += Seconds(t1 - t0);
        awakeTime += Seconds(t2 - t1);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["asleep_us"] = asleepTime / steps * 1e6;
    state.counters["awake_us"] = awakeTime / steps * 1e6;
    state.counters["ratio"] = asleepTime / awakeTime;
}

void BM_PhysicsStep_Agitated_Ours(benchmark::State& state) {
    Agitated<OurScene>(state);
}
void BM_PhysicsStep_Agitated_Raw(benchmark::State& state) {
    Agitated<RawScene>(state);
}
void BM_PhysicsStep_Settled_Ours(benchmark::State& state) {
    Settled<OurScene>(state);
}
void BM_PhysicsStep_Settled_Raw(benchmark::State& state) {
    Settled<RawScene>(state);
}

BENCHMARK(BM_PhysicsStep_Agitated_SideBySide)
    ->Arg(10)
    ->Arg(50)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Settled_SleepShare)
    ->Arg(50)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Agitated_Ours)
    ->Arg(10)
    ->Arg(50)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Agitated_Raw)
    ->Arg(10)
    ->Arg(50)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Settled_Ours)
    ->ArgsProduct({{10, 60, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Settled_Raw)
    ->ArgsProduct({{10, 60, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
