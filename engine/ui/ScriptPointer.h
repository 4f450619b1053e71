#pragma once
// What the headless script driver needs of the UI: a click on a widget by its object path, given
// to the same pointer routing a player's click takes, and a swipe spread over frames.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Input;
class World;

// Clicks the button, or toggles the toggle, at that object path ("Canvas/EndPanel/CloseBtn") by
// queueing a press and a release at the widget's centre on the world's Input; the click lands
// over the next two frames. Returns an empty string when the click was queued, else one line
// that says why it cannot be: no object at the path, no button or toggle on it, hidden, switched
// off, not interactable, off the screen, or covered by another widget (named by its path).
std::string ScriptClick(World& world, std::string_view path);

// The screen centre of the object's rectangle, after bringing the layouts up to date.
glm::vec2 WidgetScreenCenter(World& world, std::string_view path);

// A press at from, moves toward to, and the release at to, seconds after the press. The driver
// calls Step once per frame before the frame runs: the first step presses, later ones move, and
// the step at which the time is up releases.
class PointerSwipe {
public:
    PointerSwipe(glm::vec2 from, glm::vec2 to, float seconds);

    void Step(Input& input, float deltaTime);
    bool done() const { return _done; }

private:
    glm::vec2 _from;
    glm::vec2 _to;
    float _seconds;
    float _elapsed = 0.0f;
    bool _pressed = false;
    bool _done = false;
};

}  // namespace engine
