#pragma once
// A script of input for a headless (or windowed) run: one command per line, '#' starts a comment,
// times are game time. The whole script is checked before the run starts, so a typo on line 40
// never surfaces after a minute of play.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind {
        Wait,        // wait S
        Frames,      // frames N
        Press,       // press X Y
        Move,        // move X Y
        Release,     // release X Y
        Swipe,       // swipe X1 Y1 X2 Y2 S
        Key,         // key NAME
        Focus,       // focus lost|gained
        Load,        // load SCENE
        Dump,        // dump FILE
        Screenshot,  // screenshot FILE
        Click,       // click PATH
        Toggle,      // toggle PATH on|off
        Ad,          // ad close | ad fill KIND on|off | ad fail-show on|off | ad show KIND
        Native,      // native OBJECT METHOD TEXT
    };
    Kind kind;
    int line = 0;
    std::vector<double> numbers;
    std::string text;  // key name, scene, file, object path or name, focus or ad action
    std::string arg;   // the advertisement kind of "ad fill" and "ad show", the method of "native"
    std::string message;  // the text argument of "native"
    bool flag = false;    // focus gained, toggle on, ad fill / fail-show on
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is rejected
    bool ok() const { return error.empty(); }
};

// Which optional commands this build can carry out, and which scenes exist; a command or scene
// outside them is rejected like a malformed line.
struct ScriptAbilities {
    bool click = false;
    bool screenshot = false;
    bool ads = false;
    std::function<bool(const std::string&)> sceneExists;
};

ScriptParse ParseScript(const std::string& text, const ScriptAbilities& abilities);

}  // namespace app
