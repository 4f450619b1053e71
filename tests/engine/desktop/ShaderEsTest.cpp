// The renderer's shaders stay within OpenGL ES 3.0 (the phone's level) and OpenGL 3.3: every
// stage of every program, joined as the renderer joins it, is checked by glslangValidator under
// each version line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/desktop/ShaderSources.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::desktop;

struct Checked {
    int exitCode = -1;
    std::string output;
};

// Runs the validator on that source; the stage comes from the file's extension.
Checked Validate(const std::string& source, const std::string& extension) {
    const fs::path dir = fs::temp_directory_path() / ("plozar-glsl-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / ("stage." + extension);
    std::ofstream(file) << source;
    Checked c;
    const std::string command = "glslangValidator " + file.string() + " 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            c.output += buffer;
        const int status = ::pclose(pipe);
        c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(dir);
    return c;
}

bool HaveValidator() {
    return std::system("command -v glslangValidator >/dev/null 2>&1") == 0;
}

struct Version {
    const char* what;
    std::string_view line;
};
const Version kVersions[] = {{"es300", kEsGlslVersion}, {"gl330", kDesktopGlslVersion}};

class ShaderVersion : public ::testing::TestWithParam<Version> {};

TEST_P(ShaderVersion, EveryProgramCompiles) {
    ASSERT_TRUE(HaveValidator()) << "glslangValidator is in glslang-tools (scripts/packages.txt)";
    ASSERT_FALSE(Programs().empty());
    for (const ProgramSource& program : Programs()) {
        const Checked vs = Validate(StageSource(GetParam().line, program.vertex), "vert");
        EXPECT_EQ(vs.exitCode, 0) << program.name << " vertex stage\n" << vs.output;
        const Checked fs = Validate(StageSource(GetParam().line, program.fragment), "frag");
        EXPECT_EQ(fs.exitCode, 0) << program.name << " fragment stage\n" << fs.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ShaderVersion, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// The check itself can fail: what desktop GLSL allows and ES does not (an int where a float is
// meant) is refused under the ES line, and a missing file cannot slip through as a gap.
TEST(ShaderCheck, RefusesWhatEsRefusesAndMissingFiles) {
    ASSERT_TRUE(HaveValidator()) << "glslangValidator is in glslang-tools (scripts/packages.txt)";
    const std::string body =
        "precision highp float;\nout vec4 c;\nvoid main() { float x = 1; c = vec4(x); }\n";
    EXPECT_EQ(Validate(std::string(kDesktopGlslVersion) + body, "frag").exitCode, 0)
        << "desktop GLSL converts the int";
    EXPECT_NE(Validate(std::string(kEsGlslVersion) + body, "frag").exitCode, 0)
        << "ES refuses the implicit conversion";
    const std::string_view files[] = {"no-such-file.frag"};
    EXPECT_NE(Validate(StageSource(kEsGlslVersion, files), "frag").exitCode, 0)
        << "a missing file is a compile error";
}

// Every shader file is part of some program: none is left out of the check.
TEST(ShaderCheck, EveryFileIsInAProgram) {
    std::set<std::string_view> used;
    for (const ProgramSource& p : Programs()) {
        used.insert(p.vertex.begin(), p.vertex.end());
        used.insert(p.fragment.begin(), p.fragment.end());
    }
    ASSERT_FALSE(ShaderFiles().empty()) << "the build embedded the shader files";
    for (const ShaderFile& f : ShaderFiles())
        EXPECT_TRUE(used.count(f.name)) << f.name << " is used by a program";
    used.erase(std::string_view{});
    for (std::string_view name : used)
        EXPECT_FALSE(ShaderText(name).empty()) << name << " was embedded";
}
