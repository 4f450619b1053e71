#pragma once
// SocketManager: the game's link to its maker's backend. It names the report endpoints and offers
// one operation per report; this game sends no reports, so each returns at once and does nothing.
// It also has a connectivity probe. The component survives scene loads and is reached through
// `instance`, a handle that reads as destroyed rather than dangling; a later one replaces it.
//
// The base URL's host and the probe page are configuration (CommonConfigs); the base URL's path
// and the endpoint names are fixed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace platform {

class SocketManager : public engine::Component {
public:
    static inline engine::Ref<SocketManager> instance;

    static constexpr std::string_view kReportPath = "/api/main/report/";
    // The backend's base URL, ending in kReportPath.
    static const std::string& address();
    static constexpr std::string_view postInit = "init";
    static constexpr std::string_view postLoginRecord = "loginRecord";
    static constexpr std::string_view postAdRecord = "adRecord";
    static constexpr std::string_view postProgress = "progress";
    static constexpr std::string_view postGetUrl = "randUrl";
    static constexpr std::string_view postGetAd = "getAd";

    // Reports, each named after its endpoint. None is sent; they are virtual so that a build that
    // sends them, or a test that watches them, can put its own in.
    virtual void PostInit();                    // "init"
    virtual void PostLoginRecord();             // "loginRecord"
    virtual void PostAdRecord(int status);      // "adRecord": 10 watched, 20 not
    virtual void PostProgress(int gameId);      // "progress"
    virtual void PostGetUrl();                  // "randUrl"
    virtual void GetChannelAdId(int adSlotId);  // "getAd"

    // A routine that fetches the probe page until it gets through: after each attempt, onDone(the
    // game time the routine started, whether it got through), then 0.1 s of waiting. Any answer
    // counts, an HTTP error status included; only a network error (time-out included) does not.
    engine::Routine CheckInternetConnection(std::function<void(float, bool)> onDone);

    const std::string& idfa() const { return _idfa; }
    const std::string& idfv() const { return _idfv; }
    const std::string& userId() const { return _userId; }
    std::int32_t adTypeId() const { return _adTypeId; }

    void Awake() override;
    void OnDestroy() override;

    // The report state, for reports this game does not send; nothing here fills it further.
private:
    std::string _idfa;
    std::string _idfv;
    std::string _userId;
    std::int32_t _adTypeId = 0;

public:
    std::string channelAdId;
    nlohmann::json userJson;
};

}  // namespace platform
