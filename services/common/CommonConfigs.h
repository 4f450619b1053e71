#pragma once
// CommonConfigs: the advertisement, analytics and contact identifiers. Fixed values are compiled
// in; the account-specific ones are configuration, read from the text resource
// "Configs/CommonConfigs" and then from "CommonConfigs.json" in the data folder, whose members
// override the shipped ones. A value of the wrong form is logged and the earlier one kept, so a
// typo in an identifier is seen at start rather than as an advertisement that never loads.
// The backend's addresses, the game's store page and the HTTP time-out are configuration too.
#include <filesystem>
#include <string>
#include <string_view>

namespace services {

class CommonConfigs {
public:
    static constexpr std::string_view kResource = "Configs/CommonConfigs";
    static constexpr std::string_view kFileName = "CommonConfigs.json";

    // The rewarded units' names (RewardViedio) are kept as the game's interface spells them.
    static constexpr std::string_view Admob_IOS_AppId = "";
    static const std::string& Admob_Android_AppId();  // account ~ ten digits
    static constexpr std::string_view Admob_IOS_RewardViedio = "";
    static const std::string& Admob_Android_RewardViedio();  // account / ten digits
    static constexpr std::string_view Admob_IOS_Interstitial = "";
    static const std::string& Admob_Android_Interstitial();
    static const std::string& Admob_Android_Banner();
    static constexpr std::string_view Admob_IOS_Banner = "";
    static constexpr std::string_view Umeng_Android_ChannelId = "GOOGLE PLAY";
    static constexpr std::string_view Umeng_IOS_ChannelId = "APP STORE";
    static const std::string& Umeng_Android_Key();  // 24 lowercase hexadecimal characters
    static constexpr std::string_view Umeng_IOS_Key = "";
    static constexpr std::string_view Umeng_Statistical_Test = "0";
    static constexpr std::string_view Umeng_Statistical_Admob_Interstitial = "1";
    static constexpr std::string_view Umeng_Statistical_Admob_RewardedAd = "2";
    static constexpr std::string_view Umeng_Statistical_MiniGame_ViewAdPlay = "3";
    static constexpr std::string_view Umeng_Statistical_MiniGame_Unlock = "4";
    static constexpr std::string_view Umeng_Statistical_Tip = "5";
    static constexpr std::string_view Umeng_Statistical_ClickMiniGame = "6";
    static constexpr std::string_view Umeng_Statistical_Again = "7";
    static constexpr std::string_view Umeng_Statistical_PlayMiniGame = "8";
    static constexpr std::string_view Umeng_Statistical_AddTime = "9";
    static const std::string& EmailPath();
    static const std::string& MoreGame_Android_Url();
    static const std::string& MoreGame_IOS_Url();
    // The backend's base URL; its path is always "/api/main/report/".
    static const std::string& Backend_Address();
    // The page the connectivity probe fetches.
    static const std::string& Backend_ProbeUrl();
    // The game's page in the Android app store, which sharing the game passes on.
    static const std::string& AppUrl();
    // How long one HTTP request may take, in seconds (a number from 0 to 600, 0 excluded).
    static double Http_TimeoutSeconds();

    // Reads the shipped configuration, then the data folder's file if there is one (an empty
    // path skips it). The values above read the shipped file on first use when this was not
    // called.
    static void Load(const std::filesystem::path& dataDir);
    // Applies the members of one JSON object text over the values read so far, as Load does with
    // each file; `where` names the text's source in the log lines.
    static void ApplyText(std::string_view text, std::string_view where);
};

}  // namespace services
