/*
 * Builds a canvas laid out for a 540 x 960 reference screen, with a text near its top and a button
 * near its bottom, and joins the two by one click listener. The count belongs to the listener
 * rather than to the text, which is written afresh from it at each click.
 */
#include "app/scenes/DemoUi.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

void BuildDemoUi(engine::World& world) {
    engine::SceneObject& canvasObj = world.CreateObject("Canvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {540.0f, 960.0f};

    engine::SceneObject& label = world.CreateObject("Label", &canvasObj.transform());
    label.AddComponent<engine::RectTransform>().Place({0.5f, 1.0f}, {0.0f, -80.0f},
                                                      {400.0f, 60.0f});
    auto& labelText = label.AddComponent<engine::Text>("Clicks: 0");
    labelText.fontSize = 36;

    engine::SceneObject& button = world.CreateObject("CountBtn", &canvasObj.transform());
    button.AddComponent<engine::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 120.0f},
                                                       {240.0f, 80.0f});
    button.AddComponent<engine::Image>().color = {0.95f, 0.55f, 0.2f, 1.0f};
    auto& click = button.AddComponent<engine::Button>();
    engine::SceneObject& buttonLabel = world.CreateObject("Text", &button.transform());
    buttonLabel.AddComponent<engine::RectTransform>().Stretch();
    buttonLabel.AddComponent<engine::Text>("Count");

    engine::Ref<engine::Text> labelRef(labelText);
    auto clicks = std::make_shared<int>(0);
    // This runs long after the function has returned, so the counter lives on the heap, kept alive
    // by the capture. The Ref is tested each time: without the label the count still rises.
    click.onClick.AddListener([labelRef, clicks] {
        ++*clicks;
        if (labelRef) labelRef->text = "Clicks: " + std::to_string(*clicks);
    });
}

}  // namespace app
