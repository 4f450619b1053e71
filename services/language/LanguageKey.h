/*
 * Gives compile-time names to the row keys that Language::GetNativeLanguage and Language::Find
 * take as plain strings. The lookup compares whole keys exactly, including case, so a constant and
 * its row in the table must change together. kShown is a hand-written subset of these names, and a
 * new constant joins it only when it is added there.
 */
#pragma once
// The keys of the language table. Each value is its own name, so a key reads the same in code and
// in assets/Configs/Json/language.json.
#include <string_view>

namespace services {

// Serves only as a scope, and no instance is needed. Static constexpr members are implicitly
// inline, so many sources can include the header without clashing definitions.
struct LanguageKey {
    static constexpr std::string_view Daily_Title = "Daily_Title";
    static constexpr std::string_view Daily_ChallengeStatus_Start = "Daily_ChallengeStatus_Start";
    // A misspelt value still compiles; it comes to light only at run time, as a logged missing key
    // and an empty text.
    static constexpr std::string_view Daily_ChallengeStatus_Continue =
        "Daily_ChallengeStatus_Continue";
    static constexpr std::string_view Daily_ChallengeStatus_Completed =
        "Daily_ChallengeStatus_Completed";
    static constexpr std::string_view Set_Share = "Set_Share";
    static constexpr std::string_view Set_Contact = "Set_Contact";
    static constexpr std::string_view Set_MoreGame = "Set_MoreGame";
    static constexpr std::string_view Set_Quit = "Set_Quit";
    // Of the Game_ keys, kShown lists Game_Again, Game_Continue, Game_Menu and Game_Win.
    static constexpr std::string_view Game_Again = "Game_Again";
    static constexpr std::string_view Game_AddTime = "Game_AddTime";
    static constexpr std::string_view Game_Pause = "Game_Pause";
    static constexpr std::string_view Game_Continue = "Game_Continue";
    static constexpr std::string_view Game_Menu = "Game_Menu";
    static constexpr std::string_view Game_Win = "Game_Win";
    static constexpr std::string_view Game_TipDesc = "Game_TipDesc";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view Start = "Start";
    // Continue, Game_Continue and AdContinue are three separate keys, each needing its own row; a
    // lookup never falls back from one to another.
    static constexpr std::string_view Continue = "Continue";
    static constexpr std::string_view Skip = "Skip";
    static constexpr std::string_view Set = "Set";
    static constexpr std::string_view Tip = "Tip";
    static constexpr std::string_view GetCube = "GetCube";
    // Of the Mini_ keys, only Mini_BestScore and Mini_CurrentScore are in kShown.
    static constexpr std::string_view Mini_Title = "Mini_Title";
    static constexpr std::string_view Mini_Attention = "Mini_Attention";
    static constexpr std::string_view Mini_Memory = "Mini_Memory";
    static constexpr std::string_view Mini_Logic = "Mini_Logic";
    static constexpr std::string_view Mini_Unlock = "Mini_Unlock";
    static constexpr std::string_view Mini_ViewAdPlay = "Mini_ViewAdPlay";
    // The numbered guide keys are independent strings, so an eighth would need both a constant and
    // a row.
    static constexpr std::string_view Mini_Guide1 = "Mini_Guide1";
    static constexpr std::string_view Mini_Guide2 = "Mini_Guide2";
    static constexpr std::string_view Mini_Guide3 = "Mini_Guide3";
    static constexpr std::string_view Mini_Guide4 = "Mini_Guide4";
    static constexpr std::string_view Mini_Guide5 = "Mini_Guide5";
    static constexpr std::string_view Mini_Guide6 = "Mini_Guide6";
    static constexpr std::string_view Mini_Guide7 = "Mini_Guide7";
    static constexpr std::string_view Mini_BestScore = "Mini_BestScore";
    static constexpr std::string_view Mini_CurrentScore = "Mini_CurrentScore";
    static constexpr std::string_view Mini_Evaluation_A = "Mini_Evaluation_A";
    static constexpr std::string_view Mini_Evaluation_B = "Mini_Evaluation_B";
    static constexpr std::string_view Mini_4_Desc = "Mini_4_Desc";
    // The name is kept as the game's interface spells it.
    static constexpr std::string_view Mimi_Time = "Mimi_Time";
    // Level, Trophy and TrophyDesc are outside kShown, while the three Ad and video keys after
    // them are in it.
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Trophy = "Trophy";
    static constexpr std::string_view TrophyDesc = "TrophyDesc";
    static constexpr std::string_view AdTip = "AdTip";
    static constexpr std::string_view AdContinue = "AdContinue";
    static constexpr std::string_view WatchVideo = "WatchVideo";

    // The keys the game puts on screen: the shipped table must translate each of them fully.
    static constexpr std::string_view kShown[] = {
        AdTip,    Continue,          AdContinue, Game_Continue, Game_Again, Mini_BestScore,
        Start,    Mini_CurrentScore, GetCube,    Music,         Sound,      Vibration,
        Game_Win, Game_Menu,         Set,        Tip,           WatchVideo,
    };
};

}  // namespace services
