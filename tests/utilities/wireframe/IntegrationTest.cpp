// The mesh tools' hooks: nothing without handlers, every handler hears the object and mesh, and
// the asking forms go on unless a handler cancels.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "utilities/wireframe/integration/MeshCombinerIntegration.h"
#include "utilities/wireframe/integration/MeshDeformerIntegration.h"
#include "utilities/wireframe/integration/WiresIntegration.h"

namespace {

using namespace Tavrin::Utilities::WireFrame::Integration;

// One row of the table for the cancelling test. The raise function must call the handlers of the
// event in the same row; it returns true to go on and false when a handler cancelled.
struct AskingHook {
    const char* name;
    IntegrationEvent* event;
    bool (*raise)(engine::SceneObject*, std::shared_ptr<engine::Mesh>);
};

class Hooks : public ::testing::Test {
protected:
    // The events are process-wide: every case leaves them as it found them.
    void TearDown() override {
        // Handlers hold references to locals of the test body, which are gone by now. Clearing all
        // five events keeps a later raise from calling them.
        for (IntegrationEvent* e :
             {&MeshCombinerIntegration::Combined, &MeshCombinerIntegration::BeginEditPivot,
              &MeshDeformerIntegration::BeforeDeform, &WiresIntegration::WireParamsChanged,
              &WiresIntegration::BeforeWireCreated})
            e->Clear();
    }
    engine::World world;
};

TEST_F(Hooks, AskingHooksGoOnUnlessAHandlerCancels) {
    const AskingHook hooks[] = {
        {"BeginEditPivot", &MeshCombinerIntegration::BeginEditPivot,
         &MeshCombinerIntegration::RaiseBeginEditPivot},
        {"BeforeDeform", &MeshDeformerIntegration::BeforeDeform,
         &MeshDeformerIntegration::RaiseBeforeDeform},
        {"BeforeWireCreated", &WiresIntegration::BeforeWireCreated,
         &WiresIntegration::RaiseBeforeWireCreated},
    };
    engine::SceneObject& obj = world.CreateObject("Target");
    auto mesh = std::make_shared<engine::Mesh>("M");
    for (const AskingHook& h : hooks) {
        EXPECT_TRUE(h.raise(&obj, mesh)) << h.name << ": no handler, go on";
        int heard = 0;
        h.event->Add([&](IntegrationArgs& args) {
            ++heard;
            EXPECT_EQ(args.GameObject.get(), &obj) << h.name << ": the handler hears the object";
            EXPECT_EQ(args.Mesh, mesh) << h.name << ": the handler hears the mesh";
            // This holds in the cancelled round too, because this handler runs before the
            // canceller that is added after it.
            EXPECT_FALSE(args.Cancel) << h.name << ": starts false";
        });
        EXPECT_TRUE(h.raise(&obj, mesh)) << h.name << ": heard, not cancelled";
        const int canceller = h.event->Add([](IntegrationArgs& args) { args.Cancel = true; });
        EXPECT_FALSE(h.raise(&obj, mesh)) << h.name << ": a handler cancelled";
        // One call came from the round without a canceller and one from the cancelled round. The
        // raise before any handler was added counts nothing, and the last raise below would make
        // it 3.
        EXPECT_EQ(heard, 2) << h.name << ": every handler is called, the cancelling one too";
        h.event->Remove(canceller);
        // Cancelling isn't remembered between raises: once the canceller is removed by its id, the
        // answer is true again.
        EXPECT_TRUE(h.raise(&obj, mesh)) << h.name << ": the canceller is gone";
    }
}

TEST_F(Hooks, NotifyingHooksCallEveryHandlerAndAllowSelfRemoval) {
    int combined = 0, changed = 0;
    int self = 0;
    // The id is known only when Add returns, so the handler captures the variable by reference and
    // reads it when it runs. Captured by value it would still be 0.
    self = MeshCombinerIntegration::Combined.Add([&](IntegrationArgs&) {
        ++combined;
        // The removal happens while the event is calling its handlers, so the event has to
        // tolerate a change to its list during a raise.
        MeshCombinerIntegration::Combined.Remove(self);  // once only
    });
    WiresIntegration::WireParamsChanged.Add([&](IntegrationArgs& args) {
        ++changed;
        EXPECT_FALSE(args.GameObject) << "no object given";
    });
    // A null object and mesh don't stop the call: handlers still run and see an empty GameObject.
    // The second raise finds no handler left on this event.
    MeshCombinerIntegration::RaiseCombined(nullptr, nullptr);
    MeshCombinerIntegration::RaiseCombined(nullptr, nullptr);
    WiresIntegration::RaiseWireParamsChanged(nullptr, nullptr);
    EXPECT_EQ(combined, 1) << "a handler that removed itself is not called again";
    EXPECT_EQ(changed, 1) << "the other hook's handler is called once";
    EXPECT_EQ(MeshCombinerIntegration::Combined.Count(), 0u)
        << "the handler that removed itself is gone from the list";
}

}  // namespace
