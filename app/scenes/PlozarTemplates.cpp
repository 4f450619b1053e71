#include "app/scenes/PlozarTemplates.h"

#include <array>
#include <string>

#include "cubegame/CubeItem.h"
#include "cubegame/InitItems.h"
#include "cubegame/effects/EffectFlash.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace app {
namespace {

// Builds one cube's tree under root (scale, body, faces, aim marker, force point). A cube of a
// known kind is dressed in it at once; any other is not drawn until Reload dresses it (a fresh cube
// draws its number only when it first runs, after the frame that made it may already be drawn).
cubegame::CubeItem& BuildCube(engine::SceneObject& root, const cubegame::CubeAttribute* kind) {
    engine::World& world = root.world();
    root.transform().SetLocalScale(glm::vec3(kCubeScale));
    auto& mesh = root.AddComponent<engine::MeshRenderer>();
    if (kind) {
        mesh.color = kind->color;
    } else {
        mesh.SetEnabled(false);
    }
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(kCubeMass);
    body.SetFreezeRotation(true);  // contacts free it
    body.SetDrag(0.2f);
    body.SetAngularDrag(0.5f);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetFriction(0.4f);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.width = 0.8f;
    trail.color = {1.0f, 1.0f, 1.0f, 0.45f};

    // Number faces just outside each side, each turned to face outward.
    struct Face {
        glm::vec3 offset;
        glm::vec3 euler;
    };
    static constexpr float kOut = 0.505f;
    const std::array<Face, 6> faces = {{
        {{0, 0, -kOut}, {0, 0, 0}},    // toward the launch line (the player)
        {{0, 0, kOut}, {0, 180, 0}},   // far side
        {{-kOut, 0, 0}, {0, 90, 0}},   // left
        {{kOut, 0, 0}, {0, -90, 0}},   // right
        {{0, kOut, 0}, {90, 0, 0}},    // top
        {{0, -kOut, 0}, {-90, 0, 0}},  // bottom
    }};
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        engine::SceneObject& face =
            world.CreateObject("Face" + std::to_string(i), &root.transform());
        face.transform().SetLocalPosition(faces[i].offset);
        face.transform().SetLocalEulerAngles(faces[i].euler);
        auto& sprite = face.AddComponent<engine::SpriteRenderer>();
        sprite.size = {0.9f, 0.9f};
        sprite.lit = true;  // shaded with the face it lies on
        if (kind) {
            sprite.sprite = kind->sprite;
        } else {
            sprite.SetEnabled(false);
        }
        renderers.emplace_back(sprite);
    }

    // The aim marker: a strip on the floor ahead of the waiting cube.
    engine::SceneObject& aim = world.CreateObject("AimSprite", &root.transform());
    aim.transform().SetLocalPosition({0.0f, -0.49f, 2.2f});
    aim.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& aimSprite = aim.AddComponent<engine::SpriteRenderer>();
    aimSprite.size = {0.12f, 3.0f};
    aimSprite.color = {1.0f, 1.0f, 1.0f, 0.7f};
    aim.SetActive(false);

    // Where the shot's force acts: just behind the centre, low, so a shot rolls true.
    engine::SceneObject& force = world.CreateObject("ForcePos", &root.transform());
    force.transform().SetLocalPosition({0.0f, 0.0f, -0.5f});

    return root.AddComponent<cubegame::CubeItem>(std::move(renderers));
}

struct Placed {
    float x, z;
    int index;
};

engine::ObjectTemplate Arrangement(std::string name, std::vector<Placed> cubes,
                                   std::vector<cubegame::CubeAttribute> table) {
    return engine::ObjectTemplate(std::move(name), [cubes, table](engine::SceneObject& root) {
        std::vector<engine::Ref<engine::SceneObject>> items;
        for (const Placed& p : cubes) {
            engine::SceneObject& cube = root.world().CreateObject("Cube", &root.transform());
            cube.transform().SetLocalPosition({p.x, kCubeScale * 0.5f, p.z});
            // The template knows its cubes' kinds before they first run.
            const cubegame::CubeAttribute* kind =
                table.empty() ? nullptr
                              : &table[std::min<std::size_t>(static_cast<std::size_t>(p.index),
                                                             table.size() - 1)];
            cubegame::CubeItem& item = BuildCube(cube, kind);
            item.isInitCube = true;
            item.numberIndex = p.index;
            if (kind) item._cubeAttribute = *kind;
            cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
            items.emplace_back(cube);
        }
        root.AddComponent<cubegame::InitItems>(std::move(items));
    });
}

}  // namespace

engine::ObjectTemplate MakeCubeTemplate() {
    return engine::ObjectTemplate("Cube",
                                  [](engine::SceneObject& root) { BuildCube(root, nullptr); });
}

engine::ObjectTemplate MakeScorePopupTemplate() {
    return engine::ObjectTemplate("ScorePop", [](engine::SceneObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.size = {2.2f, 2.2f};
        sprite.sortingOrder = 10;
    });
}

engine::ObjectTemplate MakeMergeEffectTemplate() {
    return engine::ObjectTemplate("MergeEffect", [](engine::SceneObject& root) {
        auto& burst = root.AddComponent<engine::ParticleSystem>();
        burst.playOnAwake = true;
        burst.burstCount = 28;
        burst.startLifetime = 0.6f;
        // Big and fast enough to leave the merged cube, which stands where the burst starts.
        burst.startSpeed = 16.0f;
        burst.startSize = 1.1f;
        burst.gravity = 9.0f;
        engine::SceneObject& sparks = root.world().CreateObject("Sparks", &root.transform());
        auto& small = sparks.AddComponent<engine::ParticleSystem>();
        small.playOnAwake = true;
        small.burstCount = 16;
        small.startLifetime = 0.4f;
        small.startSpeed = 22.0f;
        small.startSize = 0.45f;
        // The burst and its sparks recolour as one group.
        root.AddComponent<cubegame::EffectFlash>(std::vector<engine::Ref<engine::ParticleSystem>>{
            engine::Ref<engine::ParticleSystem>(burst),
            engine::Ref<engine::ParticleSystem>(small)});
    });
}

std::vector<engine::ObjectTemplate> MakeArrangementTemplates(
    const std::vector<cubegame::CubeAttribute>& table) {
    // Neighbours of one kind are kept apart, so nothing merges the moment physics takes over.
    return {
        Arrangement("InitItems1",
                    {{-2.8f, 0, 0}, {0, 0, 1}, {2.8f, 0, 2}, {-1.4f, 3, 1}, {1.4f, 3, 0}}, table),
        Arrangement("InitItems2",
                    {{-4.2f, 0, 0},
                     {-1.4f, 0, 1},
                     {1.4f, 0, 2},
                     {4.2f, 0, 3},
                     {-2.8f, 3, 2},
                     {0, 3, 0},
                     {2.8f, 3, 1}},
                    table),
        Arrangement(
            "InitItems3",
            {{-2.8f, 0, 3}, {0, 0, 2}, {2.8f, 0, 1}, {-2.8f, 3, 0}, {2.8f, 3, 0}, {0, 4.5f, 4}},
            table),
        Arrangement("InitItems4", {{-1.4f, 0, 1}, {1.4f, 0, 0}, {-1.4f, 3, 0}, {1.4f, 3, 2}},
                    table),
    };
}

}  // namespace app
