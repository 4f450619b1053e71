/*
 * Redraws a cell whenever its number changes. Awake finds the widgets and the animator; from then
 * on the Number setter stores the value and either hides the face or looks up a style through
 * GameManager's instance and shows it. Animations are separate triggers that the caller fires, so
 * setting a number alone plays none.
 */
#include "board/Tile.h"

#include <string>

#include <nlohmann/json.hpp>

#include "board/GameManager.h"
#include "board/TileStyleHolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace board {

void Tile::Awake() {
    _tileText = gameObject().GetComponentInChildren<engine::Text>(true);
    if (engine::SceneObject* face = gameObject().Find(kFaceChild))
        _tileImage = face->GetComponent<engine::Image>();
    _animator = gameObject().GetComponent<engine::Animator>();
}

void Tile::Number(int value) {
    _number = value;
    // Zero returns before the style lookup, so an empty cell needs no table entry and logs no
    // error.
    if (value == 0) {
        SetEmpty();
        return;
    }
    ApplyStyle(value);
    SetVisible();
}

void Tile::Play_MergedAnimation() {
    if (auto* animator = _animator.get()) animator->SetTrigger(kMergeTrigger);
}

void Tile::Play_AppearAnimation() {
    if (auto* animator = _animator.get()) animator->SetTrigger(kAppearTrigger);
}

// A missing manager, holder or table entry all end as index -1 and one logged error. The caller
// still shows the cell, so it keeps its earlier text and colours while _number already holds the
// new value.
void Tile::ApplyStyle(int num) {
    const GameManager* manager = GameManager::Instance.get();
    const TileStyleHolder* holder = manager ? manager->TileStyleHolder.get() : nullptr;
    const int index = holder ? holder->GetIndexOfNumber(num) : -1;
    if (index >= 0) {
        ApplyStyleFromHolder(index);
        return;
    }
    engine::Log::Error("Invalid tile number " + std::to_string(num) +
                       ". Cannot apply style as this tile is not contained in tile list");
}

// Manager and holder are used unchecked here because ApplyStyle has just found the index through
// them; call it only from there.
void Tile::ApplyStyleFromHolder(int index) {
    const TileStyle& style =
        GameManager::Instance->TileStyleHolder->TileStyles[static_cast<std::size_t>(index)];
    if (auto* text = _tileText.get()) {
        text->text = std::to_string(style.Number);
        text->color = style.TextColor.ToColor();
    }
    if (auto* image = _tileImage.get()) image->color = style.TileColor.ToColor();
}

void Tile::SetVisible() {
    if (auto* image = _tileImage.get()) image->SetEnabled(true);
    if (auto* text = _tileText.get()) text->SetEnabled(true);
}

void Tile::SetEmpty() {
    if (auto* image = _tileImage.get()) image->SetEnabled(false);
    if (auto* text = _tileText.get()) text->SetEnabled(false);
}

void Tile::Describe(nlohmann::ordered_json& state) const {
    state["number"] = _number;
    state["row"] = IndexForRow;
    state["column"] = IndexForColumn;
}

}  // namespace board
