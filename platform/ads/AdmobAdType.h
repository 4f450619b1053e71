#pragma once
// The kinds of advertisement, as the game's requests and shows name them.
namespace platform {

enum class AdmobAdType { All = 0, Banner = 1, Interstitial = 2, RewardVideo = 3 };

}  // namespace platform
