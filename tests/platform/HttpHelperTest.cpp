// HttpHelper: how fields become a query or a form, and what each kind of answer hands to which
// callback, against a real server on the loopback interface.
#include <cstdint>
#include <string>
#include <vector>

#include "PlatformHttpFixture.h"
#include "engine/http/Http.h"
#include "platform/HttpHelper.h"

using platform::FormTable;
using platform::HttpHelper;
using testing_support::LoopbackServer;
using testing_support::RefusingPort;
using testing_support::RunFramesUntil;
using Method = platform::HttpHelper::MethodType;
using Type = platform::HttpHelper::DownloadHanlderType;

namespace platform_test {
namespace {

// Every call either callback received.
struct Calls {
    // Successes and failures are kept apart so that a test can tell which callback was used as
    // well as how often.
    std::vector<HttpHelper::Payload> done;
    std::vector<HttpHelper::Payload> failed;
    // Both callbacks capture this object's address, so it must stay alive and in place for as long
    // as a request may still call them.
    HttpHelper::Callback callback() {
        return [this](const HttpHelper::Payload& p) { done.push_back(p); };
    }
    HttpHelper::Callback errorCallback() {
        return [this](const HttpHelper::Payload& p) { failed.push_back(p); };
    }
    // Adding both lists lets a wait end on either outcome, so an unexpected failure shows up as a
    // failed check and not as an endless wait for success.
    std::size_t count() const { return done.size() + failed.size(); }
};

TEST(HttpHelperQuery, FieldsFollowTheUrlInTableOrderAndAreEncoded) {
    // Setting a key that is already there replaces the value and keeps its place: a stays ahead of
    // b, giving "a=3&b=2".
    FormTable replaced{{"a", 1}, {"b", 2}};
    replaced.Set("a", 3);
    const FormTable empty;
    const FormTable ab{{"a", 1}, {"b", "x"}};
    // Covers characters that would break a query: & becomes %26, = becomes %3D, # becomes %23, and
    // a space becomes %20, not a plus. The two bytes of the accented letter are escaped one by one
    // as %C3%A9, while letters, digits and - _ . ~ pass unchanged.
    const FormTable reserved{{"q", "a&b=c#d e"}, {"name", "\xC3\xA9"}, {"safe", "A-z_0.9~"}};
    // The last number does not fit in 32 bits, so it would come out wrong if the table narrowed
    // its integers.
    const FormTable numbers{{"n", 42}, {"neg", -7}, {"f", 1.5}, {"big", 123456789012LL}};
    struct Case {
        const char* url;
        const FormTable* form;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/p", &ab, "http://h/p?a=1&b=x"},
        {"http://h/p?k=v", &ab, "http://h/p?k=v&a=1&b=x"},
        {"http://h/p", nullptr, "http://h/p?"},
        {"http://h/p", &empty, "http://h/p?"},
        {"http://h/p?k=v", nullptr, "http://h/p?k=v&"},
        {"http://h/p", &reserved, "http://h/p?q=a%26b%3Dc%23d%20e&name=%C3%A9&safe=A-z_0.9~"},
        {"http://h/p", &numbers, "http://h/p?n=42&neg=-7&f=1.5&big=123456789012"},
        {"http://h/p", &replaced, "http://h/p?a=3&b=2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpHelper::CreateGetData(c.url, c.form), c.expected)
            << "the fields follow the url in order, encoded, from " << c.url;
}

TEST(HttpHelperForm, BytesBecomeFilePartsAndEverythingElseTextFields) {
    // The leading zero shows that the bytes are carried by length; handled as a C string they
    // would end at once.
    const std::vector<std::uint8_t> raw = {0, 1, 255};
    const FormTable table{{"save", raw}, {"level", 12}, {"name", "Ann"}};
    const engine::HttpForm form = HttpHelper::CreatePostData(&table);
    // Fatal, since the checks below index the parts by position.
    ASSERT_EQ(form.parts().size(), 3u) << "one part per field";
    EXPECT_TRUE(form.parts()[0].isFile) << "a byte array is a raw-bytes part";
    // The explicit length is needed: without it the literal would stop at its first zero and give
    // an empty string.
    EXPECT_EQ(form.parts()[0].data, std::string("\0\1\xFF", 3)) << "holding the bytes";
    EXPECT_FALSE(form.parts()[1].isFile) << "a number is a text field";
    EXPECT_EQ(form.parts()[1].data, "12") << "with its decimal text";
    EXPECT_EQ(form.parts()[2].name, "name") << "in table order";
    EXPECT_TRUE(HttpHelper::CreatePostData(nullptr).empty()) << "no fields: an empty form";
}

// Adds two ways of letting frames pass: until a number of callbacks has come, for what must
// happen, and for a fixed number of frames, for what must not.
class HttpHelperTest : public PlatformHttpFixture {
protected:
    bool RunUntilCalled(const Calls& calls, std::size_t count = 1) {
        return RunFramesUntil(world, [&] { return calls.count() >= count; });
    }
    // Frames after the last expected call, for calls that must not come.
    void Settle() {
        // The absence of a call cannot be waited for, so ten further frames give a late or
        // repeated one the chance to appear. The fatal check requires this helper to return void.
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(testing_support::SettledFrame(world)) << "a settling frame runs";
    }
};

TEST_F(HttpHelperTest, GetFieldsReachTheServerIntact) {
    server.Get("/get", LoopbackServer::Answer(200));
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    struct Case {
        std::string url;
        FormTable form;
        httplib::Params expected;
    };
    // The expected values are the decoded ones, as the server reads them. An ampersand left bare
    // in "x&y=z" would split that field in two, and a bare # would cut the query off.
    const Case cases[] = {
        {server.Url("/get"), {{"a", 1}, {"b", "x"}}, {{"a", "1"}, {"b", "x"}}},
        {server.Url("/get?k=v"), {{"a", 1}}, {{"k", "v"}, {"a", "1"}}},
        {server.Url("/get"),
         {{"pair", "x&y=z"}, {"word", "caf\xC3\xA9 #1"}},
         {{"pair", "x&y=z"}, {"word", "caf\xC3\xA9 #1"}}},
    };
    // The server's list of requests grows over the whole test, so after case i it must hold i + 1
    // entries, with this case's own at index i.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Calls calls;
        // The form is handed over by pointer; the table of cases outlives every request made from
        // it.
        HttpHelper::Request(holder, cases[i].url, Method::GET, &cases[i].form, calls.callback(),
                            calls.errorCallback(), Type::kHttpTEXT);
        ASSERT_TRUE(RunUntilCalled(calls)) << "case " << i << " was answered";
        EXPECT_EQ(calls.done.size(), 1u) << "case " << i << " succeeded";
        const auto seen = server.seen();
        ASSERT_EQ(seen.size(), i + 1) << "the server saw one request per case";
        EXPECT_EQ(seen[i].method, "GET") << "the fields go as a GET";
        EXPECT_EQ(seen[i].params, cases[i].expected) << "case " << i << ": " << seen[i].target;
    }
}

TEST_F(HttpHelperTest, PostFieldsReachTheServerAsTextFieldsAndAFilePart) {
    server.Post("/post", LoopbackServer::Answer(200));
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    // Besides a zero and bytes above 0x7F, the data ends in a carriage return and line feed, the
    // pair that also delimits multipart bodies, so trimming or line-end conversion would show.
    const std::vector<std::uint8_t> raw = {0x00, 0x7F, 0x80, 0xFF, '\r', '\n'};
    // One byte array makes the whole form multipart, which is why the name and score fields are
    // also looked up among the server's files below.
    const FormTable form{{"name", "Ann & Bob"}, {"score", 2048}, {"save", raw}};
    Calls calls;
    HttpHelper::Request(holder, server.Url("/post"), Method::POST, &form, calls.callback(),
                        calls.errorCallback(), Type::kHttpTEXT);
    ASSERT_TRUE(RunUntilCalled(calls)) << "the post was answered";
    EXPECT_EQ(calls.done.size(), 1u) << "the post succeeded";
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u) << "the server saw the one post";
    EXPECT_EQ(seen[0].method, "POST") << "fields go as a POST";
    const auto& files = seen[0].files;
    ASSERT_EQ(files.count("name"), 1u) << "the text field arrived once";
    EXPECT_EQ(files.find("name")->second.content, "Ann & Bob") << "a text field";
    ASSERT_EQ(files.count("score"), 1u) << "the number field arrived once";
    EXPECT_EQ(files.find("score")->second.content, "2048") << "the number's decimal text";
    ASSERT_EQ(files.count("save"), 1u) << "the byte field arrived once";
    EXPECT_EQ(files.find("save")->second.content, std::string(raw.begin(), raw.end()))
        << "the bytes as they were";
    EXPECT_FALSE(files.find("save")->second.filename.empty()) << "sent as a file part";

    Calls plain;
    // With no byte array the form goes url-encoded and arrives among the parameters. The plus sign
    // matters here: sent bare, it would be decoded as a space.
    const FormTable text{{"q", "1+1=2"}};
    HttpHelper::Request(holder, server.Url("/post"), Method::POST, &text, plain.callback(),
                        plain.errorCallback(), Type::kHttpTEXT);
    ASSERT_TRUE(RunUntilCalled(plain)) << "the text-only post was answered";
    ASSERT_EQ(server.seen().size(), 2u) << "the server saw the second post";
    EXPECT_EQ(server.seen()[1].params.find("q")->second, "1+1=2") << "text only: url-encoded";
}

TEST_F(HttpHelperTest, TheResponseTypeDecidesWhatTheCallbackIsHanded) {
    // The body mixes text with a zero and two bytes that are not valid UTF-8, so cutting at the
    // zero or converting the text would change it. The zero is pushed on its own because appending
    // it as a literal would add nothing.
    std::string body = "text then bytes: ";
    body.push_back('\0');
    body += "\xFF\xFE";
    server.Get("/body", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
    });
    ASSERT_TRUE(server.Start()) << "the loopback server starts";

