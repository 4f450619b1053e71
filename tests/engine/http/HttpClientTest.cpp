// The HTTP client against a real server on the loopback interface: what each kind of answer or
// failure comes back as, what the server reads of a POST, and many requests at once.
#include <cstdint>
#include <string>
#include <vector>

#include "HttpFixture.h"
#include "engine/http/HttpForm.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/UrlEncode.h"

using engine::HttpForm;
using engine::HttpOptions;
using engine::HttpOutcome;
using engine::HttpRequest;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;

namespace http_test {
namespace {

// The table's texts are C strings, which end at their first NUL, so a NUL byte can't be among the
// cases and is checked separately after the loop.
TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // A space has to come out as %20 and a plus as %2B, because a form decoder reads a bare plus
    // as a space. The percent sign is itself encoded, or text such as "%41" would be decoded into
    // something else.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"x&y=z#w", "x%26y%3Dz%23w"},
        {"1+1?/", "1%2B1%3F%2F"},
        {"%", "%25"},
        {"\xC3\xA9", "%C3%A9"},  // é in UTF-8
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::PercentEncode(c.text), c.encoded) << "encoding \"" << c.text << "\"";
    // The explicit length keeps both bytes: built from the bare literal, the string would stop at
    // the NUL and be empty. 0xFF is negative where char is signed, so this also shows that the
    // byte is widened as 255 and not sign-extended.
    EXPECT_EQ(engine::PercentEncode(std::string("\0\xFF", 2)), "%00%FF") << "any byte";
}

class HttpClientTest : public HttpFixture {};

// All routes go in before the server starts, then the table's requests run one at a time through
// Finish, so each result belongs to the case named in the trace.
TEST_F(HttpClientTest, EachKindOfAnswerAndFailureComesBackAsItsOutcome) {
    server.Get("/hello", LoopbackServer::Answer(200, "hello"));
    server.Get("/missing", LoopbackServer::Answer(404, "no such page"));
    server.Get("/broken", LoopbackServer::Answer(500, "it broke"));
    // The redirect case expects 200 and "hello", so the client has to follow the redirect by
    // itself and report the final answer's status, not the redirect's.
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server.Get("/silent", server.Hold());
    server.Get("/big", LoopbackServer::Answer(200, std::string(5000, 'x')));
    // A chunked answer carries no Content-Length, so the cap can't be judged from the headers and
    // has to be applied to the bytes as they arrive. Five chunks of 1000 make 5000 bytes, against
    // a cap of 1000.
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(1000, 'y');
            for (int i = 0; i < 5; ++i)
                sink.write(chunk.data(), chunk.size());
            // Marks the end of the body; without it the provider would be called again for more
            // chunks.
            sink.done();
            return true;
        });
    });
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0) << "a refusing port was bound";

    // This limit has to run out before the frame loop in Finish gives up, or the case would fail
    // as unfinished instead of reporting a time-out.
    HttpOptions quick;
    quick.timeoutSeconds = 0.3;
    HttpOptions smallCap;
    smallCap.maxBodyBytes = 1000;
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        HttpOutcome outcome;
        // 0 where no HTTP answer came at all. The cases over the cap still expect 200, since the
        // status line arrives ahead of the body that gets refused.
        long status;
        // Searched for inside the error text, so the wording around it may differ.
        std::string errorFragment;  // empty: no error text at all
        // Empty means the body is not checked, unlike an empty errorFragment, which demands that
        // there is no error text.
        std::string body;
    };
    const Case cases[] = {
        {"success", server.Url("/hello"), {}, HttpOutcome::Success, 200, "", "hello"},
        {"redirect followed", server.Url("/moved"), {}, HttpOutcome::Success, 200, "", "hello"},
        {"not found",
         server.Url("/missing"),
         {},
         HttpOutcome::HttpError,
         404,
         "HTTP/1.1 404 Not Found",
         "no such page"},
        {"server error",
         server.Url("/broken"),
         {},
         HttpOutcome::HttpError,
         500,
         "HTTP/1.1 500 Internal Server Error",
         "it broke"},
        {"refused", refusing.Url("/hello"), {}, HttpOutcome::NetworkError, 0, "connect", ""},
        {"time-out", server.Url("/silent"), quick, HttpOutcome::NetworkError, 0, "timed out", ""},
        {"local file", "file:///etc/hostname", {}, HttpOutcome::NetworkError, 0, "file", ""},
        {"body over the cap", server.Url("/big"), smallCap, HttpOutcome::BodyTooLarge, 200,
         "1000 bytes", ""},
        {"chunked body over the cap", server.Url("/big-chunked"), smallCap,
         HttpOutcome::BodyTooLarge, 200, "1000 bytes", ""},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures raised inside Finish too, which knows nothing of the
        // table. A fatal failure there returns from Finish alone, so the expectations below still
        // run.
        SCOPED_TRACE(c.name);
        HttpRequest request = HttpRequest::Get(c.url, c.options);
        Finish(request);
        EXPECT_EQ(request.outcome(), c.outcome)
            << engine::HttpOutcomeName(request.outcome()) << ": " << request.error();
        EXPECT_EQ(request.responseCode(), c.status) << "status code";
        if (c.errorFragment.empty()) {
            EXPECT_EQ(request.error(), "") << "no error text on success";
        } else {
            EXPECT_NE(request.error().find(c.errorFragment), std::string::npos)
                << "error text: " << request.error();
        }
        if (!c.body.empty()) {
            EXPECT_EQ(request.text(), c.body) << "body";
        }
    }
}

