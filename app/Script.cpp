/*
 * Turns script text into ScriptCommand records in one pass over its lines, stopping at the first
 * line that does not fit. A table gives each command word its kind, argument counts and usage
 * text; ParseScript splits a line into words, checks their number, converts the numeric ones and
 * then applies the rules of that kind. ScriptPlayer depends on these checks, since it indexes the
 * numbers and dereferences the key lookup without testing them again.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Excerpt.h"
#include "engine/input/Key.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// The number of words a line must have follows from numbers and takesText. Messages put usage
// between single quotes, which is why the text for ad closes and reopens them between its forms.
struct Shape {
    Kind kind;
    int numbers;     // how many numeric arguments
    bool takesText;  // one word of text (after the numbers)
    const char* usage;
};

// Built on the first call and shared afterwards. The lookup is by exact text, so "Wait" is not a
// command while "wait" is.
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"wait", {Kind::Wait, 1, false, "wait SECONDS"}},
        {"frames", {Kind::Frames, 1, false, "frames N"}},
        {"press", {Kind::Press, 2, false, "press X Y"}},
        {"move", {Kind::Move, 2, false, "move X Y"}},
        {"release", {Kind::Release, 2, false, "release X Y"}},
        {"swipe", {Kind::Swipe, 5, false, "swipe X1 Y1 X2 Y2 SECONDS"}},
        {"key", {Kind::Key, 0, true, "key NAME"}},
        {"focus", {Kind::Focus, 0, true, "focus lost|gained"}},
        {"load", {Kind::Load, 0, true, "load SCENE"}},
        {"dump", {Kind::Dump, 0, true, "dump FILE"}},
        {"screenshot", {Kind::Screenshot, 0, true, "screenshot FILE"}},
        {"click", {Kind::Click, 0, true, "click PATH"}},
        {"toggle", {Kind::Toggle, 0, true, "toggle PATH on|off"}},
        {"ad",
         {Kind::Ad, 0, true,
          "ad close', 'ad fill banner|interstitial|rewarded on|off', 'ad fail-show on|off' or "
          "'ad show banner|interstitial|rewarded"}},
        {"native", {Kind::Native, 0, true, "native OBJECT METHOD TEXT"}},
    };
    return shapes;
}

// What follows the first `words` words of a line, without the blanks around it; a text in double
// quotes is taken as written between them, so that it may be empty or begin or end with blanks.
std::string TextAfterWords(const std::string& line, int words) {
    // These are the characters that stream extraction skips in the classic locale, so words
    // counted here match the words ParseScript splits.
    const char* blanks = " \t\r\n\v\f";
    std::size_t pos = 0;
    // Each pass skips blanks and then one word, leaving pos just behind it. For "native Obj Call
    // hi there " and three words, pos stops after Call and the result is "hi there". A line that
    // ends with the last skipped word gives an empty text.
    for (int i = 0; i < words; ++i) {
        pos = line.find_first_not_of(blanks, pos);
        pos = pos == std::string::npos ? pos : line.find_first_of(blanks, pos);
        if (pos == std::string::npos) return {};
    }
    const std::size_t first = line.find_first_not_of(blanks, pos);
    if (first == std::string::npos) return {};
    std::string text = line.substr(first, line.find_last_not_of(blanks) + 1 - first);
    // The size test keeps a lone quote from counting as both the opening and the closing one. Only
    // the outer pair is removed; quotes further in stay as written.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// The whole word must be consumed, so "12px" fails although 12 was read, and a leading plus sign
// is refused. from_chars also accepts "inf" and "nan", which the isfinite test turns away. Parsing
// does not depend on the locale.
bool ToNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Far past any run (thirty million years of frames) and any screen, yet every value up to it
// converts exactly to a frame count and to a float coordinate.
constexpr double kMaxScriptNumber = 1e15;

}  // namespace

// A text with nothing but blank lines and comments is accepted and gives an empty command list.
ScriptParse ParseScript(const std::string& text, const ScriptAbilities& abilities) {
    ScriptParse result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Drops the commands gathered so far, so a rejected script never comes back half filled.
    // lineNo starts at 1 and counts blank and comment lines too, so it matches what an editor
    // shows.
    auto reject = [&](const std::string& why) {
        result.commands.clear();
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut is made before any quotes are looked at, so a '#' inside a quoted native text
        // also ends the line.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;
        const auto it = Shapes().find(w[0]);
        if (it == Shapes().end()) return reject("unknown command " + engine::QuotedExcerpt(w[0]));
        const Shape& shape = it->second;
        // The command word itself counts: swipe needs 1 + 5 = 6 words, and toggle needs 1 + 1 + 1
        // = 3, its on|off being the extra one.
        const std::size_t expected = 1 + static_cast<std::size_t>(shape.numbers) +
                                     (shape.takesText ? 1 : 0) +
                                     (shape.kind == Kind::Toggle ? 1 : 0);
        // An advertisement command's length depends on its action, a native call's text may hold
        // blanks; both are checked below.
        if (w.size() != expected && !(shape.kind == Kind::Ad && w.size() > 1) &&
            !(shape.kind == Kind::Native && w.size() >= 4))
            return reject("expected '" + std::string(shape.usage) + "'");
        ScriptCommand cmd{shape.kind, lineNo, {}, "", "", "", false};
        for (int i = 0; i < shape.numbers; ++i) {
            double v = 0;
            const std::string& word = w[static_cast<std::size_t>(1 + i)];
            if (!ToNumber(word, v))
                return reject(engine::QuotedExcerpt(word) + " is not a number in '" + shape.usage +
                              "'");
            // The limit applies to the magnitude, because coordinates may be negative. Commands
            // that need a number of zero or more check the sign below.
            if (std::fabs(v) > kMaxScriptNumber)
                return reject(engine::QuotedExcerpt(word) + " is out of range in '" + shape.usage +
                              "' (at most 1e15)");
            cmd.numbers.push_back(v);
        }
        // For commands without numbers this is w[1]: the path of a toggle, the action of an ad or
        // the object of a native call.
        if (shape.takesText) cmd.text = w[static_cast<std::size_t>(1 + shape.numbers)];
        switch (cmd.kind) {
            case Kind::Wait:
                if (cmd.numbers[0] < 0) return reject("wait needs seconds >= 0");
                break;
            case Kind::Frames:
                // The test is on the value, not the spelling: "2.0" and "1e3" pass, "2.5" does
                // not.
                if (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]))
                    return reject("frames needs a whole number >= 0");
                break;
            case Kind::Swipe:
                // Zero is allowed: the player then lifts the pointer at the target on its next
                // step, with no moves between.
                if (cmd.numbers[4] < 0) return reject("swipe needs seconds >= 0");
                break;
            case Kind::Key:
                // The player dereferences the result of the same lookup, so an unknown name must
                // not get past this point.
                if (!engine::KeyFromName(cmd.text))
                    return reject("unknown key " + engine::QuotedExcerpt(cmd.text));
                break;
            case Kind::Focus:
                if (cmd.text != "lost" && cmd.text != "gained")
                    return reject("expected 'focus lost' or 'focus gained'");
                cmd.flag = cmd.text == "gained";
                break;
            case Kind::Load:
                // Without a sceneExists function any scene name is accepted.
                if (abilities.sceneExists && !abilities.sceneExists(cmd.text))
                    return reject("no scene named " + engine::QuotedExcerpt(cmd.text));
                break;
            case Kind::Screenshot:
                if (!abilities.screenshot)
                    return reject("screenshot is not available in this build");
                break;
            case Kind::Click:
                if (!abilities.click) return reject("click is not available in this build");
                break;
            case Kind::Toggle:
                // Toggle has no ability of its own and depends on the one for click.
                if (!abilities.click) return reject("toggle is not available in this build");
                if (w[2] != "on" && w[2] != "off") return reject("expected 'toggle PATH on|off'");
                cmd.text = w[1];
                cmd.flag = w[2] == "on";
                break;
            case Kind::Ad: {
                if (!abilities.ads) return reject("ad is not available in this build");
                // Sets the flag as a side effect while checking the word. A wrong word leaves the
                // flag false, but the line is then rejected anyway.
                const auto onOff = [&](const std::string& word) {
                    cmd.flag = word == "on";
                    return word == "on" || word == "off";
                };
                const auto isKind = [](const std::string& word) {
                    return word == "banner" || word == "interstitial" || word == "rewarded";
                };
                // Stays false for an unknown action. In each branch the word count is tested
                // first, so w[2] and w[3] are read only when they exist: "ad fill banner on" has
                // four words, "ad show banner" three.
                bool fits = false;
                if (cmd.text == "close") {
                    fits = w.size() == 2;
                } else if (cmd.text == "fill") {
                    fits = w.size() == 4 && isKind(w[2]) && onOff(w[3]);
                    if (fits) cmd.arg = w[2];
                } else if (cmd.text == "fail-show") {
                    fits = w.size() == 3 && onOff(w[2]);
                } else if (cmd.text == "show") {
                    fits = w.size() == 3 && isKind(w[2]);
                    if (fits) cmd.arg = w[2];
                }
                if (!fits) return reject("expected '" + std::string(shape.usage) + "'");
                break;
            }
            case Kind::Native:
                // Written "" for an empty text.
                if (w.size() < 4) return reject("expected 'native OBJECT METHOD TEXT'");
                cmd.arg = w[2];
                // Taken from the line instead of from w, so that runs of blanks inside the text
                // survive.
                cmd.message = TextAfterWords(raw, 3);
                break;
            default:
                break;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace app
