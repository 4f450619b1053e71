/*
 * Builds the game's overlay panels in code and hands their widgets to the components that run
 * them. The panel builders each make an inactive, dimmed full-screen layer with named children;
 * BuildPlozarPanels then finds those children by path and passes them on in SceneData structs, so
 * the names are a contract between builders and wiring. The panels refer to one another, so all
 * are built before the reward, end and settings components are added, and the reward component
 * comes before the end panel's, which holds it.
 */
#include "app/scenes/PlozarPanels.h"

#include "app/scenes/Celebration.h"
#include "app/scenes/UiKit.h"
#include "cubegame/panels/EndPanel.h"
#include "cubegame/panels/RewardPanel.h"
#include "cubegame/panels/SetPanel.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/window/AdTipWindow.h"

namespace app {
namespace {

using services::Language;
using services::LanguageKey;
using ui::Rgb;

// The palette: a deep night-blue card, gold for records, a green that says go, a warm orange.
const glm::vec4 kDim = Rgb(0x0B0E22, 0.62f);
const glm::vec4 kCard = Rgb(0x2D3561);
const glm::vec4 kLightCard = Rgb(0xFFF6E5);
const glm::vec4 kInk = Rgb(0x3A2E5C);
const glm::vec4 kGold = Rgb(0xFFD166);
const glm::vec4 kSoftText = Rgb(0xC9CCEE);
// The builders pair a sprite with a button of the size in its name, so a button of another size
// copies the look and swaps the sprite and font size.
const ui::ButtonLook kGo{Rgb(0x34C17B), "UI/Button_340x92", 30, Rgb(0xFFFFFF), false};
const ui::ButtonLook kWarm{Rgb(0xFF9F43), "UI/Button_340x92", 30, Rgb(0xFFFFFF), false};

// A full-screen layer that dims what lies under it and takes the pointer there; inactive until
// something opens it.
engine::SceneObject& Layer(engine::Transform& canvas, const char* name) {
    engine::SceneObject& layer = ui::Cover(canvas, name);
    // The alpha of 0.62 lets the board show through, while the image itself stops taps from
    // reaching what lies below.
    layer.AddComponent<engine::Image>().color = kDim;
    layer.SetActive(false);
    return layer;
}

// Top right, on the row of the menu button at the top left; the scores sit on the row below.
void BuildSettingsButton(engine::Transform& canvas) {
    engine::Button& button =
        ui::IconButton(canvas, "SetBtn", {-ui::kCornerButtonInset, -ui::kCornerButtonTop},
                       {ui::Rgb(0x16213A), "Icon/Settings"}, {1.0f, 1.0f});
    // The settings panel is built after the button, to be drawn above it.
    engine::Ref<engine::SceneObject> parent(canvas.gameObject());
    // The panel does not exist yet, so the handler keeps the canvas and looks the panel up at each
    // tap; with either one gone the tap does nothing. The name must match the one in
    // BuildSetPanel.
    button.onClick.AddListener([parent] {
        if (engine::SceneObject* panel = parent ? parent->Find("SetPanel") : nullptr)
            panel->SetActive(true);
    });
}

// The end panel: its own dim layer at once, then the card, the title, the scores and, 3.1 s in,
// the buttons; the win effect over all of it.
engine::SceneObject& BuildEndPanel(engine::Transform& canvas) {
    engine::SceneObject& panel = Layer(canvas, "EndPanel");
    panel.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};  // see BuildWinEffect
    engine::Transform& t = panel.transform();
    ui::Picture(t, "Bg", {0.0f, -30.0f}, {480.0f, 600.0f}, kCard, "UI/EndCard_480x600");
    // The trophy spans y 218 to 418 and the card ends at 270, so it stands out above the card; it
    // is built after the card to be drawn over it.
    ui::Picture(t, "Title", {0.0f, 318.0f}, {220.0f, 200.0f}, Rgb(0xFFFFFF), "Fx/Trophy")
        .raycastTarget = false;
    engine::Text& current =
        ui::Caption(t, "CurrentScoreText", {0.0f, 150.0f}, {440.0f, 64.0f}, 44, Rgb(0xFFFFFF));
    current.outline = engine::TextOutline{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -2.0f}};
    ui::Caption(t, "BestScoreText", {0.0f, 88.0f}, {440.0f, 48.0f}, 30, kGold);

