/*
 * Turns bridge operations into a method name with arguments and hands them through Invoke to the
 * activity installed at that moment. The remaining operations have empty bodies or return an empty
 * string.
 */
#include "platform/AndroidSDKCore.h"

#include <cstdint>

#include "engine/core/Product.h"
#include "platform/Activity.h"
#include "services/common/CommonConfigs.h"

namespace platform {
namespace {

void Invoke(std::string_view method, ActivityArguments arguments = {}) {
    // The local shared_ptr keeps the activity alive until Call returns, even if the method
    // installs another one meanwhile; with none installed the request is dropped, not queued.
    if (const std::shared_ptr<Activity> activity = Activity::currentActivity())
        activity->Call(method, arguments);
}

}  // namespace

const std::string& AndroidSDKCore::AppUrl() {
    return services::CommonConfigs::AppUrl();
}

std::string AndroidSDKCore::EmailSubject() {
    // kEmailSubjectStart is a string_view, so it becomes a string before + can join it.
    return std::string(kEmailSubjectStart) + std::string(engine::kProductName);
}

void AndroidSDKCore::ShareGame() {
    Invoke(kShareGame, {AppUrl()});
}

void AndroidSDKCore::Vibrator(int milliseconds) {
    // The cast selects the variant's 32-bit integer alternative explicitly; the value is passed on
    // unchecked, zero and negatives included.
    Invoke(kStartVibrator, {static_cast<std::int32_t>(milliseconds)});
}

void AndroidSDKCore::ComposeEmail() {
    Invoke(kComposeEmail, {services::CommonConfigs::EmailPath(), EmailSubject()});
}

void AndroidSDKCore::JudgePad() {
    Invoke(kIsPad);
}

void AndroidSDKCore::OnCopy(const std::string& /*str*/) {}
void AndroidSDKCore::ShowMessage(const std::string& /*title*/, const std::string& /*message*/,
                                 const std::string& /*ok*/) {}
std::string AndroidSDKCore::GetUUID() {
    return {};
}
std::string AndroidSDKCore::GetDeviceModel() {
    return {};
}
std::string AndroidSDKCore::GetSystemVersion() {
    return {};
}
std::string AndroidSDKCore::GetBundleIdentifier() {
    return {};
}
std::string AndroidSDKCore::GetBundleShortVersion() {
    return {};
}
std::string AndroidSDKCore::GetIDFV() {
    return {};
}
std::string AndroidSDKCore::GetIDFA() {
    return {};
}
void AndroidSDKCore::CommentGame() {}

}  // namespace platform
