// Pictures larger than the game decodes are refused by their header, before their pixels take
// memory, with one log line, while pictures up to the limits are shown.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sprite.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

// The one colour of all the pictures that are shown here, the SVG's fill included. A pixel of it
// in the middle of the frame means that the picture was drawn.
constexpr std::uint32_t kShown = 0x7FA36BFFu;

// Makes pictures whose stated size and real content can be chosen apart, so a size far too large
// to store can still be tried.
class PictureLimits : public test::SdlTest {
  protected:
    // A PNG of a header alone that claims the size given (no pixels follow).
    void writePngHeader(const std::string& resourcePath, std::uint32_t width,
                        std::uint32_t height) {
        std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // Numbers in a PNG are stored with the highest byte first: 4000 becomes 00 00 0F A0.
        auto be = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<unsigned char>(v >> shift));
        };
        auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
            be(static_cast<std::uint32_t>(data.size()));
            // The checksum covers the type and the data but not the length before them, so the
            // start is noted after the length is written. A wrong checksum could get the file
            // refused as damaged and not for its size.
            const std::size_t start = bytes.size();
            bytes.insert(bytes.end(), type, type + 4);
            bytes.insert(bytes.end(), data.begin(), data.end());
            be(static_cast<std::uint32_t>(
                crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))));
        };
        std::vector<unsigned char> header;
        // Written out again because be() appends to the file's bytes, while the header has to be
        // complete before its length and checksum can be.
        for (const std::uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                header.push_back(static_cast<unsigned char>(v >> shift));
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
        chunk("IHDR", header);
        // The same few bytes whatever size is claimed: the whole file takes 65 bytes even for a
        // million pixels a side.
        chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
        chunk("IEND", {});
        write(resourcePath + ".png", std::string(bytes.begin(), bytes.end()));
    }
    void write(const std::string& name, const std::string& text) {
        const auto file = assets() / name;
        std::filesystem::create_directories(file.parent_path());
        // Binary, so that no byte of a PNG is changed as a line ending. The stream is a temporary,
        // closed at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(file, std::ios::binary) << text;
    }
    // The sizes are text and not numbers so that "100%", which gives no size in pixels, can be
    // passed as well.
    static std::string svg(const char* width, const char* height) {
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + width +
               "\" height=\"" + height + "\"><rect width=\"" + width + "\" height=\"" + height +
               "\" fill=\"#7FA36B\"/></svg>";
    }
};

TEST_F(PictureLimits, ALargerPictureIsRefusedByItsHeaderWithOneLine) {
    // Each file goes past one limit at a time where it can: 4097 x 4 is only 16,388 pixels but too
    // wide, and 4000 x 4001 is 16,004,000 pixels with both sides under 4096. The two that break
    // both limits are expected to name the side.
    writePicture("Sprites/Wide/at_limit", 4096, 4, 0x7FA36BFF);
    writePicture("Sprites/Wide/too_wide", 4097, 4, 0x7FA36BFF);
    writePicture("Sprites/Wide/too_tall", 4, 4097, 0x7FA36BFF);
    writePngHeader("Sprites/Wide/too_many_pixels", 4000, 4001);
    writePngHeader("Sprites/Wide/a_million_a_side", 1'000'000, 1'000'000);
    write("Sprites/Wide/small_svg.svg", svg("64", "64"));
    write("Sprites/Wide/huge_svg.svg", svg("12000", "12000"));
    write("Sprites/Wide/sizeless_svg.svg", svg("100%", "100%"));
    struct Case {
        const char* path;
        const char* says;  // in the one log line; none for a picture that is shown
    };
    const Case cases[] = {
        {"Sprites/Wide/at_limit", nullptr},
        {"Sprites/Wide/small_svg", nullptr},
        {"Sprites/Wide/too_wide", "4097 x 4 pixels, more than 4096 on a side"},
        {"Sprites/Wide/too_tall", "4 x 4097 pixels, more than 4096 on a side"},
        {"Sprites/Wide/too_many_pixels", "4000 x 4001 pixels, more than 16 megapixels"},
        {"Sprites/Wide/a_million_a_side", "1000000 x 1000000 pixels, more than 4096 on a side"},
        {"Sprites/Wide/huge_svg", "12000 x 12000 pixels, more than 4096 on a side"},
        {"Sprites/Wide/sizeless_svg", "its size cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each case, so the lines counted and searched below belong to this picture.
        log.clear();
        // A new canvas for each case starts with no picture uploaded and none refused.
        OffscreenCanvas canvas(540, 960);
        ASSERT_TRUE(canvas.ready());
        DrawList frame;
        DrawItem item;
        item.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        item.sprite = Sprite::load(c.path);
        // Loading gives a sprite for the refused pictures too, so a refusal is seen in the log and
        // the pixels and not here.
        ASSERT_TRUE(item.sprite);
        frame.items.push_back(item);
        canvas.draw(frame);
        canvas.draw(frame);  // a refused picture is not tried again
        int lines = 0;
        for (const auto& line : log.lines())
            if (line.text.find(c.path) != std::string::npos) ++lines;
        if (!c.says) {
            EXPECT_EQ(lines, 0) << (log.lines().empty() ? "" : log.lines().front().text);
            // The middle of a 540 x 960 target. The item is stretched over the whole canvas, so a
            // picture that is shown covers this point whatever its proportions.
            EXPECT_EQ(canvas.pixel(270, 480), kShown);
            continue;
        }
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.contains("is not shown") && log.contains(c.says))
            << (log.lines().empty() ? "no line" : log.lines().front().text);
        // A refused picture leaves something other than its colour here, so the log line and the
        // frame have to agree.
        EXPECT_NE(canvas.pixel(270, 480), kShown);
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