    // A copy, so that the pulse stays with this button and the other users of kGo keep still.
    ui::ButtonLook pulse = kGo;
    pulse.pulse = true;
    // The button covers y -136 to -44. Its hint, placed 72 above the button's centre, covers -38
    // to 2, which leaves a gap of 6.
    engine::Button& again = ui::PushButton(t, "AgainBtn", {0.0f, -90.0f}, {340.0f, 92.0f}, pulse);
    // Continuing costs a video: the button says so with the advertisement's icon.
    ui::IconBesideCaption(again, "Icon/Ad", ui::RightToLeft());
    // The hint rides on the continue button, so that it goes when the button does.
    ui::Caption(again.gameObject().transform(), "AdTipText", {0.0f, 72.0f}, {440.0f, 40.0f}, 22,
                kSoftText);
    ui::PushButton(t, "CloseBtn", {0.0f, -212.0f}, {340.0f, 92.0f}, kWarm);
    BuildWinEffect(t);
    return panel;
}

engine::SceneObject& BuildRewardPanel(engine::Transform& canvas) {
    engine::SceneObject& panel = Layer(canvas, "RewardPanel");
    // The card and its widgets hang under "window", so the wiring paths for this panel start with
    // that name, unlike those of the end and settings panels.
    engine::SceneObject& body =
        ui::Node(panel.transform(), "window", {0.0f, 0.0f}, {460.0f, 600.0f});
    engine::Transform& t = body.transform();
    ui::Picture(t, "Card", {0.0f, 0.0f}, {464.0f, 584.0f}, kLightCard, "UI/Card_464x584");
    ui::Caption(t, "DescText", {0.0f, 218.0f}, {400.0f, 56.0f}, 32, kInk);
    // The glow reaches down to 62 - 165 = -103, past the ad button's top edge at -118 + 42 = -76,
    // so it has to be built before the button to lie beneath it.
    ui::Picture(t, "Glow", {0.0f, 62.0f}, {330.0f, 330.0f}, Rgb(0xFFC94D, 0.85f), "SoftDot")
        .raycastTarget = false;
    struct Sparkle {
        glm::vec2 at;
        float size;
        unsigned rgb;
    };
    // All four share one name, which works because the wiring looks none of them up.
    for (const Sparkle& k :
         {Sparkle{{-128.0f, 128.0f}, 34.0f, 0xFFC94D}, Sparkle{{124.0f, 150.0f}, 24.0f, 0xFF8FAB},
          Sparkle{{136.0f, -4.0f}, 30.0f, 0x8E6CEF}, Sparkle{{-134.0f, 8.0f}, 20.0f, 0x3EC1D3}}) {
        ui::Picture(t, "Sparkle", k.at, {k.size, k.size}, Rgb(k.rgb), "Fx/Star").raycastTarget =
            false;
    }
    engine::Image& cube =
        ui::Picture(t, "NumImgBg", {0.0f, 62.0f}, {184.0f, 184.0f}, Rgb(0xE63946), "UI/Tile_184");
    cube.raycastTarget = false;
    engine::Text& number = ui::Caption(cube.gameObject().transform(), "NumberText", {0.0f, 4.0f},
                                       {164.0f, 120.0f}, 64, Rgb(0xFFFFFF));
    number.outline = engine::TextOutline{{0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -3.0f}};
    ui::ButtonLook ad{Rgb(0x8E6CEF), "UI/Button_320x84", 28, Rgb(0xFFFFFF), true};
    engine::Button& adBtn = ui::PushButton(t, "AdBtn", {0.0f, -118.0f}, {320.0f, 84.0f}, ad);
    // Relies on PushButton naming its caption object "Text"; the lookup is used without a check,
    // so a rename there must be matched here.
    adBtn.gameObject().Find("Text")->GetComponent<engine::Text>()->text =
        Language::GetNativeLanguage(LanguageKey::WatchVideo);
    ui::IconBesideCaption(adBtn, "Icon/Ad", ui::RightToLeft());
    ui::ButtonLook go = kGo;
    go.sprite = "UI/Button_320x84";
    go.fontSize = 28;
    ui::PushButton(t, "CloseBtn", {0.0f, -216.0f}, {320.0f, 84.0f}, go);
    return panel;
}

