// The configuration files of the data folder as the game reads them at start: CommonConfigs.json
// (identifiers, addresses, the HTTP time-out) and AdNetwork.json (the simulated ad network). The
// first byte of the input picks the file. Whatever the text, every value afterwards has its form.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "platform/desktop/AdSimulationSettings.h"
#include "services/common/CommonConfigs.h"

namespace {

bool Seconds(double s) {
    return std::isfinite(s) && s >= 0.0 && s <= platform::AdSimulationSettings::kMaxSeconds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    services::CommonConfigs::Load({});  // the shipped values; each input applies over them
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        services::CommonConfigs::ApplyText(text, "CommonConfigs.json");
        const double timeout = services::CommonConfigs::Http_TimeoutSeconds();
        PLOZAR_FUZZ_CHECK(std::isfinite(timeout) && timeout > 0.0 && timeout <= 600.0,
                          "an HTTP time-out above 0 and at most 600 s");
        const std::string& backend = services::CommonConfigs::Backend_Address();
        PLOZAR_FUZZ_CHECK(backend.empty() || backend.rfind("http", 0) == 0,
                          "the backend is an http(s) address");
    } else {
        platform::AdSimulationSettings settings;
        settings.Apply(text, "AdNetwork.json");
        PLOZAR_FUZZ_CHECK(Seconds(settings.initDelay) && Seconds(settings.loadDelay) &&
                              Seconds(settings.closeDelay),
                          "delays from 0 to 600 s");
        for (double chance : settings.fill)
            PLOZAR_FUZZ_CHECK(chance >= 0.0 && chance <= 1.0, "fill chances from 0 to 1");
        PLOZAR_FUZZ_CHECK(std::isfinite(settings.rewardAmount), "a finite reward");
    }
    engine::Log::Clear();
    return 0;
}
