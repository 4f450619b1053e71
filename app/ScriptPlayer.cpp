/*
 * Steps through the commands with state kept between frames. BeforeFrame first settles what an
 * earlier command left pending, a key release, a swipe or a wait, and only then takes new
 * commands. It runs them in a loop until one claims the frame or starts a wait, so a dump can
 * share a step with the command after it. The first failure is kept in _error, and later calls
 * return Failed.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ObjectMessenger.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

using Kind = ScriptCommand::Kind;

// World and input are held as plain pointers, so both must outlive the player.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, engine::World& world,
                           engine::Input& input, Hooks hooks)
    : _commands(std::move(commands)), _world(&world), _input(&input), _hooks(std::move(hooks)) {}

// Execute ignores the returned status; a non-empty _error is what tells BeforeFrame that a command
// failed.
ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& cmd, const std::string& why) {
    _error = "script line " + std::to_string(cmd.line) + ": " + why;
    engine::Log::Error(_error);
    return Status::Failed;
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame() {
    if (!_error.empty()) return Status::Failed;
    const engine::Time& time = _world->time();
    // A key goes down before one frame and up before the next. Returning here gives the release a
    // frame of its own before another command runs.
    if (_keyToRelease != engine::Key::None) {
        _input->QueueKey(_keyToRelease, false);
        _keyToRelease = engine::Key::None;
        return Status::Running;
    }
    if (_swipe.active) {
        // A swipe of 0.5 s begun at time 2.0 has t = 0.5 at time 2.25, so the pointer is halfway.
        // A swipe of zero seconds counts as complete, which also avoids dividing by zero.
        const double t = _swipe.seconds <= 0.0 ? 1.0 : (time.time - _swipe.start) / _swipe.seconds;
        // The small slack keeps rounding in the summed time from costing an extra frame. The
        // pointer is lifted exactly at the target, not at an interpolated point.
        if (t >= 1.0 - 1e-9) {
            _input->QueuePointerUp(_swipe.to);
            _swipe.active = false;
        } else {
            _input->QueuePointerMove(_swipe.from +
                                     (_swipe.to - _swipe.from) * static_cast<float>(t));
        }
        return Status::Running;
    }
    // A negative value means that no wait is pending. Once the wait is over, control falls
    // through, so the next command runs in this same call.
    if (_resumeAt >= 0.0) {
        if (time.time + 1e-6 < _resumeAt) return Status::Running;
        _resumeAt = -1.0;
    }
    // "frames 3" started at frame count 10 resumes when the count reaches 13.
    if (_resumeFrame >= 0) {
        if (time.frameCount < _resumeFrame) return Status::Running;
        _resumeFrame = -1;
    }
    while (_next < _commands.size()) {
        // The index moves on before the command runs, so a command is executed once whatever its
        // outcome.
        const ScriptCommand& cmd = _commands[_next++];
        if (!_error.empty()) return Status::Failed;
        if (Execute(cmd)) return _error.empty() ? Status::Running : Status::Failed;
        if (!_error.empty()) return Status::Failed;
        // "wait 0" and "frames 0" set neither field, so the loop goes straight on to the next
        // command.
        if (_resumeAt >= 0.0 || _resumeFrame >= 0) return Status::Running;
    }
    // Reached only when no command claimed this frame. A script ending in "press" returns Running
    // first, so the press still gets its frame.
    return Status::Finished;
}

bool ScriptPlayer::Execute(const ScriptCommand& cmd) {
    const engine::Time& time = _world->time();
    const auto point = [&](std::size_t i) {
        return glm::vec2(static_cast<float>(cmd.numbers[i]),
                         static_cast<float>(cmd.numbers[i + 1]));
    };
    // A hook that was not supplied counts as a failure of the script line, not as something to
    // skip.
    auto runHook = [&](const auto& hook, const char* what, auto&&... args) {
        if (!hook) {
            Fail(cmd, std::string(what) + " is not available in this run");
            return;
        }
        if (std::string err = hook(args...); !err.empty()) Fail(cmd, err);
    };
    switch (cmd.kind) {
        case Kind::Wait:
            if (cmd.numbers[0] > 0) _resumeAt = time.time + cmd.numbers[0];
            return false;
        case Kind::Frames:
            if (cmd.numbers[0] > 0)
                _resumeFrame = time.frameCount + static_cast<long long>(cmd.numbers[0]);
            return false;
        case Kind::Press:
            _input->QueuePointerDown(point(0));
            return true;
        case Kind::Move:
            _input->QueuePointerMove(point(0));
            return true;
        case Kind::Release:
            _input->QueuePointerUp(point(0));
            return true;
        case Kind::Swipe:
            _swipe.active = true;
            _swipe.from = point(0);
            _swipe.to = point(2);
            _swipe.start = time.time;
            _swipe.seconds = cmd.numbers[4];
            // Only the press is queued now; moves begin with the next call, after a frame has seen
            // the pointer down.
            _input->QueuePointerDown(_swipe.from);
            return true;
        case Kind::Key: {
            const auto key = engine::KeyFromName(cmd.text);
            _input->QueueKey(*key, true);
            _keyToRelease = *key;
            return true;
        }
        case Kind::Focus:
            _world->SendApplicationFocus(cmd.flag);
            return true;
        case Kind::Load:
            // The scene changes at the end of the frame: the next command waits for it, so that it
            // acts on the scene it follows, and a load at the end of a script still happens.
            _world->LoadScene(cmd.text);
            return true;
        case Kind::Dump:
            runHook(_hooks.dump, "dump", cmd.text);
            // Takes no frame, so the dump shows the state that the last finished frame left.
            return false;
        case Kind::Screenshot:
            runHook(_hooks.screenshot, "screenshot", cmd.text);
            return false;
        case Kind::Click:
            runHook(_hooks.click, "click", cmd.text);
            return true;
        case Kind::Toggle:
            runHook(_hooks.toggle, "toggle", cmd.text, cmd.flag);
            return true;
        case Kind::Ad:
            runHook(_hooks.ad, "ad", cmd);
            return true;
        case Kind::Native:
            // Queued as the phone's native part queues it: it runs in the frame that follows.
            engine::ObjectMessenger(*_world).Send(cmd.text, cmd.arg, cmd.message);
            return true;
    }
    return false;
}

}  // namespace app
