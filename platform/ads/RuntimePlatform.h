#pragma once
// The phone platform the build stands for. The ad units of a kind differ between Android and iOS;
// the desktop build stands in for the Android phone, so it asks for the Android units.
namespace platform {

enum class RuntimePlatform { Android, IPhonePlayer, Other };

inline constexpr RuntimePlatform kBuildPlatform = RuntimePlatform::Android;

}  // namespace platform
