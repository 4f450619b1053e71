#pragma once
// A fresh, empty folder under the system's temporary folder for one test case, named after the
// process and the case so that cases running side by side never share one; removed at the end.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace testing_support {

// The running case's name, fit for one path component: a parameterised name holds a '/', which
// would make a folder inside a folder and leave the outer one behind.
inline std::string CaseFolderName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    return name;
}

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix)
        : _path(std::filesystem::temp_directory_path() /
                (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + CaseFolderName())) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // How many entries the folder holds (files and folders, not below them).
    int CountEntries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_path))
            ++n;
        return n;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
