// GlRenderer's UI pass: every root canvas in drawing order, each object's graphics before its
// children's, in the window's pixels (origin at the bottom-left, as the pointer's).
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/TextFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine::desktop {

namespace {

// The rect is rounded outward to whole pixels, so a pixel it covers only in part stays inside: x
// from 10.4 to 20.2 becomes 10 with width 11. A clip of negative width sets no bounds, and the
// rect alone is then taken.
ClipRect Intersect(const ClipRect& clip, const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    int x1 = static_cast<int>(std::ceil(r.max().x)), y1 = static_cast<int>(std::ceil(r.max().y));
    if (clip.width >= 0) {
        x0 = std::max(x0, clip.x);
        y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.width);
        y1 = std::min(y1, clip.y + clip.height);
    }
    // Areas that don't meet give a width or height of 0, never a negative one, which would read as
    // no clip at all: 0 to 100 against 150 to 200 leaves -50, held at 0, and PaintUiObject stops
    // there.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RectQuad(QuadBatch& batch, std::uint32_t texture, const Rect& r, const glm::vec4& color) {
    batch.Quad(texture, {r.min.x, r.max().y, 0}, {r.max().x, r.max().y, 0}, {r.max().x, r.min.y, 0},
               {r.min.x, r.min.y, 0}, color);
}

// An image turned in 3D about its pivot (a tumbling ribbon, a tilted piece of a picture), seen
// straight on: its corners turned and flattened onto the screen.
void TurnedQuad(QuadBatch& batch, std::uint32_t texture, const Rect& r, const glm::vec2& pivot,
                const glm::quat& turn, const glm::vec4& color) {
    // The depth after the turn is dropped, so there is no perspective: a corner 100 pixels right
    // of the pivot, turned 60 degrees about the vertical axis, lands 50 pixels from it.
    const auto corner = [&](float x, float y) {
        const glm::vec3 p = turn * glm::vec3(x - pivot.x, y - pivot.y, 0.0f);
        return glm::vec3(pivot.x + p.x, pivot.y + p.y, 0.0f);
    };
    batch.Quad(texture, corner(r.min.x, r.max().y), corner(r.max().x, r.max().y),
               corner(r.max().x, r.min.y), corner(r.min.x, r.min.y), color);
}

// w is the cosine of half the angle, so turns under about half a degree count as none. The sign is
// ignored because q and -q are the same rotation.
bool Turned(const glm::quat& q) {
    return std::abs(q.w) < 0.99999f;
}

}  // namespace

void GlRenderer::DrawCanvases(World& world, glm::ivec2 pixels) {
    UiSystem* ui = world.FindService<UiSystem>();
    if (!ui) return;
    // With no depth test, what is painted later covers what came before, so the order of the walk
    // is the order on screen.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _batch.Begin();
    for (const Ref<Canvas>& ref : ui->canvases()) {
        Canvas* canvas = ref.get();
        // A nested canvas is reached through its root's children; starting from it here as well
        // would paint it twice.
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        PaintUiObject(canvas->gameObject(), canvas->canvasSpace(), ClipRect{});
    }
    _stats.drawCalls += static_cast<int>(_batch.drawCalls());
    _batch.Flush(glm::ortho(0.0f, static_cast<float>(pixels.x), 0.0f, static_cast<float>(pixels.y),
                            -1.0f, 1.0f));
}

// The clip is passed by value: a mask narrows it for its own subtree, while siblings keep the
// parent's.
void GlRenderer::PaintUiObject(SceneObject& object, const UiSpace& space, ClipRect clip) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    if (clip.width == 0 || clip.height == 0) return;
    const Rect screen = space.screenRect();
    // Set anew for each object, as an earlier sibling's subtree may have left a narrower clip in
    // the batch.
    _batch.SetClip(clip);
    for (const auto& component : object.components()) {
        if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            if (image->color.a <= 0.0f) continue;
            const std::uint32_t texture = _sprites->Get(image->sprite).texture;
            if (const glm::quat turn = object.transform().rotation(); Turned(turn)) {
                TurnedQuad(_batch, texture, screen, space.origin, turn, image->color);
            } else {
                RectQuad(_batch, texture, screen, image->color);
            }
            ++_stats.quads;
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            if (text->text.empty() || text->color.a <= 0.0f) continue;
            const float unitsToPixels = std::abs(space.scale.y);
            const float ax = AlignmentFraction(text->alignment, 0);
            const float ay = AlignmentFraction(text->alignment, 1);
            TextEntry& entry = _textCache.Get(text->text, TextBoxFor(*text, space), ax);
            glm::vec2 size(entry.image.width, entry.image.height);
            // Text that fits at no size allowed is squeezed into its box rather than spill over
            // its neighbours.
            float squeeze = 1.0f;
            // The smaller ratio wins and scales both sides, keeping the letters' proportions: 300
            // by 60 in a box of 200 by 30 is halved to 150 by 30. A side of zero length is passed
            // over, as it would shrink the text to nothing.
            if (size.x > screen.width() && screen.width() > 0.0f)
                squeeze = std::min(squeeze, screen.width() / size.x);
            if (size.y > screen.height() && screen.height() > 0.0f)
                squeeze = std::min(squeeze, screen.height() / size.y);
            size *= squeeze;
            // ay counts from the top while y grows upward: text 20 high in a box from 0 to 100
            // starts at 80 for ay 0, at 40 for 0.5 and at 0 for 1.
            glm::vec2 min(screen.min.x + (screen.width() - size.x) * ax,
                          screen.max().y - (screen.height() - size.y) * ay - size.y);
            // On whole pixels, text that isn't squeezed keeps its texels in line with the
            // screen's.
            min = glm::round(min);
            const std::uint32_t tex = TextureOf(entry);
            // One shifted copy, painted first so that the text covers it; its alpha is multiplied
            // by the text's so that both fade together.
            if (text->outline) {
                const glm::vec2 d = text->outline->distance * unitsToPixels;
                RectQuad(_batch, tex, {min + d, size},
                         text->outline->color * glm::vec4(1, 1, 1, text->color.a));
            }
            RectQuad(_batch, tex, {min, size}, text->color);
            ++_stats.quads;
        }
    }
    // Narrowed only after the object's own graphics are queued, so a mask cuts its descendants but
    // not the image or text beside it.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        clip = Intersect(clip, screen);
    for (Transform* child : object.transform().children())
        PaintUiObject(child->gameObject(), ChildSpace(space, child->gameObject()), clip);
}

}  // namespace engine::desktop