    Calls text;
    HttpHelper::Request(holder, server.Url("/body"), Method::GET, nullptr, text.callback(),
                        text.errorCallback(), Type::kHttpTEXT);
    ASSERT_TRUE(RunUntilCalled(text)) << "the text request was answered";
    ASSERT_EQ(text.done.size(), 1u) << "a body reaches the callback once";
    // The alternative is checked fatally first, because std::get throws when the payload holds the
    // other type.
    ASSERT_TRUE(std::holds_alternative<std::string>(text.done[0])) << "TEXT hands text";
    EXPECT_EQ(std::get<std::string>(text.done[0]), body) << "the whole body";

    Calls bytes;
    HttpHelper::Request(holder, server.Url("/body"), Method::GET, nullptr, bytes.callback(),
                        bytes.errorCallback(), Type::kHttpBYTE);
    ASSERT_TRUE(RunUntilCalled(bytes)) << "the byte request was answered";
    ASSERT_EQ(bytes.done.size(), 1u) << "a body reaches the callback once";
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(bytes.done[0]))
        << "BYTE hands bytes";
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(bytes.done[0]),
              std::vector<std::uint8_t>(body.begin(), body.end()))
        << "byte for byte";

    // Capturing begins after the two good requests, so the single error counted at the end belongs
    // to the unknown type alone.
    engine::Log::Capture log;
    Calls other;
    // The response type is passed as text, so a name that is not supported can only be noticed at
    // run time. The url is the same one that succeeded above, which leaves the type as the only
    // cause.
    HttpHelper::Request(holder, server.Url("/body"), Method::GET, nullptr, other.callback(),
                        other.errorCallback(), "JSON");
    // No callback will come to wait for, so the log line marks the point at which the answer was
    // handled.
    ASSERT_TRUE(RunFramesUntil(world, [&] { return log.Contains("不能这样..."); }))
        << "an unknown response type is logged";
    Settle();
    EXPECT_EQ(other.count(), 0u) << "and calls nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one line, no request error";
}

