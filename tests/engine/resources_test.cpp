#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

class ResourcesTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        Resources::setRoot(root.path());
    }
    void put(const std::string& relative, const std::string& bytes = "x") {
        const auto path = root.path() / relative;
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
    EXPECT_EQ(Resources::locate("Sprites/logo_English", ResourceKind::Picture)->filename(),
              "logo_English.png");
    EXPECT_EQ(Resources::locate("Fonts/KellySlab-Regular SDF", ResourceKind::Font)->filename(),
              "KellySlab-Regular SDF.ttf");
    EXPECT_EQ(Resources::locate("Audio/click", ResourceKind::Audio)->filename(), "click.wav");
    EXPECT_FALSE(Resources::find("Languages/en_GB", ResourceKind::Picture).has_value());
    EXPECT_EQ(Resources::readText("Languages/en_GB"), "x");
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndLogged) {
    put("inside.xml");
    for (const char* path : {"/etc/passwd", "../inside", "a/../inside", "./inside", "a//b", "",
                             "a\\..\\b", "Sprites/"}) {
        SCOPED_TRACE(path);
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
    // A minimal PNG header: signature and IHDR with 300 x 120.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    png += std::string("\0\0\x01\x2c\0\0\0\x78", 8);
    put("Sprites/Dice/die3.png", png);
    put("Sprites/Sets/separator_0.svg", "<svg xmlns='x' width=\"600\" height=\"48\"></svg>");
    const auto die = Sprite::load("Sprites/Dice/die3");
    ASSERT_TRUE(die);
    EXPECT_EQ(die->name(), "die3");
    EXPECT_EQ(die->width(), 300);
    EXPECT_EQ(die->height(), 120);
    EXPECT_EQ(Sprite::load("Sprites/Dice/die3"), die) << "cached by resource path";
    const auto rule = Sprite::load("Sprites/Sets/separator_0");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->width(), 600);
    EXPECT_EQ(Sprite::load("Sprites/none"), nullptr);
}

}  // namespace
}  // namespace gloam::engine
