// 100 GETs at once against a loopback server, three ways, in one run:
//   BM_HelperGets        through HttpHelper on a world whose frames are paced at 60 Hz (the
//                        engine's transfer thread does the network work);
//   BM_CurlPumpedByFrame plain libcurl, its multi handle pumped once per 60 Hz frame on the main
//                        thread (the design the engine did not take);
//   BM_CurlBlocking      plain libcurl, the multi handle driven flat out (the library's own pace,
//                        no frames at all).
// "batch" is the wall time of one batch of 100; "longest_frame" is the longest main-thread work of
// any frame while requests were in flight (the pacing sleep left out), over the whole run; "frames"
// is frames per batch and "answered_ms" the time from the start of a batch to the end of the frame
// that handed over its last answer. Connections are kept between batches on every side.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/HttpHelper.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 100;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

struct Holder : engine::Component {};

testing_support::LoopbackServer& Server() {
    static testing_support::LoopbackServer* server = [] {
        auto* s = new testing_support::LoopbackServer;
        s->Get("/hello", testing_support::LoopbackServer::Answer(200, "hello"));
        if (!s->Start()) std::abort();
        return s;
    }();
    return *server;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(benchmark::State& state, double longestFrameMs, long frames, double answeredMs) {
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["answered_ms"] =
        benchmark::Counter(answeredMs, benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["requests"] = kRequests;
}

void BM_HelperGets(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string url = Server().Url("/hello");
    engine::World world;
    Holder& holder = world.CreateObject("Holder").AddComponent<Holder>();
    double longest = 0.0;
    double answeredMs = 0.0;
    long frames = 0;
    int failures = 0;
    for (auto _ : state) {
        int answered = 0;
        auto next = Clock::now();
        const auto launch = Clock::now();
        for (int i = 0; i < kRequests; ++i) {
            platform::HttpHelper::Request(
                holder, url, platform::HttpHelper::MethodType::GET, nullptr,
                [&](const platform::HttpHelper::Payload&) { ++answered; },
                [&](const platform::HttpHelper::Payload&) {
                    ++answered;
                    ++failures;
                },
                platform::HttpHelper::DownloadHanlderType::kHttpTEXT);
        }
        // Starting the batch is main-thread work of the first frame.
        Clock::duration carried = Clock::now() - launch;
        while (answered < kRequests) {
            const auto begin = Clock::now();
            world.Frame(1.0f / 60.0f);
            longest = std::max(longest, Milliseconds(Clock::now() - begin + carried));
            carried = {};
            ++frames;
            if (answered == kRequests) answeredMs += Milliseconds(Clock::now() - launch);
            next += kFramePeriod;
            std::this_thread::sleep_until(next);
        }
    }
    if (failures > 0) state.SkipWithError("a request failed");
    Report(state, longest, frames, answeredMs);
}
BENCHMARK(BM_HelperGets)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct PlainBatch {
    std::vector<CURL*> easies;
    std::vector<std::string> bodies;

    PlainBatch(CURLM* multi, const std::string& url) : bodies(kRequests) {
        for (int i = 0; i < kRequests; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
            curl_multi_add_handle(multi, easy);
            easies.push_back(easy);
        }
    }
    // Finished transfers since the last call; false when one failed.
    static bool Reap(CURLM* multi, int& finished) {
        bool ok = true;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            ok = ok && message->data.result == CURLE_OK;
            ++finished;
        }
        return ok;
    }
    void Release(CURLM* multi) {
        for (CURL* easy : easies) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }
};

void BM_CurlPumpedByFrame(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string url = Server().Url("/hello");
    CURLM* multi = curl_multi_init();
    double longest = 0.0;
    double answeredMs = 0.0;
    long frames = 0;
    bool ok = true;
    for (auto _ : state) {
        auto next = Clock::now();
        const auto launch = Clock::now();
        PlainBatch batch(multi, url);
        Clock::duration carried = Clock::now() - launch;
        int finished = 0;
        while (finished < kRequests) {
            const auto begin = Clock::now();
            int running = 0;
            curl_multi_perform(multi, &running);
            ok = PlainBatch::Reap(multi, finished) && ok;
            longest = std::max(longest, Milliseconds(Clock::now() - begin + carried));
            carried = {};
            ++frames;
            if (finished == kRequests) answeredMs += Milliseconds(Clock::now() - launch);
            next += kFramePeriod;
            std::this_thread::sleep_until(next);
        }
        batch.Release(multi);
    }
    curl_multi_cleanup(multi);
    if (!ok) state.SkipWithError("a request failed");
    Report(state, longest, frames, answeredMs);
}
BENCHMARK(BM_CurlPumpedByFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CurlBlocking(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string url = Server().Url("/hello");
    CURLM* multi = curl_multi_init();
    bool ok = true;
    for (auto _ : state) {
        PlainBatch batch(multi, url);
        int finished = 0;
        while (finished < kRequests) {
            int running = 0;
            curl_multi_perform(multi, &running);
            ok = PlainBatch::Reap(multi, finished) && ok;
            if (finished < kRequests) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        batch.Release(multi);
    }
    curl_multi_cleanup(multi);
    if (!ok) state.SkipWithError("a request failed");
    state.counters["requests"] = kRequests;
}
BENCHMARK(BM_CurlBlocking)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
