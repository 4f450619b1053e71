// `cmake --install` into a prefix of its own: the program plays from any folder with the assets
// installed beside it, also once the prefix is moved, and never with the source tree's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Commands.h"
#include "InstalledGame.h"

namespace fs = std::filesystem;
using namespace packaging_test;

namespace {

// Each size must be installed as a square PNG in its own folder of the hicolor theme.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

TEST(Install, TheInstalledGamePlaysFromAnyFolderAndAfterItsPrefixMoves) {
    const fs::path dir = FreshFolder("install");
    const fs::path prefix = dir / "prefix";
    // The --prefix given here replaces the configured one, so the install stays inside the test's
    // folder.
    const Result install =
        Shell({CMAKE_COMMAND, "--install", PLOZAR_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const std::string id = PLOZAR_APP_ID;
    for (const fs::path& file :
         {fs::path("bin/plozar"), fs::path("share/plozar/assets/Configs/Json/language.json"),
          fs::path("share/plozar/assets/Configs/CommonConfigs.json"),
          fs::path("share/plozar/assets/Sounds/BoxShot1.wav"),
          fs::path("share/applications/" + id + ".desktop"),
          fs::path("share/metainfo/" + id + ".metainfo.xml"),
          fs::path("share/man/man6/plozar.6.gz"), fs::path("share/doc/plozar/copyright")})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file << " is installed";
    for (int size : kIconSizes) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / dim / "apps" / (id + ".png");
        // Reads the size from the file itself, so size 48 needs a 48 x 48 image in 48x48/apps.
        // PngSize gives 0 x 0 for a missing file or one that is no PNG, which fails here as well.
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon << " is a " << dim << " PNG";
    }
    EXPECT_FALSE(fs::exists(prefix / "share/plozar/assets/README.md")) << "no notes for builders";

    // A sibling of the prefix, so the rename below stays within one file system and moves the tree
    // without copying it.
    const fs::path moved = dir / "moved";
    struct Case {
        const char* name;
        fs::path prefix;
    };
    // The order matters: the second case renames the prefix away, so the first has to run before
    // it.
    for (const Case& c : {Case{"installed", prefix}, Case{"moved", moved}}) {
        if (c.prefix == moved) fs::rename(prefix, moved);
        const fs::path program = c.prefix / "bin/plozar";
        // After the move the expected folder changes with the prefix, so a path fixed at install
        // time would fail in the second case.
        EXPECT_EQ(AssetFolderOf(program), (c.prefix / "share/plozar/assets").string())
            << c.name << ": --help names the assets beside the program";
        // Both runs share dir, so the moved copy starts with the data folder the first run left.
        // PlayHeadless deletes the old dump first, so its result cannot come from the earlier run.
        const Played p = PlayHeadless(program, dir);
        EXPECT_EQ(p.exitCode, 0) << c.name << ": " << p.output;
        EXPECT_EQ(p.scene, "Plozar") << c.name;
        EXPECT_EQ(p.scoreCaption, "Score : 0") << c.name << ": the texts come from its assets";
        EXPECT_EQ(p.errors, 0) << c.name << ": " << p.output;
    }

    // Without its own language table the copy has none: it never reads the source tree's.
    fs::remove(moved / "share/plozar/assets/Configs/Json/language.json");
    // The copy at the old prefix is gone by now, so the moved one is run.
    const Played bare = PlayHeadless(moved / "bin/plozar", dir);
    // The word is looked up and the rest is not: "Score : 0" without its word leaves " : 0". A
    // full caption here would mean the table was read from somewhere else.
    EXPECT_EQ(bare.scoreCaption, " : 0") << bare.output;
    EXPECT_GT(bare.errors, 0) << "the missing table is said";
    fs::remove_all(dir);
}

// The launcher's entry and the software centre's metainfo as Debian's own validators read them.
TEST(Install, DesktopEntryAndMetainfoValidate) {
    // Checks the files generated in the build tree, so this test does not depend on an install.
    const fs::path gen = fs::path(PLOZAR_BUILD_DIR) / "packaging";
    const std::string id = PLOZAR_APP_ID;
    // Unlike lintian for the Debian package, these two tools are required, and the test fails
    // without them.
    ASSERT_TRUE(HasProgram("desktop-file-validate")) << "desktop-file-utils: scripts/packages.txt";
    ASSERT_TRUE(HasProgram("appstreamcli")) << "appstream: scripts/packages.txt";
    const Result desktop = Shell({"desktop-file-validate", (gen / (id + ".desktop")).string()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    // The validator can print hints and still exit with 0, so the output has to be empty as well.
    EXPECT_EQ(desktop.output, "") << "no hint either";
    // --no-net keeps the check off the network, so links in the file are not fetched, and
    // --pedantic adds the finest remarks.
    const Result meta = Shell({"appstreamcli", "validate", "--no-net", "--pedantic",
                               (gen / (id + ".metainfo.xml")).string()});
    EXPECT_EQ(meta.exitCode, 0) << meta.output;
    // Warnings and infos need not change the exit code, so their "W:" and "I:" marks are searched
    // for in the output.
    EXPECT_EQ(meta.output.find("W:"), std::string::npos) << meta.output;
    EXPECT_EQ(meta.output.find("I:"), std::string::npos) << meta.output;

    // The validator judges the form of the file; the searches below check that the game's own
    // entries are in it.
    const std::string text = ReadText(gen / (id + ".metainfo.xml"));
    for (const char* wanted :
         {"<control>pointing</control>", "<control>keyboard</control>", "<control>touch</control>",
          "<content_rating type=\"oars-1.1\">", "<release version=\"" PLOZAR_VERSION "\""})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    // Every screenshot the program takes for the metainfo is one it points to, in every language.
    for (const char* lang :
         {"en", "de", "ru", "th", "ar", "fr", "es", "pt", "ja", "zh-Hans", "zh-Hant"})
        EXPECT_NE(text.find(std::string(PLOZAR_SCREENSHOT_URL "/plozar-") + lang + ".png</image>"),
                  std::string::npos)
            << lang;
}

}  // namespace
