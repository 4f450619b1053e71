// One whole headless frame of the cube game (input, physics, contacts, components, tweens) with
// 10, 30 and 60 cubes in the box, beside the raw Bullet step for the same bodies. Cubes stand in
// two layers of a 4-wide grid, kinds alternating so that no two neighbours merge; both worlds
// settle for two seconds before the clock starts.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "app/scenes/PlozarScene.h"
#include "cubegame/CubeItem.h"
#include "cubegame/Stage.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Slot {
    glm::vec3 position;
    int index;
};

std::vector<Slot> Layout(int count) {
    std::vector<Slot> slots;
    for (int i = 0; i < count; ++i) {
        const int layer = i / 32, inLayer = i % 32, row = inLayer / 4, col = inLayer % 4;
        slots.push_back({{-4.05f + 2.7f * col, 1.25f + 2.5f * layer, 14.0f + 2.8f * row},
                         (col + row + layer) % 2});
    }
    return slots;
}

void BM_PlozarFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(3);
    engine::World world;
    engine::Input::Install(world);
    world.EmplaceService<engine::Preferences>();
    engine::Audio::Install(world);
    world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
    world.LoadSceneNow(app::kPlozarScene);
    for (int i = 0; i < 90; ++i)
        world.Frame(kFrame);
    auto* stage = world.FindObjectOfType<cubegame::Stage>();
    world.ForEachObjectOfType<cubegame::CubeItem>(
        [&](cubegame::CubeItem& c) { world.Destroy(c.gameObject()); });
    world.Frame(kFrame);
    for (const Slot& s : Layout(static_cast<int>(state.range(0)))) {
        engine::SceneObject& cube = stage->InstantiateCube();
        auto* item = cube.GetComponent<cubegame::CubeItem>();
        item->isInitCube = true;
        item->numberIndex = s.index;
        item->Reload();
        cube.transform().SetPosition(s.position);
    }
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrame);
    for (auto _ : state)
        world.Frame(kFrame);
    state.counters["cubes"] =
        static_cast<double>(world.FindObjectsOfType<cubegame::CubeItem>().size());
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_PlozarFrame)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

// The same box and cubes straight on Bullet: one step of 0.02 s.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~RawWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    void Add(const glm::vec3& centre, const glm::vec3& size, float mass, float friction) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(centre.x, centre.y, centre.z));
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(),
                                                      shapes.back().get(), inertia);
        info.m_friction = friction;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        if (mass > 0) {
            bodies.back()->setAngularFactor(btVector3(0, 0, 0));  // rotation frozen, as cubes start
            bodies.back()->setSleepingThresholds(0.2f, 0.2f);
        }
        world.addRigidBody(bodies.back().get());
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    RawWorld raw;
    raw.Add({0, -0.5f, 33.0f - 22.5f}, {14, 1, 45}, 0, 0.4f);  // floor
    raw.Add({-6.5f, 1.5f, 17.0f}, {1, 3, 41}, 0, 0.1f);        // left wall
    raw.Add({6.5f, 1.5f, 17.0f}, {1, 3, 41}, 0, 0.1f);         // right wall
    raw.Add({0, 1.5f, 37.5f}, {14, 3, 1}, 0, 0.2f);            // far wall
    for (const Slot& s : Layout(static_cast<int>(state.range(0))))
        raw.Add(s.position, glm::vec3(2.5f), 3.0f, 0.4f);
    for (int i = 0; i < 100; ++i)
        raw.world.stepSimulation(0.02f, 0);
    for (auto _ : state)
        raw.world.stepSimulation(0.02f, 0);
}
BENCHMARK(BM_RawBulletStep)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
