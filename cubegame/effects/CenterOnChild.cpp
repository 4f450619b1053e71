/*
 * Turns the content's layout into a list of content positions, one per child, and snaps to entries
 * of that list. Awake must find the scroll view and the content before FillChildrenPos can run.
 * The drag handlers then look up the nearest entry and keep it in _targetPos and
 * _curCenterChildIndex, which GlideToTarget and SetCellScale act on, so both fields are set before
 * a glide starts. CenterOn joins the same path with an index given by the caller instead of a
 * measured one.
 */
#include "cubegame/effects/CenterOnChild.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

namespace cubegame {

// Each early return leaves the references it did not reach empty. The drag handlers and CenterOn
// test them, so a component without a scroll view or content logs an error once and then ignores
// its events.
void CenterOnChild::Awake() {
    engine::ScrollView* scroll = gameObject().GetComponent<engine::ScrollView>();
    if (!scroll) {
        engine::Log::Error(kNoScrollView);
        return;
    }
    _scrollView = scroll;
    engine::RectTransform* content = scroll->content.get();
    if (!content) {
        engine::Log::Error("ScrollRect content is null");
        return;
    }
    _content = engine::Ref<engine::SceneObject>(content->gameObject());
    _content_recttsf = content;
    if (!content->gameObject().GetComponent<engine::LayoutGroup>()) engine::Log::Error(kNoLayout);

    // Centring the first or last child can leave empty space at the view's edge, so the content
    // must be free to move past its own ends.
    scroll->movementType = engine::ScrollView::MovementType::Unrestricted;
    FillChildrenPos();

    content->transform().SetLocalPosition({kStartPosition, 0.0f, 0.0f});
    if (Dir == ScrollDir::Horizontal || Dir == ScrollDir::Vertical) {
        // Only the scales are started here. This component leaves the content at its start
        // position, not yet centred on the child found, until a drag ends or CenterOn is called.
        _targetPos = FindClosestChildPos(ContentPos(), _curCenterChildIndex);
        SetCellScale();
    }
}

// Positions fall from child to child when horizontal, since the content moves left to show later
// ones, and rise when vertical, since it moves up. FindClosestChildPos relies on that steady
// direction, which holds as long as a negative spacing does not outweigh the sizes. The content
// must be set before the call. A layout that does not fit Dir leaves the list empty, and CenterOn
// then refuses every index.
void CenterOnChild::FillChildrenPos() {
    _childrenPos.clear();
    const engine::SceneObject& content = *_content;
    const auto* layout = content.GetComponent<engine::LayoutGroup>();
    const engine::RectTransform* view = gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 viewSize = view ? view->size() : glm::vec2(0.0f);
    const int count = static_cast<int>(content.transform().childCount());
    const auto* horizontal = dynamic_cast<const engine::HorizontalLayout*>(layout);
    const auto* vertical = dynamic_cast<const engine::VerticalLayout*>(layout);
    const auto* grid = dynamic_cast<const engine::GridLayout*>(layout);

    if (Dir == ScrollDir::Horizontal) {
        if (horizontal) {
            for (int i = 0; i < count; ++i) {
                const float w = GetChildItemWidth(i);
                // In a view 600 wide, with children 200 wide and a spacing of 20, the first is
                // centred at 300 - 100 = 200 and the second at 200 - (20 + 100 + 100) = -20.
                _childrenPos.push_back(i == 0 ? viewSize.x / 2.0f - w / 2.0f
                                              : _childrenPos.back() -
                                                    (horizontal->spacing + w / 2.0f +
                                                     GetChildItemWidth(i - 1) / 2.0f));
            }
        } else if (grid) {
            const float c = grid->cellSize.x;
            // Every child counts as one cell further along, so these positions hold for a grid
            // laid out in a single row.
            for (int i = 0; i < count; ++i)
                _childrenPos.push_back(i == 0 ? viewSize.x / 2.0f - c / 2.0f
                                              : _childrenPos.back() - (c + grid->spacing.x));
        } else {
            engine::Log::Error(kHorizontalMismatch);
        }
    } else {
        if (vertical) {
            for (int i = 0; i < count; ++i) {
                const float h = GetChildItemHeight(i);
                // The signs are the reverse of the horizontal case: in a view 400 high, with
                // children 100 high and a spacing of 10, the first is at 50 - 200 = -150 and the
                // second at -150 + 110 = -40.
                _childrenPos.push_back(
                    i == 0 ? h / 2.0f - viewSize.y / 2.0f
                           : _childrenPos.back() +
                                 (vertical->spacing + h / 2.0f + GetChildItemHeight(i - 1) / 2.0f));
            }
        } else if (grid) {
            const float c = grid->cellSize.y;
            for (int i = 0; i < count; ++i)
                _childrenPos.push_back(i == 0 ? c / 2.0f - viewSize.y / 2.0f
                                              : _childrenPos.back() + (c + grid->spacing.y));
        } else {
            engine::Log::Error(kVerticalMismatch);
        }
    }
}

float CenterOnChild::ContentPos() const {
    const engine::SceneObject* content = _content.get();
    if (!content) return 0.0f;
    const glm::vec3& p = content->transform().localPosition();
    return Dir == ScrollDir::Horizontal ? p.x : p.y;
}

engine::SceneObject* CenterOnChild::CurCenterChildItem() const {
    const engine::SceneObject* content = _content.get();
    if (!content) return nullptr;
    const auto& children = content->transform().children();
    // The index is checked against the children present now, which may be fewer than when the
    // positions were worked out.
    if (_curCenterChildIndex < 0 || _curCenterChildIndex >= static_cast<int>(children.size()))
        return nullptr;
    return &children[static_cast<std::size_t>(_curCenterChildIndex)]->gameObject();
}

float CenterOnChild::FindClosestChildPos(float currentPos, int& curCenterChildIndex) const {
    int index = -1;
    float result = 0.0f;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < _childrenPos.size(); ++i) {
        const float d = std::fabs(_childrenPos[i] - currentPos);
        // With positions 200, -20 and -240 and the content at -50, the distances are 250, 30 and
        // 190: the third ends the walk, leaving index 1 and -20. The negated test also stops on a
        // distance that is not a number.
        if (!(d < best)) break;
        best = d;
        index = static_cast<int>(i);
        result = _childrenPos[i];
    }
    // Written even when nothing was found. An index of -1 makes CurCenterChildItem return null and
    // SetCellScale send every child to UnCenterScale.
    curCenterChildIndex = index;
    return result;
}

