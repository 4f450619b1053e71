/*
 * Builds small scenes and checks which objects a search by component type reports. A root that
 * carries the component is reported alone; a root without it gives way to those of its direct
 * children that carry it. Results are compared as an ordered list of names, so their order matters
 * as well as their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "utilities/scene/SceneObjectSearch.h"

using engine::SceneObject;
using engine::World;
using Tavrin::Utilities::Scripts::SceneObjectSearch;
using Tavrin::Utilities::Scripts::SceneObjectSearchResult;

namespace {

struct Target : engine::Component {};

// Turns the found objects into names, so a failed comparison prints readable text. An entry that
// tests false still takes its place in the list, as a marker, and is not dereferenced.
std::vector<std::string> Names(const SceneObjectSearchResult& result) {
    std::vector<std::string> out;
    for (const auto& obj : result.foundObjects)
        out.push_back(obj ? obj->name() : "<gone>");
    return out;
}

}  // namespace

// Scene:  RootWithTarget(T) > Child(T)
//         Parent > ChildA(T), ChildB, ChildC(T, inactive) > Grandchild(T)
//         DeepOnly > Middle > Deep(T)
//         Plain
//         Kept(T), surviving scene loads
TEST(SceneObjectSearch, ReportsRootsAndTheirDirectChildrenOnly) {
    World world;
    SceneObject& rootWithTarget = world.CreateObject("RootWithTarget");
    rootWithTarget.AddComponent<Target>();
    world.CreateObject("Child", &rootWithTarget.transform()).AddComponent<Target>();

    SceneObject& parent = world.CreateObject("Parent");
    world.CreateObject("ChildA", &parent.transform()).AddComponent<Target>();
    world.CreateObject("ChildB", &parent.transform());
    SceneObject& childC = world.CreateObject("ChildC", &parent.transform());
    childC.AddComponent<Target>();
    // Being inactive doesn't exclude an object: ChildC is expected in the result, while Grandchild
    // below it is too deep.
    childC.SetActive(false);
    world.CreateObject("Grandchild", &childC.transform()).AddComponent<Target>();

    SceneObject& deepOnly = world.CreateObject("DeepOnly");
    SceneObject& middle = world.CreateObject("Middle", &deepOnly.transform());
    world.CreateObject("Deep", &middle.transform()).AddComponent<Target>();
    world.CreateObject("Plain");

    SceneObject& kept = world.CreateObject("Kept");
    kept.AddComponent<Target>();
    // Kept is a root with the component, so only its move out of the active scene accounts for its
    // absence from the result.
    world.DontDestroyOnLoad(kept);

    const SceneObjectSearchResult result = SceneObjectSearch<Target>().CheckForObject(world);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"RootWithTarget", "ChildA", "ChildC"}))
        << "a root with T stands for its tree; otherwise only direct children with T count, "
           "never deeper objects or objects outside the active scene";
    EXPECT_EQ(result.numberOfObjects, 3) << "the count matches the objects found";
}

TEST(SceneObjectSearch, AnEmptySceneFindsNothing) {
    World world;
    world.CreateObject("Plain");
    const SceneObjectSearchResult result = SceneObjectSearch<Target>().CheckForObject(world);
    EXPECT_TRUE(result.foundObjects.empty()) << "a scene without the component finds no object";
    EXPECT_EQ(result.numberOfObjects, 0) << "a scene without the component counts none";
}
