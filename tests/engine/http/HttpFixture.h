#pragma once
// A world with the HTTP client and one component to own routines, beside a loopback server. The
// server is declared first so that it outlives the world, whose end closes its connections.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/http/Http.h"
#include "support/HttpFrames.h"
#include "support/LoopbackServer.h"

namespace http_test {

class Owner : public engine::Component {};

class HttpFixture : public ::testing::Test {
protected:
    HttpFixture() { engine::Log::SetEcho(false); }

    // Sends it and runs frames until its answer is in.
    void Finish(engine::HttpRequest& request) {
        http.Send(request);
        ASSERT_TRUE(testing_support::RunFramesUntil(world, [&] { return request.isDone(); }))
            << "the request finished in time";
    }

    testing_support::LoopbackServer server;
    engine::World world;
    engine::Http& http = engine::Http::Install(world);
    engine::SceneObject& object = world.CreateObject("Client");
    Owner& owner = object.AddComponent<Owner>();
};

}  // namespace http_test
