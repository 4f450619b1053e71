#pragma once
// A small physics scene on the fixed step: a world with Physics installed and helpers to place
// boxes, plus a component that records the events its object hears.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/FrameDriver.h"

namespace physics_test {

struct Heard {
    std::string what;   // "collision", "enter", "exit"
    std::string other;  // name of the other object
    std::int64_t step;  // physics step in which it was heard
    engine::Collision collision;
};

class EventLog : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        Add("collision", *c.gameObject, c);
    }
    void OnTriggerEnter(engine::Collider& other) override { Add("enter", other.gameObject(), {}); }
    void OnTriggerExit(engine::Collider& other) override { Add("exit", other.gameObject(), {}); }

    int Count(const std::string& what) const;

    std::vector<Heard> heard;
    // Also kept here, for objects that are destroyed before the test reads them.
    std::vector<Heard>* mirror = nullptr;

private:
    void Add(const char* what, engine::SceneObject& other, const engine::Collision& c) {
        heard.push_back({what, other.name(), world().Service<engine::Physics>().stepCount(), c});
        if (mirror) mirror->push_back(heard.back());
    }
};

inline int CountOf(const std::vector<Heard>& heard, const std::string& what) {
    int n = 0;
    for (const Heard& h : heard)
        n += h.what == what ? 1 : 0;
    return n;
}

inline int EventLog::Count(const std::string& what) const {
    return CountOf(heard, what);
}

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() : physics(engine::Physics::Install(world)) {}

    engine::SceneObject& StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                                   bool trigger = false) {
        engine::SceneObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(position);
        auto& box = obj.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return obj;
    }

    engine::SceneObject& Floor() { return StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A dynamic box; the transform is set before the body joins, as a template would.
    engine::RigidBody& Body(const std::string& name, glm::vec3 position,
                            glm::vec3 size = glm::vec3(1.0f), float mass = 1.0f) {
        engine::SceneObject& obj = world.CreateObject(name);
        obj.transform().SetPosition(position);
        obj.AddComponent<engine::BoxCollider>().SetSize(size);
        auto& body = obj.AddComponent<engine::RigidBody>();
        body.SetMass(mass);
        return body;
    }

    // Runs frames until that many more physics steps have run.
    void RunSteps(int steps) {
        const std::int64_t end = physics.stepCount() + steps;
        while (physics.stepCount() < end)
            world.Frame(testing_support::kFrame);
    }

    engine::World world;
    engine::Physics& physics;
};

}  // namespace physics_test
