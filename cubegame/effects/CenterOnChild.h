#pragma once
// CenterOnChild: makes a scroll view a carousel. When a drag ends the content glides so that the
// child nearest the view's centre stands exactly in it, and the centred child is shown larger than
// the others. It sits beside the scroll view and hears the same drag events (the scroll view moves
// the content, this component only reads where it went), so there is one drag path.
//
// A child can also be brought to the centre on purpose (a tap on a card at the side): the content
// glides to it as after a release.
//
// The content position at which each child is centred is worked out once, at creation, from the
// view's size, the children's sizes and the content's layout. The content is anchored at the
// view's left edge (horizontal) or top edge (vertical), with its pivot there, so that its local
// position is the offset the positions are measured in.
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "cubegame/effects/ScrollDir.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
class ScrollView;
class SceneObject;
}  // namespace engine

namespace cubegame {

class CenterOnChild : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr float kCellScaleTime = 0.2f;
    static constexpr float kStartPosition = 100.0f;

    static constexpr const char* kNoScrollView = "ScrollRect is null";
    static constexpr const char* kNoLayout = "LayoutGroup component is null";
    static constexpr const char* kHorizontalMismatch =
        "Horizontal ScrollView is using VerticalLayoutGroup";
    static constexpr const char* kVerticalMismatch =
        "Vertical ScrollView is using HorizontalLayoutGroup";

    explicit CenterOnChild(ScrollDir dir = ScrollDir::Horizontal) : Dir(dir) {}

    ScrollDir Dir;
    float ToCenterTime = 0.5f;
    float CenterScale = 1.0f;
    float UnCenterScale = 0.9f;

    // The centred child's object; none without content or while no child is centred.
    engine::SceneObject* CurCenterChildItem() const;
    int GetCenterChildIndex() const { return _curCenterChildIndex; }
    // The content position of the last snap.
    float targetPos() const { return _targetPos; }
    const std::vector<float>& childrenPos() const { return _childrenPos; }

    void Awake() override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void Describe(nlohmann::ordered_json& state) const override;

    // Glides the content so that child index stands in the centre, in ToCenterTime, and scales the
    // children for it; false (nothing moves) for an index that has no position.
    bool CenterOn(int index);

    // The nearest child position to currentPos, walking from the first child while the distance
    // keeps falling (so on a tie the earlier child wins); its index, or -1 when there is none.
    float FindClosestChildPos(float currentPos, int& curCenterChildIndex) const;
    // Each child of the content toward CenterScale (the centred one) or UnCenterScale.
    void SetCellScale();
    float GetChildItemWidth(int index) const;
    float GetChildItemHeight(int index) const;

private:
    void FillChildrenPos();
    // The content's glide to _targetPos, and the children's scales for _curCenterChildIndex.
    void GlideToTarget();
    // The content's local x (horizontal) or y (vertical).
    float ContentPos() const;
    glm::vec2 ChildSizeDelta(int index) const;

    engine::Ref<engine::ScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::RectTransform> _content_recttsf;  // named as the game's interface spells it
    std::vector<float> _childrenPos;
    float _targetPos = 0.0f;
    int _curCenterChildIndex = -1;
    // The scale tween last started on each child: a newer one replaces it instead of piling up.
    std::vector<engine::Tween> _cellTweens;
};

}  // namespace cubegame
