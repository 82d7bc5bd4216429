/*
 * Checks how resource paths without an extension become files, how unsafe or missing paths are
 * reported, and how pictures give their names and sizes. The tests write small files into a
 * temporary folder that the fixture makes the root of Resources, then look them up through the
 * static functions of Resources and Sprite. Failures are read back from the log. The last test
 * skips the lookup and hands files straight to readPictureSize.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

// The root of Resources is static state, so each test points it at a folder of its own before
// looking anything up.
class ResourcesTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        Resources::setRoot(root.path());
    }
    void put(const std::string& relative, const std::string& bytes = "x") {
        const auto path = root.path() / relative;
        // The stream does not create folders, so a nested path such as Sprites/Dice needs its
        // parents made first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    test::TempFolder root;
};

TEST_F(ResourcesTest, KindsTryTheirExtensionsInOrder) {
    put("Sprites/logo_English.svg");
    put("Sprites/logo_English.png");
    put("Fonts/KellySlab-Regular SDF.ttf");
    put("Audio/click.wav");
    put("Languages/en_GB.xml");
    // The .svg was written first, yet the .png wins: the order of extensions decides, not the
    // order of creation.
    EXPECT_EQ(Resources::locate("Sprites/logo_English", ResourceKind::Picture)->filename(),
              "logo_English.png");
    EXPECT_EQ(Resources::locate("Fonts/KellySlab-Regular SDF", ResourceKind::Font)->filename(),
              "KellySlab-Regular SDF.ttf");
    EXPECT_EQ(Resources::locate("Audio/click", ResourceKind::Audio)->filename(), "click.wav");
    // The .xml exists, but it is not among the extensions tried for a picture; read as text, the
    // same path is found.
    EXPECT_FALSE(Resources::find("Languages/en_GB", ResourceKind::Picture).has_value());
    EXPECT_EQ(Resources::readText("Languages/en_GB"), "x");
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndLogged) {
    put("inside.xml");
    for (const char* path : {"/etc/passwd", "../inside", "a/../inside", "./inside", "a//b", "",
                             "a\\..\\b", "Sprites/"}) {
        SCOPED_TRACE(path);
        // Clearing the log ties the refusal to this path; a line left by an earlier path would
        // otherwise satisfy the check.
        log.clear();
        EXPECT_FALSE(Resources::locate(path, ResourceKind::Text).has_value());
        EXPECT_TRUE(log.contains("refused"));
    }
    EXPECT_TRUE(Resources::isSafePath("Sprites/Gallery/05_town"));
}

TEST_F(ResourcesTest, MissingResourceNamesWhatWasTried) {
    EXPECT_FALSE(Resources::readText("gloamreach_xx").has_value());
    EXPECT_TRUE(log.contains("gloamreach_xx"));
    EXPECT_TRUE(log.contains(".xml"));
}

TEST_F(ResourcesTest, SpritesKnowTheirNameAndNaturalSize) {
    test::writePng(root.path() / "Sprites/Dice/die3.png", 300, 120,
                   std::vector<std::uint8_t>(300 * 120 * 4, 90));
    put("Sprites/Sets/separator_0.svg", "<svg xmlns='x' width=\"600\" height=\"48\"></svg>");
    const auto die = Sprite::load("Sprites/Dice/die3");
    ASSERT_TRUE(die);
    EXPECT_EQ(die->name(), "die3");
    EXPECT_EQ(die->width(), 300);
    EXPECT_EQ(die->height(), 120);
    // Compares pointers, so the second load must hand back the same object and not merely an equal
    // one.
    EXPECT_EQ(Sprite::load("Sprites/Dice/die3"), die) << "cached by resource path";
    const auto rule = Sprite::load("Sprites/Sets/separator_0");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->width(), 600);
    EXPECT_EQ(Sprite::load("Sprites/none"), nullptr);
}

TEST_F(ResourcesTest, PictureSizesAreReadOnlyWhereTheFileStatesThemSoundly) {
    struct Case {
        const char* name;
        std::string bytes;  // of "picture.svg"; empty: a PNG of 7 x 3 (cut to cutPng bytes)
        int width;          // 0: the size is unknown
        int height;
        std::size_t cutPng = 0;
    };
    const auto svg = [](const std::string& attributes) {
        return "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg "
               "xmlns=\"http://www.w3.org/2000/svg\" " +
               attributes + "><rect width=\"1\" height=\"1\"/></svg>";
    };
    // Fractions are dropped (600.9px gives 600) and a side may be at most 1000000. A unit other
    // than px, a percentage, a negative or non-finite value, malformed markup or a root other than
    // svg leaves the size unknown.
    const Case cases[] = {
        {"a PNG", "", 7, 3},
        {"a PNG cut inside its header", "", 0, 0, 20},
        {"not a PNG", "GIF89a and more bytes than a header", 0, 0},
        {"plain numbers", svg("width=\"600\" height=\"48\""), 600, 48},
        {"pixels, spaces, a fraction", svg("width=\" 600.9px \" height='48px'"), 600, 48},
        {"the largest side", svg("width=\"1000000\" height=\"48\""), 1000000, 48},
        {"past the largest side", svg("width=\"1000001\" height=\"48\""), 0, 0},
        {"far past any int", svg("width=\"1e20\" height=\"48\""), 0, 0},
        {"not a number", svg("width=\"nan\" height=\"inf\""), 0, 0},
        {"negative", svg("width=\"-600\" height=\"48\""), 0, 0},
        {"far below any int", svg("width=\"-1e20\" height=\"5\""), 0, 0},
        {"a share of the view", svg("width=\"100%\" height=\"100%\""), 0, 0},
        {"another unit", svg("width=\"10cm\" height=\"5cm\""), 0, 0},
        {"no size", svg("viewBox=\"0 0 10 10\""), 0, 0},
        {"a width only in a child", "<svg><g width=\"600\" height=\"48\"/></svg>", 0, 0},
        {"another root", "<html width=\"600\" height=\"48\"/>", 0, 0},
        {"not well-formed", "<svg width=\"600\" height=\"48\"", 0, 0},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = root.path() / "picture.svg";
        if (c.bytes.empty() || c.bytes.rfind("GIF", 0) == 0) {
            file = root.path() / "picture.png";
            if (c.bytes.empty()) {
                test::writePng(file, 7, 3, std::vector<std::uint8_t>(7 * 3 * 4, 255));
                // Twenty bytes keep the signature (8), the length and type of the header chunk (8)
                // and the width (4), but lose the height.
                if (c.cutPng) std::filesystem::resize_file(file, c.cutPng);
            } else {
                std::ofstream(file, std::ios::binary) << c.bytes;
            }
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        // Starting at -1 shows that a failed read still writes 0 to both sides; if it left them
        // alone, the checks below would see -1.
        int width = -1, height = -1;
        EXPECT_EQ(readPictureSize(file, width, height), c.width > 0) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

}  // namespace
}  // namespace gloam::engine
