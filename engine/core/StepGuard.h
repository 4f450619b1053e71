#pragma once
// Calls one step of a component and keeps a failure thrown out of it inside that step: the failure
// is logged as an error naming the component's type, its object and the step, and the frame goes
// on. Engine modules that deliver events (physics, tweens, routines) call components through this
// too.
#include <exception>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

void LogStepFailure(const Component& component, const char* step, const char* what);

template <class F>
void GuardStep(Component& component, const char* step, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        LogStepFailure(component, step, e.what());
    } catch (...) {
        LogStepFailure(component, step, "unknown failure");
    }
}

// The same guard for callbacks that belong to no component (tween completions, scene builders).
void LogCallbackFailure(const char* where, const char* what);

template <class F>
void GuardCallback(const char* where, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        LogCallbackFailure(where, e.what());
    } catch (...) {
        LogCallbackFailure(where, "unknown failure");
    }
}

}  // namespace engine
