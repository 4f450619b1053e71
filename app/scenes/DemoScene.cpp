/*
 * Assembles a small scene of independent components, each showing one engine feature: steady
 * motion, input with stored totals, timed destruction and event listening. The components don't
 * call each other; they work through the world's services, the notification center and their own
 * objects. Several of them report their state through Describe, which is how the results can be
 * seen from outside. BuildDemoScene places the objects before the camera and adds the demo's
 * controls last.
 */
#include "app/scenes/DemoScene.h"

#include "app/scenes/DemoUi.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"

namespace app {
namespace {

// Turns its object about the vertical axis at a steady rate.
class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;
    void Update() override {
        // Scaling by the frame time makes the speed independent of the frame rate: at 60 frames a
        // second each step is 1.5 degrees. Wrapping keeps the stored angle small over a long run,
        // so 180.5 becomes -179.5.
        _angle = engine::WrapAngle180(_angle + degreesPerSecond * world().time().deltaTime);
        transform().SetLocalEulerAngles({0.0f, _angle, 0.0f});
    }
    void Describe(nlohmann::ordered_json& state) const override { state["angle"] = _angle; }

private:
    float _angle = 0.0f;
};

// Counts presses of the pointer and of the Space key, and focus losses; the totals over every run
// are kept in the preferences.
class PressCounter : public engine::Component {
public:
    void Update() override {
        // Without an input service nothing is counted, and the component stays idle.
        auto* input = world().FindService<engine::Input>();
        if (!input) return;
        if (input->GetMouseButtonDown(0)) {
            ++_presses;
            _last = input->mousePosition();
            // The count of this run goes up even when there are no preferences; only the lasting
            // total is then left out.
            if (auto* prefs = world().FindService<engine::Preferences>())
                prefs->SetInt("DemoPresses", prefs->GetInt("DemoPresses") + 1);
        }
        // Space is counted for this run only and is not written to the preferences.
        if (input->GetKeyDown(engine::Key::Space)) ++_keys;
    }
    void OnApplicationFocus(bool hasFocus) override {
        // Regaining the focus also calls this method, so it is filtered out and each loss counts
        // once.
        if (hasFocus) return;
        if (auto* prefs = world().FindService<engine::Preferences>())
            prefs->SetInt("DemoFocusLost", prefs->GetInt("DemoFocusLost") + 1);
    }
    void Describe(nlohmann::ordered_json& state) const override {
        state["presses"] = _presses;
        state["keys"] = _keys;
        state["lastPress"] = {_last.x, _last.y};
    }

private:
    int _presses = 0;
    int _keys = 0;
    glm::vec2 _last{0.0f};
};

// Falls for a while and is gone a second after it started.
class Faller : public engine::Component {
public:
    // The destruction is scheduled at the start, so no timer is needed. At one unit a second the
    // object drops from height 3 to about 2 before it goes.
    void Start() override { world().Destroy(gameObject(), 1.0f); }
    void FixedUpdate() override {
        auto p = transform().localPosition();
        p.y -= 1.0f * world().time().deltaTime;
        transform().SetLocalPosition(p);
    }
};

// Listens on the event bus for how video advertisements ended ("ViewAd", "EnergyRecovery") and
// keeps what it heard, so that the advertisement and native callbacks have a listener to show.
class AdOutcomeListener : public engine::Component {
public:
    void OnEnable() override {
        for (const std::string_view event : {services::NotificationKey::ViewRewardAd,
                                             services::NotificationKey::ViewFullScreenAd}) {
            // The lambda captures this, and the same pointer serves as the owner's key for
            // OnDisable. Each event registered here must be removed there too, or the center would
            // keep a callback into an object that may be gone.
            Notification::NotificationCenter::Default().Register(
                event, this, [this, event](const Notification::NotificationMessage& m) {
                    const bool* watched = m.Expect<bool>("AdOutcomeListener");
                    // A null result is not recorded. The first outcome of an event creates its
                    // list, and later ones are added in order of arrival, so Describe leaves out
                    // an event that has not been heard.
                    if (watched) _heard[std::string(event)].push_back(*watched);
                });
        }
    }
    void OnDisable() override {
        for (const std::string_view event :
             {services::NotificationKey::ViewRewardAd, services::NotificationKey::ViewFullScreenAd})
            Notification::NotificationCenter::Default().RemoveRegister(event, this);
    }
    void Describe(nlohmann::ordered_json& state) const override {
        for (const auto& [event, outcomes] : _heard)
            state[event] = outcomes;
    }

private:
    std::map<std::string, std::vector<bool>> _heard;
};

}  // namespace

void BuildDemoScene(engine::World& world) {
    engine::SceneObject& cameraObj = world.CreateObject("Main Camera");
    // From height 3 and 11 units before the objects at z = 5, a downward tilt of 15 degrees drops
    // the line of sight by about 2.9. It meets them near height 0, between the spinner and the
    // blocks.
    cameraObj.transform().SetLocalPosition({0.0f, 3.0f, -6.0f});
    cameraObj.transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.backgroundColor = kDemoBackground;

    engine::SceneObject& spinner = world.CreateObject("Spinner");
    spinner.transform().SetLocalPosition({0.0f, 1.0f, 5.0f});
    spinner.transform().SetLocalScale(glm::vec3(1.5f));
    spinner.AddComponent<Spinner>();
    spinner.AddComponent<engine::MeshRenderer>().color = {0.96f, 0.62f, 0.18f, 1.0f};

    // A row of coloured blocks for the spinner to stand over.
    const glm::vec4 colors[] = {{0.90f, 0.30f, 0.35f, 1.0f},
                                {0.35f, 0.75f, 0.45f, 1.0f},
                                {0.30f, 0.55f, 0.95f, 1.0f},
                                {0.95f, 0.85f, 0.30f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& block = world.CreateObject("Block" + std::to_string(i));
        // Steps of 1.5 from -2.25 give -2.25, -0.75, 0.75 and 2.25, a row centred under the
        // spinner. The loop's limit has to match the number of colours.
        block.transform().SetLocalPosition({-2.25f + 1.5f * static_cast<float>(i), -0.5f, 5.0f});
        block.AddComponent<engine::MeshRenderer>().color = colors[i];
    }
    world.CreateObject("Counter").AddComponent<PressCounter>();
    world.CreateObject("AdOutcomes").AddComponent<AdOutcomeListener>();
    engine::SceneObject& faller = world.CreateObject("Faller");
    faller.transform().SetLocalPosition({0.0f, 3.0f, 5.0f});
    faller.AddComponent<Faller>();
    faller.transform().SetLocalScale(glm::vec3(0.4f));
    faller.AddComponent<engine::MeshRenderer>().color = {1.0f, 1.0f, 1.0f, 1.0f};
    faller.AddComponent<engine::TrailRenderer>().color = {1.0f, 1.0f, 1.0f, 0.8f};
    BuildDemoUi(world);
}

}  // namespace app
