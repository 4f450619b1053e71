/*
 * Checks a pool that builds copies of a template under a holder object, hands out free ones and
 * takes them back. Whether an object is in use is told by its active flag alone: the pool hands
 * out inactive objects, and the caller activates them through Take. Most tests therefore follow
 * each request with Take, then look at the counts, the holder's children and the returned handles.
 * Other tests cover growth, templates without the pooled component, objects destroyed from
 * outside, and messages sent to the whole pool. Handles are Ref values, which read as false when
 * there is no object or it has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MessageReceiver.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"
#include "support/ParamNames.h"
#include "utilities/scene/ObjectPool.h"

using engine::Log;
using engine::ObjectTemplate;
using engine::Ref;
using engine::SceneObject;
using engine::World;
using Tavrin::Utilities::Scripts::ObjectPool;

namespace {

// Bullet is the component the pool looks for; Other serves to build a template that lacks it.
struct Bullet : engine::Component {};
struct Other : engine::Component {};

// Takes messages by name; what it heard is "Reset", "Damage 7", "Tag red".
struct Charge : engine::Component, engine::MessageReceiver {
    void Reset() { heard.push_back("Reset"); }
    void Damage(int amount) { heard.push_back("Damage " + std::to_string(amount)); }
    void Tag(const std::string& tag) { heard.push_back("Tag " + tag); }
    // The table is a local static, so it is built on the first call and shared by all Charge
    // instances. Only names added here can be delivered; a new handler needs its own Add line.
    const engine::MessageTable& messageTable() const override {
        static const engine::MessageTable table = engine::MessageTable()
                                                      .Add("Reset", &Charge::Reset)
                                                      .Add("Damage", &Charge::Damage)
                                                      .Add("Tag", &Charge::Tag);
        return table;
    }
    std::vector<std::string> heard;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() { Log::SetEcho(false); }
    ~ObjectPoolTest() override { Log::SetEcho(true); }

    // The pool component lives on the "Pools" object, while its copies go under a separate holder
    // named "BulletHolder". The last three arguments are the starting amount, whether the pool may
    // grow, and how many copies one growth adds.
    ObjectPool<Bullet>& MakePool(int amount, bool canGrow, int growth) {
        return world.CreateObject("Pools").AddComponent<ObjectPool<Bullet>>(
            world, "BulletHolder", bulletTemplate, amount, canGrow, growth);
    }
    // The user of a pooled object takes it by activating it.
    static void Take(const Ref<Bullet>& bullet) { bullet->gameObject().SetActive(true); }

    World world;
    // The function runs on the root of each copy and gives it the component that the pool then
    // looks for.
    ObjectTemplate bulletTemplate{"Bullet", [](SceneObject& root) { root.AddComponent<Bullet>(); }};
};

}  // namespace

TEST_F(ObjectPoolTest, FillsAHolderWithInactiveCopiesAtTheOrigin) {
    ObjectPool<Bullet>& pool = MakePool(2, true, 3);
    ASSERT_TRUE(pool.Holder()) << "the pool makes its holder";
    EXPECT_EQ(pool.Holder()->name(), "BulletHolder") << "the holder takes the given name";
    ASSERT_EQ(pool.Holder()->transform().childCount(), 2u)
        << "the holder holds the starting amount";
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject& copy = pool.Holder()->transform().GetChild(i).gameObject();
        EXPECT_FALSE(copy.activeSelf()) << "pooled copies wait inactive";
        EXPECT_EQ(copy.transform().position(), glm::vec3(0.0f))
            << "pooled copies wait at the origin";
        EXPECT_EQ(copy.name(), "Bullet(Clone)") << "copies are named as clones of the template";
    }
    EXPECT_EQ(pool.GetCurrentPoolCount(), 2) << "the pool counts its starting amount";
    EXPECT_EQ(pool.GetCurrentActiveCount(), 0) << "nothing is active before anyone takes a copy";
}

TEST_F(ObjectPoolTest, HandsOutFreeObjectsThenGrowsByItsGrowthAmount) {
    ObjectPool<Bullet>& pool = MakePool(2, true, 3);
    Ref<Bullet> first = pool.GetPooledObject();
    ASSERT_TRUE(first) << "a fresh pool hands out a free object";
    // Asking does not reserve anything: until the object is activated, a second request returns
    // the same one.
    EXPECT_EQ(pool.GetPooledObject(), first) << "not in use until its user activates it";
    Take(first);
    Ref<Bullet> second = pool.GetPooledObject();
    ASSERT_TRUE(second) << "a second free object is handed out";
    EXPECT_NE(second, first) << "an object in use is not handed out again";
    Take(second);

    // Both starting copies are active, so this request makes the pool add 3 copies, 2 + 3 = 5, and
    // return one of them. The other two stay free.
    Ref<Bullet> third = pool.GetPooledObject();
    ASSERT_TRUE(third) << "a pool that may grow hands out a new object";
    EXPECT_FALSE(third->gameObject().activeSelf()) << "new and inactive";
    EXPECT_NE(third, first) << "the new object is not the first in use";
    EXPECT_NE(third, second) << "the new object is not the second in use";
    EXPECT_EQ(pool.GetCurrentPoolCount(), 5) << "the pool grew by its growth amount";
    EXPECT_EQ(pool.Holder()->transform().childCount(), 5u)
        << "the grown copies sit under the holder";
    EXPECT_EQ(pool.GetCurrentActiveCount(), 2) << "the two taken objects are active";
    // Vector equality makes this a check of order too, not just of membership.
    EXPECT_EQ(pool.GetAllActiveObjects(), (std::vector<Ref<Bullet>>{first, second}))
        << "the active objects in the order they were made";
}

TEST_F(ObjectPoolTest, APoolThatMayNotGrowHandsOutNothingOnceAllAreInUse) {
    ObjectPool<Bullet>& pool = MakePool(2, false, 3);
    // Each request has to be taken before the next, or both would return the same object and the
    // pool would still have one free.
    Take(pool.GetPooledObject());
    Take(pool.GetPooledObject());
    EXPECT_FALSE(pool.GetPooledObject()) << "no free object and no growth: nothing handed out";
    EXPECT_EQ(pool.GetCurrentPoolCount(), 2) << "a pool that may not grow keeps its size";
}

TEST_F(ObjectPoolTest, ReturnedObjectsGoBackUnderTheHolderAtTheOrigin) {
    ObjectPool<Bullet>& pool = MakePool(2, false, 0);
    SceneObject& elsewhere = world.CreateObject("Elsewhere");
    Ref<Bullet> a = pool.GetPooledObject();
    Take(a);
    // The object is moved and given another parent so that the return has both to undo.
    a->transform().SetParent(&elsewhere.transform());
    a->transform().SetPosition({4.0f, 5.0f, 6.0f});
    // With the second copy in use as well, the returned object is the only free one, so the later
    // request can only give that object.
    Take(pool.GetPooledObject());
    EXPECT_FALSE(pool.GetPooledObject()) << "both copies are in use";

    pool.ReturnPooledObject(*a);
    EXPECT_FALSE(a->gameObject().activeSelf()) << "a returned object is inactive";
    EXPECT_EQ(a->transform().parent(), &pool.Holder()->transform())
        << "a returned object goes back under the holder";
    EXPECT_EQ(a->transform().position(), glm::vec3(0.0f))
        << "a returned object goes back to the origin";
    EXPECT_EQ(pool.GetPooledObject(), a) << "a returned object is free again";

    // One object is already free and the other still active at this point, so the call meets both
    // states.
    pool.ReturnAllPooledObjects();
    EXPECT_EQ(pool.GetCurrentActiveCount(), 0) << "ReturnAllPooledObjects frees every object";
}

TEST_F(ObjectPoolTest, ATemplateWithoutTheComponentIsLoggedAndLeftOutOfThePool) {
    Log::Capture capture;
    ObjectTemplate plain{"Plain", [](SceneObject& root) { root.AddComponent<Other>(); }};
    // The starting amount of 2 gives the first two log lines. The later request finds no usable
    // object and grows by 1, which gives the third.
    auto& pool = world.CreateObject("Pools").AddComponent<ObjectPool<Bullet>>(world, "Holder",
                                                                              plain, 2, true, 1);
    EXPECT_EQ(capture.CountContaining("Object does not contain component"), 2u)
        << "each copy without the component is logged";
    EXPECT_EQ(pool.Holder()->transform().childCount(), 2u) << "the copies stay under the holder";
    EXPECT_FALSE(pool.Holder()->transform().GetChild(0).gameObject().activeSelf())
        << "the left-out copies stay inactive";
    EXPECT_FALSE(pool.GetPooledObject()) << "growing gave no usable copy: nothing to hand out";
    EXPECT_EQ(capture.CountContaining("Object does not contain component"), 3u)
        << "the copy grown for the request is logged too";
    EXPECT_EQ(pool.GetCurrentActiveCount(), 0)
        << "nothing is active in a pool without usable copies";
}

TEST_F(ObjectPoolTest, GrowPoolNeverHandsOutAnObjectInUse) {
    // Growth is allowed but its amount is 0, so GrowPool is called with no new copy to return and
    // must give an empty handle, not the last object it holds.
    ObjectPool<Bullet>& pool = MakePool(1, true, 0);
    Take(pool.GetPooledObject());
    EXPECT_FALSE(pool.GrowPool()) << "a growth of 0 adds nothing, and the last object is in use";
}

TEST_F(ObjectPoolTest, ADestroyedPooledObjectDropsOutInsteadOfDangling) {
    ObjectPool<Bullet>& pool = MakePool(2, false, 0);
    Ref<Bullet> a = pool.GetPooledObject();
    world.Destroy(a->gameObject());
    // A frame runs after Destroy so that the destruction has been carried out before the handle is
    // read.
    testing_support::RunFrames(world, 1);
    EXPECT_FALSE(a) << "the handle reads as destroyed";
    Ref<Bullet> b = pool.GetPooledObject();
    ASSERT_TRUE(b) << "the other copy is still there";
    Take(b);
    EXPECT_EQ(pool.GetCurrentActiveCount(), 1) << "only the surviving copy is in use";
    // The pool may not grow, so an empty handle here means that neither the destroyed copy nor the
    // active one was offered.
    EXPECT_FALSE(pool.GetPooledObject()) << "the destroyed copy is not handed out";
}

struct ExactCase {
    const char* name;
    int amount;
    int active;  // taken before the request
    bool canGrow;
    int growth;
    int number;
    // This can be lower than the number asked for: a pool that runs out and may not grow hands
    // over what it has.
    int expected;
    int poolCountAfter;
    friend void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }
};

// ObjectPoolTest is a plain fixture, so the parameter comes in through WithParamInterface, and
// MakePool, Take and the world are inherited unchanged.
class ObjectPoolExact : public ObjectPoolTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ObjectPoolExact, HandsOutDistinctFreeObjectsGrowingAsAllowed) {
    const ExactCase& c = GetParam();
    ObjectPool<Bullet>& pool = MakePool(c.amount, c.canGrow, c.growth);
    for (int i = 0; i < c.active; ++i)
        Take(pool.GetPooledObject());
    const std::vector<Ref<Bullet>> got = pool.GetExactNumberOfPooledObjects(c.number);
    EXPECT_EQ(static_cast<int>(got.size()), c.expected) << "objects handed out: " << c.name;
    // The objects are returned inactive, so simply repeating GetPooledObject would yield the same
    // one each time. Comparing each with all earlier ones rules that out.
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FALSE(got[i]->gameObject().activeSelf()) << c.name << ": only free objects";
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_NE(got[i], got[k]) << c.name << ": each object once";
    }
    EXPECT_EQ(pool.GetCurrentPoolCount(), c.poolCountAfter) << "pool size after: " << c.name;
}

// With 4 copies and 1 in use, 3 are free and no growth is needed. With 3 copies and 1 in use, a
// request for 5 gets the 2 free ones. Growing by 2 from 2 gives 4, still short of 5, so the pool
// grows again to 6 and hands out 5. Zero and negative requests return nothing and leave the size
// alone.
INSTANTIATE_TEST_SUITE_P(ObjectPool, ObjectPoolExact,
                         ::testing::Values(ExactCase{"enough free", 4, 1, false, 0, 3, 3, 4},
                                           ExactCase{"too few, may not grow", 3, 1, false, 2, 5, 2,
                                                     3},
                                           ExactCase{"grows twice", 2, 0, true, 2, 5, 5, 6},
                                           ExactCase{"none asked", 2, 0, true, 2, 0, 0, 2},
                                           ExactCase{"negative", 2, 0, true, 2, -3, 0, 2}),
                         testing_support::NameField());

// The named message, with its argument when one is given, reaches every pooled object, free or in
// use; copies without a receiver for it, and copies destroyed by someone else, are passed over
// without a word.
TEST_F(ObjectPoolTest, AffectAllPooledObjectsSendsTheMessageToEveryPooledObject) {
    ObjectPool<Bullet>& pool = MakePool(4, false, 0);
    std::vector<Charge*> charges;
    std::vector<Ref<Bullet>> bullets;
    for (int i = 0; i < 4; ++i) {
        Ref<Bullet> bullet = pool.GetPooledObject();
        ASSERT_TRUE(bullet) << "a pool of four hands out four";
        Take(bullet);
        bullets.push_back(bullet);
    }
    // The four bullets cover different situations: 0 is in use with a receiver, 1 has no receiver,
    // 2 has one but goes back to the pool, and 3 has one but is destroyed. Only 0 and 2 are kept
    // in charges, because a plain pointer to the component on 3 would dangle.
    charges.push_back(&bullets[0]->gameObject().AddComponent<Charge>());
    charges.push_back(&bullets[2]->gameObject().AddComponent<Charge>());
    bullets[3]->gameObject().AddComponent<Charge>();
    pool.ReturnPooledObject(*bullets[2]);  // free again: it still hears its pool
    world.Destroy(bullets[3]->gameObject());
    testing_support::RunFrames(world, 1);
    ASSERT_FALSE(bullets[3]) << "destroyed by someone else";

    // Opened after the setup, so the empty-log check at the end covers the four messages alone.
    Log::Capture capture;
    pool.AffectAllPooledObjects("Reset");
    pool.AffectAllPooledObjects("Damage", 7);
    pool.AffectAllPooledObjects("Tag", "red");
    // Charge has no entry of this name, so nothing is added to heard, and even the objects that
    // have a Charge must pass it over silently.
    pool.AffectAllPooledObjects("Explode");
    const std::vector<std::string> expected = {"Reset", "Damage 7", "Tag red"};
    EXPECT_EQ(charges[0]->heard, expected) << "an object in use";
    EXPECT_EQ(charges[1]->heard, expected) << "a free, inactive object";
    EXPECT_TRUE(capture.lines().empty()) << "objects without a receiver are skipped silently";
}