// Both forms go to one route, and the first is finished before the second is sent, so seen[0] is
// the text form and seen[1] the one with binary data.
TEST_F(HttpClientTest, PostFormsReachTheServerAsItReadsThem) {
    server.Post("/form", LoopbackServer::Answer(200));
    ASSERT_TRUE(server.Start()) << "the loopback server listens";

    // The values hold the characters that form syntax uses itself: a bare & would split the name
    // field in two, and a bare + in the note would be read as a space.
    HttpForm text;
    text.AddField("name", "Ann & Bob");
    text.AddField("note", "a=b#c d+\xC3\xA9");
    HttpRequest plain = HttpRequest::Post(server.Url("/form"), text);
    Finish(plain);
    EXPECT_EQ(plain.outcome(), HttpOutcome::Success) << "a text form is posted: " << plain.error();

    // Bytes picked to break careless handling: a NUL ends a C string, and CR LF followed by two
    // hyphens is how a multipart boundary line starts, so the data must not be taken for the end
    // of its part.
    const std::vector<std::uint8_t> raw = {0x00, 0x01, 0xFF, '\r', '\n', '-', '-'};
    HttpForm mixed;
    mixed.AddField("level", "7");
    mixed.AddBinaryData("save", raw, "save.bin");
    mixed.AddBinaryData("blob", raw);
    HttpRequest multipart = HttpRequest::Post(server.Url("/form"), mixed);
    Finish(multipart);
    EXPECT_EQ(multipart.outcome(), HttpOutcome::Success)
        << "a form with binary data is posted: " << multipart.error();

    const auto seen = server.seen();
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(seen.size(), 2u) << "both posts arrived";
    EXPECT_EQ(seen[0].method, "POST") << "a form is sent as a post";
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded") << "text only";
    EXPECT_EQ(seen[0].params.size(), 2u) << "no field was split or added";
    EXPECT_EQ(seen[0].params.find("name")->second, "Ann & Bob") << "reserved characters intact";
    EXPECT_EQ(seen[0].params.find("note")->second, "a=b#c d+\xC3\xA9") << "and UTF-8 too";

    // Compares the beginning only, since a multipart content type goes on with its boundary
    // parameter.
    EXPECT_EQ(seen[1].contentType.rfind("multipart/form-data", 0), 0u)
        << "binary data makes the form multipart: " << seen[1].contentType;
    // Fatal, because the next lines dereference what find returns, which for a missing part would
    // be the end iterator.
    ASSERT_EQ(seen[1].files.count("level"), 1u) << "the text field is a part of its own";
    EXPECT_EQ(seen[1].files.find("level")->second.content, "7") << "a text part";
    EXPECT_EQ(seen[1].files.find("level")->second.filename, "") << "is no file";
    ASSERT_EQ(seen[1].files.count("save"), 1u) << "the binary data is a part of its own";
    const auto& save = seen[1].files.find("save")->second;
    // The expected string is built from iterators and so keeps the leading NUL; the comparison
    // covers all seven bytes.
    EXPECT_EQ(save.content, std::string(raw.begin(), raw.end())) << "the bytes as sent";
    EXPECT_EQ(save.filename, "save.bin") << "binary data keeps the file name it was given";
    EXPECT_EQ(save.content_type, "application/octet-stream")
        << "binary data is sent as plain bytes";
    ASSERT_EQ(seen[1].files.count("blob"), 1u) << "binary data without a file name is a part too";
    EXPECT_EQ(seen[1].files.find("blob")->second.filename, "blob") << "named after its field";
}

// Each request asks for its own number, so an answer delivered to the wrong handle shows up as a
// wrong body: request 7 has to read "7".
TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("n"), "text/plain");
    });
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    constexpr int kCount = 40;
    // No space is reserved, so the vector relocates handles that were already sent as it grows; a
    // transfer must not depend on where its handle sits.
    std::vector<HttpRequest> requests;
    for (int i = 0; i < kCount; ++i) {
        requests.push_back(HttpRequest::Get(server.Url("/echo?n=" + std::to_string(i))));
        http.Send(requests.back());
    }
    // All 40 are sent before this loop runs its first frame, so they are in flight together rather
    // than one by one.
    ASSERT_TRUE(testing_support::RunFramesUntil(world, [&] {
        for (const HttpRequest& r : requests)
            if (!r.isDone()) return false;
        return true;
    })) << "every request finished";
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(requests[i].outcome(), HttpOutcome::Success) << i << ": " << requests[i].error();
        EXPECT_EQ(requests[i].text(), std::to_string(i)) << "request " << i << "'s own answer";
    }
    // Read without any wait, so a transfer has to be off the count by the time its request is seen
    // as done.
    EXPECT_EQ(http.activeTransfers(), 0) << "nothing left on the transfer thread";
}

// The body holds every byte value once, in order, so a lost, added or altered byte shows at its
// index.
TEST_F(HttpClientTest, BinaryBodiesArriveByteForByte) {
    std::string body;
    for (int i = 0; i < 256; ++i)
        body.push_back(static_cast<char>(i));
    // The body is captured by copy because the server belongs to the fixture and outlives this
    // function's locals.
    server.Get("/bytes", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
    });
    ASSERT_TRUE(server.Start()) << "the loopback server listens";
    HttpRequest request = HttpRequest::Get(server.Url("/bytes"));
    Finish(request);
    // Fatal, because the loop below indexes up to 255.
    ASSERT_EQ(request.bytes().size(), 256u) << "NUL bytes do not end the body";
    // Comparing with i needs the bytes to be unsigned: as a signed char, byte 200 would read as
    // -56.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(request.bytes()[i], i) << "byte " << i;
}

}  // namespace
}  // namespace http_test
