/*
 * Checks the language table that ships with the game: it parses without problems and has a text
 * for each key in each column. The first three tests parse the resource directly, so a failure can
 * name the key and column, while the last goes through Language and the device language.
 */
#include <gtest/gtest.h>

#include <string>

#include "LanguageFixture.h"
#include "engine/core/Log.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"
#include "services/language/LanguageTable.h"

using services::LanguageKey;
using services::LanguageTable;

namespace {

// Reports a missing resource without stopping, since the function must return a table; the caller
// then goes on with what an empty text parses to.
LanguageTable ShippedTable() {
    const auto text = engine::Resources::LoadText(services::Language::kResource);
    if (!text) ADD_FAILURE() << "the shipped language table is missing";
    return LanguageTable::Parse(text.value_or(""));
}

TEST(ShippedLanguageTable, IsWellFormed) {
    const LanguageTable table = ShippedTable();
    for (const std::string& problem : table.problems())
        ADD_FAILURE() << "shipped table fault: " << problem;
    EXPECT_FALSE(table.keys().empty()) << "the shipped table has rows";
}

TEST(ShippedLanguageTable, EveryShownKeyIsTranslatedInEveryColumn) {
    const LanguageTable table = ShippedTable();
    // Starts from the keys in kShown, so a key that has no row at all is found; the test below
    // starts from the rows and also covers keys outside kShown.
    for (std::string_view key : LanguageKey::kShown) {
        for (std::size_t c = 0; c < LanguageTable::kColumnCount; ++c) {
            const auto& column = table.column(c);
            const auto found = column.find(key);
            EXPECT_TRUE(found != column.end() && !found->second.empty())
                << "\"" << key << "\" has no text in the column " << LanguageTable::kColumns[c];
        }
    }
}

TEST(ShippedLanguageTable, EveryRowIsTranslatedInEveryColumn) {
    const LanguageTable table = ShippedTable();
    for (const std::string& key : table.keys()) {
        for (std::size_t c = 0; c < LanguageTable::kColumnCount; ++c) {
            EXPECT_FALSE(table.column(c).at(key).empty())
                << "\"" << key << "\" has no text in the column " << LanguageTable::kColumns[c];
        }
    }
}

class ShippedTableLookup : public services_test::LanguageFixture {};

TEST_F(ShippedTableLookup, GameLabelsReadInTheDeviceLanguage) {
    // UseTable is not called, so the shipped resource is read. The capture starts before the first
    // lookup, which loads the table.
    engine::Log::Capture capture;
    engine::SystemLanguage::SetOverride("de_DE");
    EXPECT_EQ(services::Language::GetNativeLanguage(LanguageKey::Music), "Musik")
        << "German device, German text";
    engine::SystemLanguage::SetOverride("zh-Hant");
    EXPECT_EQ(services::Language::GetNativeLanguage(LanguageKey::Continue), "繼續")
        << "Traditional Chinese device, traditional text";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u) << "the shipped table loads cleanly";
}

}  // namespace
