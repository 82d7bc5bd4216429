/*
 * Checks how a resource path becomes a file on disk and how a picture's size is read from its
 * header. The fixture points Resources at a temporary folder of its own, and the tests write small
 * files there before asking for them. Lookups need only a path and an extension, so a one-byte
 * file will do; the size tests build real headers, both sound and broken. Refused and missing
 * paths are also checked through the captured log.
 */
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
        // The base goes first, so the root set on the next line is the one that stays, whatever
        // the base prepared.
        test::GameTest::SetUp();
        Resources::setRoot(root.path());
    }
    void put(const std::string& relative, const std::string& bytes = "x") {
        const auto path = root.path() / relative;
        // An output stream makes no folders, so the parents must exist first; for a bare name such
        // as "inside.xml" the parent is the root itself.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before a lookup looks for them.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    test::TempFolder root;
};

TEST_F(ResourcesTest, KindsTryTheirExtensionsInOrder) {
    // The logos are written so that each wins over the ones before it: English has svg and png and
    // gives the png, French adds a webp and gives that. The order is thus webp, png, svg, whatever
    // order the files were made in.
    put("Sprites/logo_English.svg");
    put("Sprites/logo_English.png");
    put("Sprites/logo_French.svg");
    put("Sprites/logo_French.png");
    put("Sprites/logo_French.webp");
    put("Fonts/KellySlab-Regular SDF.ttf");
    put("Audio/click.wav");
    put("Languages/en_GB.xml");
    EXPECT_EQ(Resources::locate("Sprites/logo_English", ResourceKind::Picture)->filename(),
              "logo_English.png");
    EXPECT_EQ(Resources::locate("Sprites/logo_French", ResourceKind::Picture)->filename(),
              "logo_French.webp");
    EXPECT_EQ(Resources::locate("Fonts/KellySlab-Regular SDF", ResourceKind::Font)->filename(),
              "KellySlab-Regular SDF.ttf");
    EXPECT_EQ(Resources::locate("Audio/click", ResourceKind::Audio)->filename(), "click.wav");
    // The xml file exists, but its extension is not a picture's, so the kind alone decides that
    // nothing is found here while readText finds it.
    EXPECT_FALSE(Resources::find("Languages/en_GB", ResourceKind::Picture).has_value());
    EXPECT_EQ(Resources::readText("Languages/en_GB"), "x");
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndLogged) {
    put("inside.xml");
    // "a/../inside" and "./inside" would both resolve to the inside.xml written above, so their
    // refusal comes from the path's form and not from an absent file. The same goes for empty
    // parts, a backslash and a trailing slash.
    for (const char* path : {"/etc/passwd", "../inside", "a/../inside", "./inside", "a//b", "",
                             "a\\..\\b", "Sprites/"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, or the refusal logged for the one before would satisfy the check.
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
    // Four bytes a pixel: 300 x 120 x 4 = 144000 bytes, all of the same value, since only the size
    // matters.
    test::writePng(root.path() / "Sprites/Dice/die3.png", 300, 120,
                   std::vector<std::uint8_t>(300 * 120 * 4, 90));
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

TEST_F(ResourcesTest, PictureSizesAreReadOnlyWhereTheFileStatesThemSoundly) {
    struct Case {
        const char* name;
        std::string bytes;  // of "picture.svg"; empty: a PNG of 7 x 3 (cut to cutPng bytes)
        int width;          // 0: the size is unknown
        int height;
        // Defaults to zero, which means uncut, so only the row that cuts its PNG has to give it.
        std::size_t cutPng = 0;
    };
    // The root follows a declaration and a comment, so a reader must skip both. The child has a
    // width and height of 1, which must not stand in for a root that states none.
    const auto svg = [](const std::string& attributes) {
        return "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg "
               "xmlns=\"http://www.w3.org/2000/svg\" " +
               attributes + "><rect width=\"1\" height=\"1\"/></svg>";
    };
    // A fraction is dropped, so 600.9px gives 600. A side may be 1000000 but not 1000001, and one
    // bad side makes both unknown: the row with width -1e20 and a sound height of 5 still expects
    // 0 and 0.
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
        // Empty bytes and the GIF text go to picture.png, everything else to picture.svg. Both
        // names are reused, and each write replaces the former content.
        if (c.bytes.empty() || c.bytes.rfind("GIF", 0) == 0) {
            file = root.path() / "picture.png";
            if (c.bytes.empty()) {
                test::writePng(file, 7, 3, std::vector<std::uint8_t>(7 * 3 * 4, 255));
                // Twenty bytes hold the signature (8), the first chunk's length and type (4 + 4)
                // and the width (4), so the cut falls just before the height.
                if (c.cutPng) std::filesystem::resize_file(file, c.cutPng);
            } else {
                std::ofstream(file, std::ios::binary) << c.bytes;
            }
        } else {
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        // Neither a real size nor the 0 of an unknown one, so the checks below also show that a
        // failed read sets both values.
        int width = -1, height = -1;
        EXPECT_EQ(readPictureSize(file, width, height), c.width > 0) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

// The first chunk of a WebP file states its size; a header that is cut, of another kind or
// of an impossible size gives none.
TEST_F(ResourcesTest, WebpSizesComeFromTheFirstChunk) {
    // Writes the lowest byte first: le(639, 3) gives 7F 02 00, as 639 is 0x27F.
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    // The outer size counts what follows it: "WEBP", the chunk's name and the chunk's size make 12
    // bytes, then the body. A lossy body of 18 bytes states 30, and the whole file has 38.
    const auto riff = [&](const std::string& chunk, const std::string& body) {
        return "RIFF" + le(static_cast<std::uint32_t>(12 + body.size()), 4) + "WEBP" + chunk +
               le(static_cast<std::uint32_t>(body.size()), 4) + body;
    };
    const std::string startCode = "\x9d\x01\x2a";
    // The length 3 is given because the literal ends in a zero byte; without it the string would
    // stop at two bytes and the start code and sizes would all shift.
    const auto lossy = [&](std::uint32_t w, std::uint32_t h, const std::string& code) {
        return riff("VP8 ", std::string("\x50\x2a\x00", 3) + code + le(w, 2) + le(h, 2) +
                                std::string(8, '\0'));
    };
    // Each side is stored less one in 14 bits, the height above the width: 7 x 3 becomes 6 | 2 <<
    // 14 = 32774. A width of 16384 fills its bits with 16383.
    const auto lossless = [&](std::uint32_t w, std::uint32_t h) {
        return riff("VP8L", "\x2f" + le((w - 1) | (h - 1) << 14, 4));
    };
    // Three bytes a side could state up to 16777216, so 1000001 fits the format and is turned down
    // by the reader's own limit.
    const auto extended = [&](std::uint32_t w, std::uint32_t h) {
        return riff("VP8X", le(0x10, 4) + le(w - 1, 3) + le(h - 1, 3));
    };
    struct Case {
        const char* name;
        std::string bytes;
        int width;  // 0: the size is unknown
        int height;
    };
    // The scale sits above the low 14 bits: 1080 | 0x4000 is 17464, and masking gives 1080 again.
    // The cut at 27 bytes leaves 20 of headers, 6 before the sizes and a single byte of the width.
    const Case cases[] = {
        {"lossy", lossy(1080, 720, startCode), 1080, 720},
        {"lossy with a scale in the top bits", lossy(1080 | 0x4000, 720 | 0x8000, startCode), 1080,
         720},
        {"lossy without its start code", lossy(1080, 720, "abc"), 0, 0},
        {"lossless, short as a tiny file is", lossless(7, 3), 7, 3},
        {"lossless, the largest side", lossless(16384, 1), 16384, 1},
        {"lossless without its signature", riff("VP8L", "\x2e" + le(0, 4)), 0, 0},
        {"extended", extended(640, 480), 640, 480},
        {"extended past the largest side", extended(1000001, 4), 0, 0},
        {"cut inside the header", lossy(1080, 720, startCode).substr(0, 27), 0, 0},
        {"another chunk first", riff("ALPH", std::string(16, '\0')), 0, 0},
        {"not RIFF", "RIFX" + lossy(8, 8, startCode).substr(4), 0, 0},
        {"RIFF but not WebP", std::string("RIFF\x10\0\0\0WAVEfmt ", 16) + std::string(20, '\0'), 0,
         0},
    };
    const auto file = root.path() / "picture.webp";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        int width = -1, height = -1;
        EXPECT_EQ(readPictureSize(file, width, height), c.width > 0) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

}  // namespace
}  // namespace gloam::engine
