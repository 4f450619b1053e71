#pragma once
// What the raw Bullet side of the cube game benchmark builds: the solid and trigger boxes of the
// scene and its cubes, read off the real scene, so that both sides simulate the same bodies.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace plozar_bench {

struct StaticPlan {
    glm::vec3 centre{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half{0.5f};
    float friction = 0.6f;
    bool trigger = false;
};

struct BodyPlan {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half{0.5f};
    float mass = 1.0f;
    float friction = 0.6f;
    float drag = 0.0f;         // 1/s, as RigidBody has it
    float angularDrag = 0.0f;  // 1/s
    bool freezeRotation = false;
    // The poses of the drawn objects under the cube (its faces), relative to it: a renderer on
    // raw Bullet works out their world poses from the body, as ours reads them off the scene.
    std::vector<glm::mat4> children;
};

struct WorldPlan {
    std::vector<StaticPlan> statics;
    std::vector<BodyPlan> bodies;
};

// The fixed step both sides run.
inline constexpr float kStep = 0.02f;

}  // namespace plozar_bench