void CenterOnChild::SetCellScale() {
    const engine::SceneObject* content = _content.get();
    if (!content) return;
    auto& tweens = engine::Tweens::Install(world());
    const auto& children = content->transform().children();
    // Tween handles are matched to children by their place in the list. Slots are added for
    // children that have appeared since the last call and are not given back when children go.
    if (_cellTweens.size() < children.size()) _cellTweens.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float scale =
            static_cast<int>(i) == _curCenterChildIndex ? CenterScale : UnCenterScale;
        _cellTweens[i].Kill();
        _cellTweens[i] = tweens.Scale(children[i]->gameObject(), scale, kCellScaleTime);
    }
}

glm::vec2 CenterOnChild::ChildSizeDelta(int index) const {
    const engine::SceneObject* content = _content.get();
    if (!content || index < 0 || index >= static_cast<int>(content->transform().childCount()))
        return glm::vec2(0.0f);
    const auto* rect = content->transform()
                           .GetChild(static_cast<std::size_t>(index))
                           .gameObject()
                           .GetComponent<engine::RectTransform>();
    // A child without a RectTransform counts as size zero, so it still takes up its spacing in the
    // list of positions.
    return rect ? rect->sizeDelta : glm::vec2(0.0f);
}

float CenterOnChild::GetChildItemWidth(int index) const {
    return ChildSizeDelta(index).x;
}

float CenterOnChild::GetChildItemHeight(int index) const {
    return ChildSizeDelta(index).y;
}

void CenterOnChild::OnBeginDrag(const engine::PointerEventData&) {
    engine::SceneObject* content = _content.get();
    if (!_scrollView || !content) return;
    // The glide of the last release stops where it stands; the finger takes over from there.
    engine::Tweens::Install(world()).KillTarget(*content);
    // No child counts as centred from here until the next OnDrag or OnEndDrag measures again.
    _curCenterChildIndex = -1;
}

void CenterOnChild::OnDrag(const engine::PointerEventData&) {
    if (!_scrollView || !_content) return;
    if (Dir == ScrollDir::Horizontal || Dir == ScrollDir::Vertical) {
        _targetPos = FindClosestChildPos(ContentPos(), _curCenterChildIndex);
    }
    SetCellScale();
}

void CenterOnChild::OnEndDrag(const engine::PointerEventData&) {
    engine::ScrollView* scroll = _scrollView.get();
    engine::SceneObject* content = _content.get();
    if (!scroll || !content) return;
    // The scroll view's own movement has to end before the position is measured and the glide
    // begins, or both would be moving the content at once.
    scroll->StopMovement();
    _targetPos = FindClosestChildPos(ContentPos(), _curCenterChildIndex);
    GlideToTarget();
}

bool CenterOnChild::CenterOn(int index) {
    engine::ScrollView* scroll = _scrollView.get();
    // The range is that of the positions worked out in Awake, so a child added later is refused
    // here although SetCellScale does scale it.
    if (!scroll || !_content || index < 0 || index >= static_cast<int>(_childrenPos.size()))
        return false;
    scroll->StopMovement();
    // A glide under way gives way to this one.
    engine::Tweens::Install(world()).KillTarget(*_content);
    _curCenterChildIndex = index;
    _targetPos = _childrenPos[static_cast<std::size_t>(index)];
    GlideToTarget();
    return true;
}

void CenterOnChild::GlideToTarget() {
    engine::SceneObject* content = _content.get();
    if (!content) return;
    const engine::Axis axis = Dir == ScrollDir::Horizontal ? engine::Axis::X : engine::Axis::Y;
    engine::Tweens::Install(world()).LocalMoveAxis(*content, axis, _targetPos, ToCenterTime);
    SetCellScale();
}

void CenterOnChild::Describe(nlohmann::ordered_json& state) const {
    state["centerIndex"] = _curCenterChildIndex;
    state["targetPos"] = _targetPos;
    state["childrenPos"] = _childrenPos;
}

}  // namespace cubegame
