#pragma once
// AndroidSDKCore: the outgoing bridge to the phone's native part. Each operation that has a native
// side takes the running activity and invokes the named method on it:
//   ShareGame()     "shareGame"     AppUrl
//   Vibrator(ms)    "startVibrator" ms, a 32-bit integer
//   ComposeEmail()  "composeEmail"  the contact address, then "Email from the " + product name
//   JudgePad()      "isPad"         nothing; the answer comes back by name to SystemCallback.IsPad
// The rest return at once and do nothing on Android. No call reports anything back to the game.
#include <string>
#include <string_view>

namespace platform {

class AndroidSDKCore {
public:
    static constexpr std::string_view kShareGame = "shareGame";
    static constexpr std::string_view kStartVibrator = "startVibrator";
    static constexpr std::string_view kComposeEmail = "composeEmail";
    static constexpr std::string_view kIsPad = "isPad";
    static constexpr std::string_view kEmailSubjectStart = "Email from the ";

    // The game's page in the Android app store, which sharing passes on (configuration).
    static const std::string& AppUrl();
    // "Email from the " followed by the product's name.
    static std::string EmailSubject();

    static void ShareGame();
    static void Vibrator(int milliseconds);
    static void ComposeEmail();
    static void JudgePad();

    // Nothing on Android.
    static void OnCopy(const std::string& str);
    static void ShowMessage(const std::string& title, const std::string& message,
                            const std::string& ok);
    static std::string GetUUID();
    static std::string GetDeviceModel();
    static std::string GetSystemVersion();
    static std::string GetBundleIdentifier();
    static std::string GetBundleShortVersion();
    static std::string GetIDFV();
    static std::string GetIDFA();
    static void CommentGame();
};

}  // namespace platform