TEST_F(HttpHelperTest, FailuresAreLoggedAndGoToTheErrorCallbackOnly) {
    server.Get("/missing", LoopbackServer::Answer(404, "gone"));
    server.Get("/silent", server.Hold());
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    RefusingPort refusing;
    // Shortens the time-out so that the request the server holds back fails after 0.3 seconds and
    // the test need not sit through a long wait.
    Configure({{"Http_TimeoutSeconds", 0.3}});
    struct Case {
        const char* name;
        std::string url;
        std::string errorFragment;
    };
    // The three cases fail at different stages: an answer with an error status, no connection, and
    // a connection without an answer. The 404 has a body, "gone", yet still counts as a failure
    // and is reported by its status line.
    const Case cases[] = {
        {"not found", server.Url("/missing"), "HTTP/1.1 404 Not Found"},
        {"refused", refusing.Url("/"), "connect"},
        {"time-out", server.Url("/silent"), "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new set of calls for each case keep the counts of one below from
        // including another's.
        engine::Log::Capture log;
        Calls calls;
        HttpHelper::Request(holder, c.url, Method::GET, nullptr, calls.callback(),
                            calls.errorCallback(), Type::kHttpTEXT);
        ASSERT_TRUE(RunUntilCalled(calls)) << "the failure came back";
        // Runs on after the first call, so that a second error call or a late success would be
        // seen.
        Settle();
        EXPECT_TRUE(calls.done.empty()) << "the callback is not called";
        ASSERT_EQ(calls.failed.size(), 1u) << "the error callback is, once";
        const std::string& error = std::get<std::string>(calls.failed[0]);
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << "error text: " << error;
        ASSERT_EQ(log.lines().size(), 1u) << "one log line";
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error) << "a failure is an error";
        // The log line is the callback's own text behind a fixed prefix, so both describe the
        // failure in the same words.
        EXPECT_EQ(log.lines()[0].text, "Request Error: " + error) << "naming the error";
    }
}

