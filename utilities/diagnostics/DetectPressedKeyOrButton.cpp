/*
 * Polls the world's input service once per update and logs what went down, doing nothing when the
 * world has no such service. Keys and pointer buttons are scanned separately.
 */
#include "utilities/diagnostics/DetectPressedKeyOrButton.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Tavrin::Utilities {
namespace {

void LogPressed(std::string_view name) {
    engine::Log::Info("<color=orange>" + std::string(name) + "</color>");
}

}  // namespace

void DetectPressedKeyOrButton::Update() {
    const auto* input = world().FindService<engine::Input>();
    if (!input) return;
    // Spares the walk over the whole key range in frames without a key press.
    if (input->anyKeyDown()) {
        for (int k = static_cast<int>(engine::Key::None) + 1; k < engine::kKeyCount; ++k) {
            const auto key = static_cast<engine::Key>(k);
            if (input->GetKeyDown(key)) LogPressed(engine::KeyName(key));
        }
    }
    // Outside the key check, so buttons are tested whatever anyKeyDown says.
    for (int button = 0; button < engine::Input::kButtons; ++button) {
        if (input->GetMouseButtonDown(button)) LogPressed("Mouse" + std::to_string(button));
    }
}

}  // namespace Tavrin::Utilities
