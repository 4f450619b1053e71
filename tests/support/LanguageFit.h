#pragma once
// Checks that run once for each language the game has texts in: the list of languages, a fixture
// that sets the case's language only for that case (and keeps the log quiet), and the window's own
// text fitter for that language, so a test fits a text exactly as the window would draw it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/TextFitter.h"
#include "engine/desktop/TextRasterizer.h"
#include "engine/locale/SystemLanguage.h"

namespace testing_support {

inline constexpr const char* kGameLanguages[] = {"en", "zh-Hans", "zh-Hant", "ja", "pt", "es",
                                                 "ru", "fr",      "ar",      "de", "th"};

class PerLanguage : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::SystemLanguage::SetOverride(GetParam());
    }
    void TearDown() override {
        engine::SystemLanguage::ClearOverride();
        engine::Log::SetEcho(true);
    }
};

// The fonts, rasterizer and fitter a window would use for the language.
struct LanguageFitter {
    explicit LanguageFitter(const std::string& language)
        : fonts(language), rasterizer(fonts), fitter(rasterizer, language) {}
    engine::desktop::FontLibrary fonts;
    engine::desktop::TextRasterizer rasterizer;
    engine::desktop::TextFitter fitter;
};

}  // namespace testing_support