TEST_F(HttpHelperTest, AnOwnerDestroyedMidRequestHearsNothingAfterwards) {
    server.Get("/silent", server.Hold());
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    struct Case {
        const char* name;
        bool wholeObject;
    };
    const Case cases[] = {{"component destroyed", false}, {"object destroyed", true}};
    // The server goes on holding the first request during the second case, so the number to wait
    // for rises: 1, then 2.
    int held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request belongs to an object made for this case and not to the fixture's holder, so
        // it can be destroyed without touching the rest of the world.
        engine::SceneObject& owner = world.CreateObject(c.name);
        Holder& component = owner.AddComponent<Holder>();
        Calls calls;
        HttpHelper::Request(component, server.Url("/silent"), Method::GET, nullptr,
                            calls.callback(), calls.errorCallback(), Type::kHttpTEXT);
        // Destroying the owner before the request had arrived would test a different situation, so
        // the test goes no further until the server has it.
        ASSERT_TRUE(server.WaitForHeld(++held)) << "the request is on the server";
        if (c.wholeObject) {
            world.Destroy(owner);
        } else {
            world.Destroy(component);
        }
        engine::Http& http = world.Service<engine::Http>();
        // The server has not answered yet, so the transfer can reach zero only by being ended on
        // this side.
        ASSERT_TRUE(RunFramesUntil(world, [&] { return http.activeTransfers() == 0; }))
            << "its transfer was broken off while the server still held it";
        Settle();
        EXPECT_EQ(calls.count(), 0u) << "neither callback was called";
    }
    // Lets the held handlers finish only after both owners are gone; the frames that follow would
    // bring out any reaction to their late answers.
    server.Release();
    Settle();
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0) << "no routine is left";
}

TEST_F(HttpHelperTest, AnUnknownMethodDoesNothing) {
    server.Get("/get", LoopbackServer::Answer(200));
    ASSERT_TRUE(server.Start()) << "the loopback server starts";
    Calls calls;
    // The cast makes a method value that is neither GET nor POST. The url itself has a working
    // route, so a request sent by mistake would reach the server and be counted.
    HttpHelper::Request(holder, server.Url("/get"), static_cast<Method>(2), nullptr,
                        calls.callback(), calls.errorCallback(), Type::kHttpTEXT);
    // Sending takes frames, so checking the counts straight after the call would prove nothing.
    Settle();
    EXPECT_EQ(server.requestCount(), 0) << "nothing was sent";
    EXPECT_EQ(calls.count(), 0u) << "nothing was called";
    EXPECT_EQ(engine::Routines::Install(world).RunningCount(), 0) << "no routine started";
}

}  // namespace
}  // namespace platform_test
