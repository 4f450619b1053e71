#pragma once
// Tile: one fixed cell of the classic board. Numbers move from cell to cell, cells never move, so a
// cell only redraws: setting Number hides the face (0) or dresses it in that number's style and
// shows it. Hiding switches the widgets off without touching their text or colours, so a cell
// that empties keeps its last look until it is given a number again.
//
// The cell object carries the animator ("Merge", "Appear") and a child "NumberedCell" with the
// coloured face; the number's text is the first text widget on the cell or below it.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace board {

class Tile : public engine::Component {
public:
    static constexpr const char* kFaceChild = "NumberedCell";
    static constexpr const char* kMergeTrigger = "Merge";
    static constexpr const char* kAppearTrigger = "Appear";

    int Number() const { return _number; }
    void Number(int value);

    void Play_MergedAnimation();
    void Play_AppearAnimation();

    void Awake() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    int _number = 0;
    engine::Ref<engine::Text> _tileText;
    engine::Ref<engine::Image> _tileImage;

public:
    bool MergedThisTurn = false;
    int IndexForRow = 0;     // 0 is the top row
    int IndexForColumn = 0;  // 0 is the left column

private:
    engine::Ref<engine::Animator> _animator;

    void ApplyStyle(int num);
    void ApplyStyleFromHolder(int index);
    void SetVisible();
    void SetEmpty();
};

}  // namespace board
