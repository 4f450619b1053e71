#pragma once
// A scripted ad network for the wrapper's tests: it does nothing by itself. Every call the wrapper
// makes is written to a trace, in one order with the log lines and analytics events of the same
// run, and a test raises the network's events when it wants them, from its own thread or another.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/Analytics.h"

namespace platform_test {

// The calls of the network and of analytics, each placed among the log lines written meanwhile.
class Trace {
public:
    void Add(std::string entry) { _entries.push_back({std::move(entry), _log.lines().size()}); }

    // Everything since the last Clear in the order it happened; log lines as "log: ...".
    std::vector<std::string> Merged() const {
        std::vector<std::string> out;
        std::size_t next = 0;
        const auto& lines = _log.lines();
        for (std::size_t i = _logStart; i <= lines.size(); ++i) {
            while (next < _entries.size() && _entries[next].logLines <= i)
                out.push_back(_entries[next++].text);
            if (i < lines.size()) out.push_back("log: " + lines[i].text);
        }
        return out;
    }
    // The calls alone.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& e : _entries)
            out.push_back(e.text);
        return out;
    }
    std::size_t Count(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& e : _entries)
            n += e.text == entry;
        return n;
    }
    void Clear() {
        _entries.clear();
        _logStart = _log.lines().size();
    }
    const engine::Log::Capture& log() const { return _log; }

private:
    struct Entry {
        std::string text;
        std::size_t logLines;  // log lines written before it
    };
    engine::Log::Capture _log;
    std::vector<Entry> _entries;
    std::size_t _logStart = 0;
};

struct FakeBanner : platform::BannerView {
    FakeBanner(Trace& t, std::string unit) : trace(&t), adUnitId(std::move(unit)) {}
    void LoadAd(const platform::AdRequest& r) override {
        trace->Add("load banner");
        requests.push_back(r);
    }
    void Show() override { trace->Add("show banner"); }
    void Hide() override { trace->Add("hide banner"); }
    void Destroy() override {
        trace->Add("destroy banner");
        destroyed = true;
    }
    Trace* trace;
    std::string adUnitId;
    std::vector<platform::AdRequest> requests;
    bool destroyed = false;
};

struct FakeInterstitial : platform::InterstitialAd {
    FakeInterstitial(Trace& t, std::string unit) : trace(&t), adUnitId(std::move(unit)) {}
    void LoadAd(const platform::AdRequest& r) override {
        trace->Add("load interstitial");
        requests.push_back(r);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { trace->Add("show interstitial"); }
    void Destroy() override {
        trace->Add("destroy interstitial");
        destroyed = true;
    }
    Trace* trace;
    std::string adUnitId;
    std::vector<platform::AdRequest> requests;
    bool loaded = false;
    bool destroyed = false;
};

struct FakeRewarded : platform::RewardedAd {
    FakeRewarded(Trace& t, std::string unit) : trace(&t), adUnitId(std::move(unit)) {}
    void LoadAd(const platform::AdRequest& r) override {
        trace->Add("load rewarded");
        requests.push_back(r);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { trace->Add("show rewarded"); }
    Trace* trace;
    std::string adUnitId;
    std::vector<platform::AdRequest> requests;
    bool loaded = false;
};

class FakeAdNetwork : public platform::AdNetwork {
public:
    explicit FakeAdNetwork(Trace& trace) : _trace(&trace) {}

    void Initialize(std::function<void()> done) override {
        _trace->Add("initialize");
        onInitialized = std::move(done);
    }
    std::shared_ptr<platform::BannerView> CreateBannerView(const std::string& unit,
                                                           platform::AdSize size,
                                                           platform::AdPosition position) override {
        _trace->Add("create banner " + unit);
        EXPECT_EQ(size, platform::AdSize::Banner) << "the standard banner size";
        EXPECT_EQ(position, platform::AdPosition::Bottom) << "at the bottom";
        banners.push_back(std::make_shared<FakeBanner>(*_trace, unit));
        return banners.back();
    }
    std::shared_ptr<platform::InterstitialAd> CreateInterstitialAd(
        const std::string& unit) override {
        _trace->Add("create interstitial " + unit);
        interstitials.push_back(std::make_shared<FakeInterstitial>(*_trace, unit));
        return interstitials.back();
    }
    std::shared_ptr<platform::RewardedAd> CreateRewardedAd(const std::string& unit) override {
        _trace->Add("create rewarded " + unit);
        rewardeds.push_back(std::make_shared<FakeRewarded>(*_trace, unit));
        return rewardeds.back();
    }

    std::size_t LiveBanners() const {
        std::size_t n = 0;
        for (const auto& b : banners)
            n += !b->destroyed;
        return n;
    }

    std::function<void()> onInitialized;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewardeds;

private:
    Trace* _trace;
};

// Analytics that writes its events to the trace, noting the thread each came on.
class TraceAnalytics : public platform::Analytics {
public:
    explicit TraceAnalytics(Trace& trace) : _trace(&trace) {}
    using Analytics::LogEvent;
    void LogEvent(std::string_view name, const Parameters&) override {
        _trace->Add("analytics " + std::string(name));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> threads;

private:
    Trace* _trace;
};

}  // namespace platform_test