engine::SceneObject& BuildSetPanel(engine::Transform& canvas) {
    engine::SceneObject& panel = Layer(canvas, "SetPanel");
    engine::Transform& t = panel.transform();
    ui::Picture(t, "Card", {0.0f, 0.0f}, {464.0f, 624.0f}, kCard, "UI/Card_464x624");
    engine::Text& title =
        ui::Caption(t, "Title", {0.0f, 246.0f}, {380.0f, 60.0f}, 38, Rgb(0xFFFFFF));
    // The title is not among the widgets handed to SetPanel, so its text is set here, once, in the
    // language current at build time.
    title.text = Language::GetNativeLanguage(LanguageKey::Set);
    const bool rtl = ui::RightToLeft();
    // The rows sit at 152, 68 and -16, so 72-tall rows leave 12 between them. A fourth at -100
    // would run into the button below, whose top edge is at -88.
    ui::SwitchRow(t, "MusicToggle", {0.0f, 152.0f}, {384.0f, 72.0f}, rtl,
                  {"Icon/Music", "Icon/MusicOff"});
    ui::SwitchRow(t, "SoundToggle", {0.0f, 68.0f}, {384.0f, 72.0f}, rtl,
                  {"Icon/Sound", "Icon/SoundOff"});
    ui::SwitchRow(t, "VibrationToggle", {0.0f, -16.0f}, {384.0f, 72.0f}, rtl,
                  {"Icon/Vibration", "Icon/VibrationOff"});
    ui::ButtonLook warm = kWarm;
    warm.sprite = "UI/Button_320x84";
    warm.fontSize = 28;
    ui::PushButton(t, "AgainBtn", {0.0f, -130.0f}, {320.0f, 84.0f}, warm);
    ui::ButtonLook go = kGo;
    go.sprite = "UI/Button_320x84";
    go.fontSize = 28;
    ui::PushButton(t, "QuitBtn", {0.0f, -228.0f}, {320.0f, 84.0f}, go);
    return panel;
}

engine::SceneObject& BuildAdTipWindow(engine::Transform& canvas) {
    engine::SceneObject& window = Layer(canvas, "AdTipWindow");
    engine::SceneObject& body =
        ui::Node(window.transform(), "window", {0.0f, 0.0f}, {500.0f, 320.0f});
    engine::Transform& t = body.transform();
    ui::Picture(t, "Card", {0.0f, 0.0f}, {520.0f, 320.0f}, kLightCard, "UI/Card_520x320");
    // Title, description and button are stacked without overlap: y 72 to 128, -30 to 70 and -124
    // to -48.
    engine::Text& top = ui::Caption(t, "TopText", {0.0f, 100.0f}, {440.0f, 56.0f}, 34, kInk);
    top.text = Language::GetNativeLanguage(LanguageKey::Tip);
    // Room for three lines at full size, so a long translation wraps rather than shrinks.
    engine::Text& desc = ui::Caption(t, "DescText", {0.0f, 20.0f}, {456.0f, 100.0f}, 22, kInk);
    ui::ButtonLook go = kGo;
    go.sprite = "UI/Button_260x76";
    go.fontSize = 26;
    engine::Button& close = ui::PushButton(t, "CloseBtn", {0.0f, -86.0f}, {260.0f, 76.0f}, go);
    // This window needs nothing from the other panels, so it is wired here. Its description gets
    // no text at this point.
    window.AddComponent<services::AdTipWindow>().SetWidgets(&top, &desc, &close);
    return window;
}

