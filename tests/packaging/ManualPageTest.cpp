// The manual page, the README's command line and the program's --help describe one command line:
// the same flags with the same arguments, and the same script commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Commands.h"

namespace fs = std::filesystem;
using namespace packaging_test;

namespace {

std::string Squeeze(const std::string& s) {
    return std::regex_replace(s, std::regex("\\s+"), " ");
}

std::vector<std::string> All(const std::string& text, const std::string& pattern, int group = 0) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[group].str());
    return out;
}

// Between a line that starts with `from` and the next line that starts with `to`.
std::string Section(const std::string& text, const std::string& from, const std::string& to) {
    const auto begin = text.find("\n" + from);
    if (begin == std::string::npos) return "";
    const auto end = text.find("\n" + to, begin + 1);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

struct Docs {
    std::string readme = ReadText(fs::path(PLOZAR_SOURCE_DIR) / "README.md");
    std::string readmeUsage;  // the command line block of the README
    std::string manual;       // the page as man shows it, without its formatting
    std::string help;

    Docs() {
        const std::string section = Section(readme, "## Command line", "## ");
        const auto open = section.find("```\n");
        const auto close = section.find("```", open + 4);
        if (open != std::string::npos && close != std::string::npos)
            readmeUsage = section.substr(open + 4, close - open - 4);
        const fs::path page = fs::path(PLOZAR_BUILD_DIR) / "packaging" / "plozar.6";
        manual = Shell({"man", "-l", page.string()}, "MANWIDTH=200 MANPAGER=cat").output;
        manual = std::regex_replace(manual, std::regex(".\b"), "");  // overstrike bold
        help = Shell({PLOZAR_EXE, "--help"}).output;
    }
};

TEST(ManualPage, SynopsisAndOptionsAreTheReadmesCommandLine) {
    const Docs docs;
    ASSERT_FALSE(docs.readmeUsage.empty()) << "the README has its command line block";
    ASSERT_NE(docs.manual.find("SYNOPSIS"), std::string::npos) << docs.manual;
    // The bracketed groups, in order: "[--data-dir DIR]", "[--frames N | --seconds S]", ...
    const std::string usage = Squeeze(docs.readmeUsage);
    const std::string synopsis = Squeeze(Section(docs.manual, "SYNOPSIS", "DESCRIPTION"));
    const auto readmeGroups = All(usage, "\\[[^\\]]*\\]");
    EXPECT_GE(readmeGroups.size(), 10u) << usage;
    EXPECT_EQ(All(synopsis, "\\[[^\\]]*\\]"), readmeGroups) << synopsis;

    const auto flagsOf = [](const std::string& text) {
        const auto all = All(text, "--[a-z][a-z-]*");
        return std::set<std::string>(all.begin(), all.end());
    };
    const std::set<std::string> flags = flagsOf(usage);
    EXPECT_EQ(flagsOf(Section(docs.manual, "OPTIONS", "SCRIPTS")), flags)
        << "every flag has its entry in OPTIONS";
    std::string helpFlags;
    for (const std::string& line : All(docs.help, "\n  (--[a-z-]+)", 1))
        helpFlags += line + " ";
    EXPECT_EQ(flagsOf(helpFlags), flags) << docs.help;
}

TEST(ManualPage, ScriptCommandsAreTheReadmes) {
    const Docs docs;
    // The README's script bullet names each command with its arguments: `wait S`, `key NAME`...
    const auto at = docs.readme.find("- `--script FILE`");
    ASSERT_NE(at, std::string::npos) << "the README describes the script flag";
    const std::string bullet = docs.readme.substr(at, docs.readme.find("\n- ", at + 1) - at);
    std::vector<std::string> commands;
    for (const std::string& c : All(Squeeze(bullet), "`([a-z]+ [^`]+)`", 1))
        commands.push_back(c);
    EXPECT_GE(commands.size(), 12u) << bullet;
    const std::string scripts = Squeeze(Section(docs.manual, "SCRIPTS", "FILES"));
    for (const std::string& c : commands)
        EXPECT_NE(scripts.find(c), std::string::npos) << "'" << c << "' in SCRIPTS:\n" << scripts;
}

}  // namespace
