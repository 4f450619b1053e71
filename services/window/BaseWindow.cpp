/*
 * Plays the opening and closing of a window as tween sequences on its body. Show and Hide set the
 * two flags before building a sequence, and its completion callback clears the running state. The
 * latest sequence is kept in a member so that Show can kill a closing halfway.
 */
#include "services/window/BaseWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace services {

// Callers leave on null before they touch the flags; otherwise a window without a body would count
// as animating for good.
engine::SceneObject* BaseWindow::Body() {
    engine::SceneObject* body = gameObject().Find(kBodyName);
    if (body == nullptr) {
        engine::Log::Error("Window " + gameObject().Path() + " has no child \"" + kBodyName +
                           "\" and cannot animate");
    }
    return body;
}

void BaseWindow::Show() {
    if (isAniming) {
        if (!_closing) return;
        // Reopened before the closing ended: that closing (and any destruction it would end
        // with) gives way to the opening.
        _animation.Kill();
        // A killed closing no longer reaches the callback that would clear this.
        isAniming = false;
    }
    engine::SceneObject* body = Body();
    if (body == nullptr) return;
    isAniming = true;
    _closing = false;
    // The opening starts from zero even when it takes over a closing that had shrunk the body only
    // partly.
    body->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens& tweens = engine::Tweens::Install(world());
    // The window may be destroyed within the 0.4 s of the animation, so the callback checks a
    // handle.
    engine::Ref<BaseWindow> self(this);
    _animation = tweens.CreateSequence()
                     .Append(tweens.Scale(*body, 1.1f, kStepSeconds))
                     .Append(tweens.Scale(*body, 1.0f, kStepSeconds))
                     .OnComplete([self] {
                         if (self) self->isAniming = false;
                     });
}

void BaseWindow::Hide(bool isDestory) {
    if (isAniming) return;
    engine::SceneObject* body = Body();
    if (body == nullptr) return;
    isAniming = true;
    _closing = true;
    engine::Tweens& tweens = engine::Tweens::Install(world());
    engine::Ref<BaseWindow> self(this);
    _animation = tweens.CreateSequence()
                     .Append(tweens.Scale(*body, 1.1f, kStepSeconds))
                     .Append(tweens.Scale(*body, 0.0f, kStepSeconds))
                     .OnComplete([self, isDestory] {
                         if (!self) return;
                         self->isAniming = false;
                         self->_closing = false;
                         if (isDestory) self->world().Destroy(self->gameObject());
                     });
}

}  // namespace services