// A path that finds nothing gives an empty Ref and no error, so a renamed child shows only as an
// unwired widget. Paths are relative to root, with a slash between levels.
template <class T>
engine::Ref<T> Child(engine::SceneObject& root, const char* path) {
    engine::SceneObject* obj = root.Find(path);
    return engine::Ref<T>(obj ? obj->GetComponent<T>() : nullptr);
}

}  // namespace

void BuildPlozarPanels(engine::Transform& canvas) {
    // In drawing order: the panels over the button, the tip over everything.
    BuildSettingsButton(canvas);
    engine::SceneObject& endPanel = BuildEndPanel(canvas);
    engine::SceneObject& rewardPanel = BuildRewardPanel(canvas);
    engine::SceneObject& setPanel = BuildSetPanel(canvas);
    engine::SceneObject& adTip = BuildAdTipWindow(canvas);

    cubegame::RewardPanel::SceneData reward;
    // The end panel has no component yet, so the reward panel gets its scene object. That breaks
    // the circle: the end panel can then take the finished reward component.
    reward.endPanel = engine::Ref<engine::SceneObject>(endPanel);
    reward.descText = Child<engine::Text>(rewardPanel, "window/DescText");
    reward.numImgBg = Child<engine::Image>(rewardPanel, "window/NumImgBg");
    reward.adBtn = Child<engine::Button>(rewardPanel, "window/AdBtn");
    reward.closeBtn = Child<engine::Button>(rewardPanel, "window/CloseBtn");
    reward.numberText = Child<engine::Text>(rewardPanel, "window/NumImgBg/NumberText");
    reward.adTip = engine::Ref<engine::SceneObject>(adTip);
    auto& rewardComponent = rewardPanel.AddComponent<cubegame::RewardPanel>(std::move(reward));

    cubegame::EndPanel::SceneData end;
    end.rewardPanel = engine::Ref<cubegame::RewardPanel>(rewardComponent);
    end.winEffect = engine::Ref<engine::SceneObject>(endPanel.Find("WinEffect"));
    end.bg = Child<engine::Image>(endPanel, "Bg");
    // This field takes the trophy picture, which BuildEndPanel names "Title".
    end.img2048 = Child<engine::Image>(endPanel, "Title");
    end.againBtn = Child<engine::Button>(endPanel, "AgainBtn");
    end.closeBtn = Child<engine::Button>(endPanel, "CloseBtn");
    end.bestScoreText = Child<engine::Text>(endPanel, "BestScoreText");
    end.currentScoreText = Child<engine::Text>(endPanel, "CurrentScoreText");
    end.adTipText = Child<engine::Text>(endPanel, "AgainBtn/AdTipText");
    // The same window the reward panel was given; the two panels share one tip.
    end.adTip = engine::Ref<engine::SceneObject>(adTip);
    endPanel.AddComponent<cubegame::EndPanel>(std::move(end));

    cubegame::SetPanel::SceneData settings;
    settings.quitButton = Child<engine::Button>(setPanel, "QuitBtn");
    settings.againButton = Child<engine::Button>(setPanel, "AgainBtn");
    settings.vibrationToggle = Child<engine::Toggle>(setPanel, "VibrationToggle");
    settings.soundToggle = Child<engine::Toggle>(setPanel, "SoundToggle");
    settings.musicToggle = Child<engine::Toggle>(setPanel, "MusicToggle");
    setPanel.AddComponent<cubegame::SetPanel>(std::move(settings));
}

}  // namespace app
