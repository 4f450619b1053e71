// The state dump of a real cube game scene: texts that are not UTF-8 (the preferences store keeps
// whatever bytes it was given) must not cost the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "cubegame/PlozarFixture.h"
#include "support/TempFolder.h"

namespace {

class StateDumpTest : public cubegame_test::PlozarFixture {
protected:
    // Reading the file back is itself a check, since the nlohmann parser rejects bytes that are
    // not UTF-8. With exceptions turned off by the last argument, a bad file gives a discarded
    // value that the check after it reports. An empty string from WriteStateDump means success.
    nlohmann::json WriteAndRead() {
        const std::filesystem::path file = folder.path() / "dump.json";
        const std::string error = app::WriteStateDump(world, prefs, file);
        EXPECT_EQ(error, "") << "the dump is written";
        std::ifstream in(file, std::ios::binary);
        const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << "the file holds one JSON document";
        return dump;
    }
    testing_support::TempFolder folder{"plozar-statedump"};
};

}  // namespace

TEST_F(StateDumpTest, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    Build();
    Frames(5);
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        const char* name;
        std::string key;
        std::string value;
        std::string dumpedKey;
        std::string dumpedValue;
    };
    // The expected texts hold one U+FFFD for each undecodable byte, so the two bytes of the
    // overlong encoding give two. The literal after \x80 is split because c and d are hex digits
    // and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"a lone continuation byte", "Broken",
         "ab\x80"
         "cd",
         "Broken", "ab" + replacement + "cd"},
        {"a truncated sequence at the end", "Cut", "caf\xC3", "Cut", "caf" + replacement},
        {"an overlong encoding", "Overlong", "\xC0\xAF", "Overlong", replacement + replacement},
        {"a key that is not UTF-8", "Key\xFF", "v", "Key" + replacement, "v"},
    };
    for (const Case& c : cases)
        prefs->SetString(c.key, c.value);
    // Holds multi-byte characters that are properly encoded, to show that replacement is not
    // applied to everything beyond ASCII.
    prefs->SetString("Valid", "zweite Zeile \xE2\x80\x94 \xC3\xBC");
    engine::Log::Warning("a log line with a stray byte \xFE");

    const nlohmann::json dump = WriteAndRead();
    ASSERT_TRUE(dump.is_object()) << "the dump is one object";
    EXPECT_EQ(dump.value("scene", ""), app::kPlozarScene) << "the scene is still dumped";
    EXPECT_FALSE(dump["objects"].empty()) << "and its objects";
    const nlohmann::json& stored = dump["preferences"];
    for (const Case& c : cases) {
        ASSERT_TRUE(stored.contains(c.dumpedKey)) << c.name << ": the key is dumped";
        EXPECT_EQ(stored[c.dumpedKey], c.dumpedValue) << "the dumped value: " << c.name;
    }
    EXPECT_EQ(stored["Valid"], "zweite Zeile \xE2\x80\x94 \xC3\xBC") << "valid text is kept as is";
    EXPECT_EQ(prefs->GetString("Cut"), "caf\xC3") << "the store itself keeps its bytes";
    // The warning was logged after the scene was built and its frames were run, right before the
    // dump, so back() finds it.
    EXPECT_EQ(dump["log"].back()["text"], "a log line with a stray byte " + replacement)
        << "log lines are written the same way";
}
