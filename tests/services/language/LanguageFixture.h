#pragma once
// Gives a test a language table of its own: the text is written to a fresh resource folder that is
// searched first, and the process-wide table is forgotten before and after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "services/language/Language.h"

namespace services_test {

class LanguageFixture : public ::testing::Test {
protected:
    LanguageFixture() {
        engine::Log::SetEcho(false);
        // One folder per process and test: parameterised names hold a '/', which would leave
        // the parent folder behind, and test programs of other builds may run at the same time.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        _root = std::filesystem::temp_directory_path() /
                ("plozar_language_" + std::to_string(::getpid()) + "_" + name);
        services::Language::Unload();
    }
    ~LanguageFixture() override {
        engine::Resources::ClearAddedRoots();
        engine::SystemLanguage::ClearOverride();
        services::Language::Unload();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    void UseTable(std::string_view json) {
        const auto dir = _root / "Configs" / "Json";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "language.json", std::ios::binary) << json;
        engine::Resources::AddRoot(_root);
    }

private:
    std::filesystem::path _root;
};

}  // namespace services_test
