// The Debian package, as the packaging test fixture packs it from this build: its control fields,
// its files, and the program unpacked from it playing headless with its unpacked assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Commands.h"
#include "InstalledGame.h"

namespace fs = std::filesystem;
using namespace packaging_test;

namespace {

// The one package the fixture packed; empty when there is none.
fs::path ThePackage() {
    // With an error code, a folder that is missing or unreadable gives an empty loop instead of an
    // exception. The result is then an empty path, and each test fails on its own is_regular_file
    // check.
    std::error_code ec;
    // Takes the first .deb it meets, and the order of a directory listing is unspecified, so the
    // folder should hold just one.
    for (const auto& entry : fs::directory_iterator(PLOZAR_DEB_DIR, ec))
        if (entry.path().extension() == ".deb") return entry.path();
    return {};
}

TEST(DebPackage, ControlFieldsNameTheLibrariesAndFonts) {
    const fs::path deb = ThePackage();
    ASSERT_TRUE(fs::is_regular_file(deb)) << deb;
    // The whole field comes back as one line, and the names are searched for as substrings. A
    // version bound such as "libc6 (>= N)" therefore still matches, while an alternative like "a |
    // b" has to appear exactly as written.
    const Result depends = Shell({"dpkg-deb", "-f", deb.string(), "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    // From the shared libraries the program links, and the fonts it opens through fontconfig.
    for (const char* wanted :
         {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libicu72", "libfribidi0",
          "libfontconfig1", "libbullet", "libepoxy0", "libc6", "fonts-noto-core",
          "fonts-noto-cjk | fonts-droid-fallback"})
        EXPECT_NE(depends.output.find(wanted), std::string::npos)
            << wanted << " in " << depends.output;
    for (const auto& [field, value] :
         {std::pair{"Package", "plozar"}, std::pair{"Version", PLOZAR_VERSION},
          std::pair{"Section", "games"}}) {
        // Asked for a single field, dpkg-deb prints its value without the field name, so the
        // output must equal the value and one newline.
        const Result r = Shell({"dpkg-deb", "-f", deb.string(), field});
        EXPECT_EQ(r.output, std::string(value) + "\n") << field;
    }
}

TEST(DebPackage, TheUnpackedProgramPlaysWithItsUnpackedAssets) {
    const fs::path deb = ThePackage();
    ASSERT_TRUE(fs::is_regular_file(deb)) << deb;
    const fs::path dir = FreshFolder("deb");
    const fs::path root = dir / "root";
    // Only unpacks the files: nothing is installed on the system, no maintainer script runs and no
    // root rights are needed.
    const Result unpack = Shell({"dpkg-deb", "-x", deb.string(), root.string()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;

    const std::string id = PLOZAR_APP_ID;
    for (const fs::path& file :
         {fs::path("usr/share/applications/" + id + ".desktop"),
          fs::path("usr/share/metainfo/" + id + ".metainfo.xml"),
          fs::path("usr/share/icons/hicolor/256x256/apps/" + id + ".png"),
          fs::path("usr/share/man/man6/plozar.6.gz"), fs::path("usr/share/doc/plozar/copyright"),
          fs::path("usr/share/doc/plozar/changelog.gz"),
          fs::path("usr/share/plozar/assets/Sounds/BGM.wav")})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file << " is in the package";
    const fs::path program = root / "usr/games/plozar";
    ASSERT_TRUE(fs::is_regular_file(program)) << "Debian keeps games in /usr/games";
    EXPECT_FALSE(fs::exists(root / "usr/bin")) << "and nothing in /usr/bin";

    // Started from / so that a path relative to the current folder cannot make the program work by
    // chance.
    const Result version = Shell({program.string(), "--version"}, "cd / &&");
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output, "plozar " PLOZAR_VERSION "\n")
        << "the installed program names its version";
    // AssetFolderOf returns an empty string when --help has no assets line, so that fails here
    // too.
    EXPECT_EQ(AssetFolderOf(program), (root / "usr/share/plozar/assets").string())
        << "the installed program finds the packaged assets";
    // The run keeps its data and its dump in dir, beside the unpacked tree and not inside it.
    const Played p = PlayHeadless(program, dir);
    EXPECT_EQ(p.exitCode, 0) << p.output;
    EXPECT_EQ(p.scene, "Plozar") << "the installed game starts in the cube game";
    // The word "Score" is looked up in the language table, so this label shows that the table was
    // found and read.
    EXPECT_EQ(p.scoreCaption, "Score : 0") << "the texts come from the unpacked assets";
    EXPECT_EQ(p.errors, 0) << p.output;
    // A failed ASSERT returns before this line and leaves the folder behind; a failed EXPECT does
    // not.
    fs::remove_all(dir);
}

TEST(DebPackage, LintianFindsNoError) {
    // Lintian is optional here: without it the test counts as skipped, not as failed.
    if (!HasProgram("lintian")) GTEST_SKIP() << "lintian is not installed; its check is skipped";
    const fs::path deb = ThePackage();
    ASSERT_TRUE(fs::is_regular_file(deb)) << deb;
    const Result r =
        Shell({"lintian", "--fail-on", "error", "--no-tag-display-limit", deb.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // An error line starts with "E: ". This finds one on any line but the first, which has no
    // newline before it.
    EXPECT_EQ(r.output.find("\nE: "), std::string::npos) << r.output;
    // Covers the first line: rfind from position 0 gives 0 only when the output starts with "E: ".
    EXPECT_NE(r.output.rfind("E: ", 0), 0u) << r.output;
}

}  // namespace
