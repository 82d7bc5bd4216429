/*
 * Checks the way from a canvas point to a pixel and back, and what the renderer puts there. The
 * viewport tests are plain arithmetic. The others build a draw list, by hand or through an
 * engine's scene, draw it on an offscreen canvas and read pixels, comparing colours, brightness
 * over cells or the widths of lines. Canvas points count upwards from the bottom left and pixels
 * downwards from the top left, so a point has to go through the viewport before a pixel is read.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sprite.hpp"
#include "engine/widgets.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

// What a pixel shows where nothing was drawn, as 0xRRGGBBAA. The frames here leave their
// background unset, so this is also the colour of the bands beside the canvas.
constexpr std::uint32_t kInk = 0x0D0F14FF;

class RendererTest : public test::SdlTest {
  protected:
    static DrawItem box(Rect r, Color c) {
        DrawItem item;
        item.rect = r;
        item.color = c;
        return item;
    }
    // A canvas point of the frame on a canvas-sized target.
    std::uint32_t at(const OffscreenCanvas& canvas, float x, float y) {
        // The viewport turns y over: on a 1080 x 1920 target the canvas point (200, 150) is the
        // pixel (200, 1770).
        const auto p = Viewport::fit(canvas.width(), canvas.height()).toTarget({x, y});
        return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST(Viewport, CanvasFitsAndIsCentred) {
    struct Case {
        int width, height;
        float scale, x, y;
    };
    // The smaller of the two ratios gives the scale, and what is left over is split evenly. For
    // 1920 x 1080 the scale is 1080 / 1920 = 0.5625, the canvas is 607.5 pixels wide, and a band
    // of 656.25 is left at each side.
    const Case cases[] = {
        {1080, 1920, 1.0f, 0, 0},
        {540, 960, 0.5f, 0, 0},
        {1920, 1080, 0.5625f, (1920 - 607.5f) / 2, 0},
        {1080, 2400, 1.0f, 0, 240},
    };
    for (const auto& c : cases) {
        const auto vp = Viewport::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(vp.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(vp.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(vp.y, c.y) << c.width << "x" << c.height;
        // The canvas' top-left corner is the target's, offset; y turns over.
        const auto topLeft = vp.toTarget({0, kCanvasHeight});
        EXPECT_FLOAT_EQ(topLeft.x, c.x);
        EXPECT_FLOAT_EQ(topLeft.y, c.y);
        // There and back again has to give the same point, which catches an offset or a turn of y
        // applied one way only.
        const auto back = vp.toCanvas(vp.toTarget({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(Viewport, WindowPointsReachTheCanvasAtAnyPixelDensity) {
    struct Case {
        Vec2 window, drawable, point, canvas;
    };
    // Points of the window are first scaled to pixels of the drawable, then taken to the canvas.
    // In the last row the scale is a half, the canvas is 540 pixels wide in 1000, and so x = 230
    // is its left edge and y = 960 its bottom.
    const Case cases[] = {
        {{540, 960}, {540, 960}, {270, 480}, {540, 960}},
        {{540, 960}, {1080, 1920}, {270, 480}, {540, 960}},      // high density
        {{540, 960}, {1080, 1920}, {0, 0}, {0, kCanvasHeight}},  // top-left corner
        {{1000, 960}, {1000, 960}, {230, 960}, {0, 0}},          // letterboxed at the sides
    };
    for (const auto& c : cases) {
        const Vec2 got = windowToCanvas(c.point, c.window, c.drawable);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.point.x << "," << c.point.y;
    }
}

TEST(Viewport, ACanvasThatFollowsTheScreenFillsItAndItsScreenshotsAreInDevicePixels) {
    const struct {
        const char* name;
        Canvas canvas;
        int width, height;  // device pixels
    } cases[] = {
        {"phone", Canvas::screen(412, 915, 2.625f), 1082, 2402},
        {"desktop", Canvas::display({1366, 768}, 96), 1366, 768},
        {"landscape", Canvas::screen(915, 412, 2.625f), 2402, 1082},
    };
    // The phone's 412 x 915 units at 2.625 are 1081.5 x 2401.9 pixels, which is why the sizes may
    // differ by one pixel and the bands by half a pixel.
    for (const auto& c : cases) {
        const auto [w, h] = screenshotSize(c.canvas);
        EXPECT_NEAR(w, c.width, 1) << c.name;
        EXPECT_NEAR(h, c.height, 1) << c.name;
        // The canvas' own size has to be passed: the default reference canvas has other
        // proportions and would leave bands.
        const auto vp = Viewport::fit(w, h, c.canvas.size);
        EXPECT_NEAR(vp.x, 0, 0.5f) << c.name << ": no band at the sides";
        EXPECT_NEAR(vp.y, 0, 0.5f) << c.name << ": none above and below";
        EXPECT_NEAR(vp.scale, c.canvas.pixelsPerUnit(), 1e-3f) << c.name;
        // The window's top-left corner is the canvas' top-left, its bottom-right the canvas'.
        const Vec2 window{static_cast<float>(w), static_cast<float>(h)};
        // The top of the window is the full canvas height and not 0, because y counts upwards on
        // the canvas.
        const Vec2 corner = windowToCanvas({0, 0}, window, window, c.canvas.size);
        EXPECT_NEAR(corner.y, c.canvas.size.y, 0.5f) << c.name;
        const Vec2 far = windowToCanvas(window, window, window, c.canvas.size);
        EXPECT_NEAR(far.x, c.canvas.size.x, 1.5f) << c.name;
        EXPECT_NEAR(far.y, 0, 1.5f) << c.name;
    }
    // The reference canvas has whole sizes, so here nothing may be off by rounding.
    const auto [w, h] = screenshotSize(Canvas::reference());
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
}

TEST_F(RendererTest, RectanglesPicturesClipAndOpacity) {
    OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.ready());
    DrawList frame;
    frame.items.push_back(box({100, 100, 200, 100}, Color::rgb(0x7FA36B)));  // bottom-left
    auto faded = box({400, 100, 200, 100}, Color::white());
    // White at opacity 0 on a dark ground: the slightest trace of it would change the pixel.
    faded.opacity = 0;
    frame.items.push_back(faded);
    auto clipped = box({100, 1000, 800, 100}, Color::rgb(0x8C1C13));
    // The box runs from x = 100 to 900 and the clip ends at 400, so both points checked lie in the
    // box and only the clip tells them apart.
    clipped.clip = Rect{100, 1000, 300, 100};
    frame.items.push_back(clipped);
    DrawItem picture;
    picture.rect = {500, 1500, 256, 256};
    picture.sprite = Sprite::load("Sprites/UI/card");  // 64 x 32
    picture.preserveAspect = true;
    ASSERT_TRUE(picture.sprite);
    frame.items.push_back(picture);
    // White at half alpha over the background: red becomes (255 + 13) / 2 = 134, give or take 2
    // for rounding.
    auto half = box({700, 100, 200, 100}, Color::white().withAlpha(0.5f));
    frame.items.push_back(half);
    canvas.draw(frame);

    EXPECT_EQ(at(canvas, 10, 10), kInk);
    EXPECT_EQ(at(canvas, 200, 150), 0x7FA36BFFu);
    EXPECT_EQ(at(canvas, 500, 150), kInk) << "opacity 0 draws nothing";
    EXPECT_EQ(at(canvas, 200, 1050), 0x8C1C13FFu);
    EXPECT_EQ(at(canvas, 600, 1050), kInk) << "outside the clip";
    // 64 x 32 in 256 x 256 keeps its aspect: 256 x 128, centred vertically.
    EXPECT_EQ(at(canvas, 628, 1628), 0x8C1C13FFu);
    // The picture fills y = 1564 to 1692 of its box from 1500 to 1756, so 1520 and 1740 fall in
    // the empty strips below and above it.
    EXPECT_EQ(at(canvas, 628, 1520), kInk);
    EXPECT_EQ(at(canvas, 628, 1740), kInk);
    const std::uint32_t mixed = at(canvas, 800, 150);
    EXPECT_NEAR(static_cast<int>(mixed >> 24), (0xFF + 0x0D) / 2, 2) << std::hex << mixed;
}

TEST_F(RendererTest, LetterboxIsTheBackground) {
    // At 800 x 400 the scale is 400 / 1920, so the canvas is 225 pixels wide in the middle with a
    // band of 287.5 at each side. Columns 5 and 795 are well inside the bands.
    OffscreenCanvas wide(800, 400);
    DrawList frame;
    frame.items.push_back(box(kCanvasRect, Color::rgb(0x222735)));
    wide.draw(frame);
    EXPECT_EQ(wide.pixel(5, 200), kInk);
    EXPECT_EQ(wide.pixel(795, 200), kInk);
    EXPECT_EQ(wide.pixel(400, 200), 0x222735FFu);
}

TEST_F(RendererTest, TextIsDrawnInItsBox) {
    OffscreenCanvas canvas;
    DrawList frame;
    DrawItem text;
    text.kind = DrawItem::Kind::RichText;
    text.rect = {100, 1400, 880, 300};
    text.text = "<b>Gloam</b> <i>reach</i><br><sprite=\"separator\" index=0>";
    text.style.rich = true;
    text.style.size = 60;
    text.color = Color::rgb(0xE8E1D3);
    frame.items.push_back(text);
    canvas.draw(frame);
    int lit = 0;
    int outside = 0;
    // Every second pixel both ways, a quarter of them all, is enough to find stray ink and keeps
    // the loop short.
    for (int y = 0; y < canvas.height(); y += 2) {
        for (int x = 0; x < canvas.width(); x += 2) {
            if (canvas.pixel(x, y) == kInk) continue;
            // The box reaches from 1400 to 1700 in canvas units, which are rows 220 to 520 from
            // the top. The rows are taken from 1920 by hand, so this holds for a full-size canvas.
            const bool inBox = x >= 100 && x <= 980 && y >= 1920 - 1700 && y <= 1920 - 1400;
            (inBox ? lit : outside)++;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(canvas.drawer().cachedTexts(), 0u);
    // The one picture is the separator set inside the text, which passes through the same picture
    // cache as images do.
    EXPECT_EQ(canvas.drawer().cachedPictures(), 1u);
}

// The mean brightness of square cells of the canvas, `cell` layout units wide, as a target of
// any size shows them: each pixel counts for the cell its centre falls in.
std::vector<float> cellBrightness(const OffscreenCanvas& target, float cell) {
    const int columns = static_cast<int>(std::ceil(kCanvasWidth / cell));
    const int rows = static_cast<int>(std::ceil(kCanvasHeight / cell));
    std::vector<float> sum(static_cast<std::size_t>(columns * rows));
    std::vector<int> count(sum.size());
    const auto vp = Viewport::fit(target.width(), target.height());
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // The centre of the pixel is used, not its corner. At half size pixel 0 stands for the
            // canvas point 1, and a cell takes 12 x 12 pixels.
            const Vec2 c =
                vp.toCanvas({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const int col = static_cast<int>(c.x / cell);
            const int row = static_cast<int>(c.y / cell);
            // Leaves out the bands beside the canvas. The sign is tested on the point itself,
            // because the cast rounds towards zero and would put a point just left of the canvas
            // in column 0.
            if (c.x < 0 || c.y < 0 || col >= columns || row >= rows) continue;
            const std::uint32_t p = target.pixel(x, y);
            const auto i = static_cast<std::size_t>(row * columns + col);
            // The mean of red, green and blue; the lowest byte is alpha and is left out.
            sum[i] +=
                static_cast<float>(((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff)) / 3;
            ++count[i];
        }
    }
    // A cell that no pixel centre fell in stays at 0, which avoids a division by zero.
    for (std::size_t i = 0; i < sum.size(); ++i)
        if (count[i] > 0) sum[i] /= static_cast<float>(count[i]);
    return sum;
}

// Where bold or italic starts or ends, and across a whole line, a window of any size shows the
// words where the full-size frame has them: no space lost or doubled, no line that runs long.
TEST_F(RendererTest, TextAtWindowScaleMatchesTheFullSizeFrameScaledDown) {
    DrawList frame;
    auto add = [&](Rect rect, std::string text, TextAlign align, float size) {
        DrawItem item;
        item.kind = DrawItem::Kind::RichText;
        item.rect = rect;
        item.text = std::move(text);
        item.style.rich = true;
        item.style.size = size;
        item.style.align = align;
        item.style.lineSpacing = 1.35f;
        item.color = Color::rgb(0xE8E1D3);
        frame.items.push_back(std::move(item));
    };
    // The missing space in "fall.<i>It" is deliberate: words that touch at a change of style must
    // stay together, as those with a space must stay apart.
    const std::string story =
        "Behind the door, somewhere in the dark beyond the light, someone is humming. <i>One low "
        "note</i>, held far longer than any breath should hold it. <b>It does not</b> rise or "
        "fall.<i>It simply</i> goes on, <b><i>patient</i></b>, as though it had always been.";
    add({64, 1150, 952, 700}, story, TextAlign::Left, 43.2f);
    // The same story again in justified lines, where the spaces are stretched and an error in a
    // width would move the words after it.
    add({64, 700, 952, 420}, story, TextAlign::Justified, 43.2f);
    add({64, 560, 952, 120}, "<i>VELL & DAUGHTER</i> \u00b7 <b>ROPE</b> \u00b7 CANVAS",
        TextAlign::Centre, 40);
    add({64, 420, 952, 120}, "Tap to <b>continue</b>", TextAlign::Right, 36);
    add({64, 100, 952, 300},
        "<size=60%>small</size> and <size=150%>large</size> <i>side by side</i> on a line",
        TextAlign::Left, 40);

    OffscreenCanvas full;
    ASSERT_TRUE(full.ready());
    full.draw(frame);
    // The same cell has to be used for the full frame and for the windows, since the values are
    // compared by index.
    constexpr float kCell = 24;
    const auto expected = cellBrightness(full, kCell);
    // Small glyphs are drawn with hinting of their own, so their ink differs a little from
    // large glyphs scaled down; words out of place differ by far more.
    struct Case {
        int width, height;
        float meanTolerance;   // over the cells with text in them
        float worstTolerance;  // of any cell
    };
    // The smaller the target, the fewer pixels a cell averages and the more a glyph's own shape
    // counts, so the tolerances grow. In the last row the scale is 500 / 1920, which makes text of
    // 43.2 units about 11 pixels high.
    const Case cases[] = {
        {540, 960, 3.2f, 20},   // the window as it used to open
        {1000, 960, 3.2f, 20},  // letterboxed
        {720, 1280, 3.0f, 20},  // a phone's pixels
        {405, 720, 4.3f, 25},   // a small laptop screen
        {300, 500, 8.0f, 45},   // glyphs about 11 pixels high
    };
    for (const auto& c : cases) {
        OffscreenCanvas window(c.width, c.height);
        ASSERT_TRUE(window.ready());
        window.draw(frame);
        const auto got = cellBrightness(window, kCell);
        float worst = 0;
        double total = 0;
        int inked = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const float d = std::abs(got[i] - expected[i]);
            worst = std::max(worst, d);
            // Bare background has a brightness of (13 + 15 + 20) / 3 = 16, so above 30 there is
            // text. Taking the larger of the two counts a word that is in one frame and missing
            // from the other.
            if (std::max(got[i], expected[i]) > 30) {
                total += d;
                ++inked;
            }
        }
        // Stops before the division below if there is no text, and keeps two empty frames from
        // passing as equal.
        ASSERT_GT(inked, 100);
        EXPECT_LE(total / inked, c.meanTolerance) << c.width << "x" << c.height;
        EXPECT_LE(worst, c.worstTolerance) << c.width << "x" << c.height;
    }
}

TEST_F(RendererTest, ScreenshotWritesTheFrame) {
    OffscreenRenderer renderer;
    DrawList frame;
    // The box covers only a quarter of the canvas, so the size read back is that of the frame and
    // not of what is drawn in it.
    frame.items.push_back(box({0, 0, 540, 960}, Color::rgb(0x4B3A5A)));
    test::TempFolder out;
    std::string error;
    ASSERT_TRUE(renderer.screenshot(frame, out.path() / "frame.png", error)) << error;
    // Read back from the disk, so the test sees the finished file and not just the call's word for
    // it.
    SDL_Surface* png = IMG_Load((out.path() / "frame.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenWholeIsAnError) {
    OffscreenRenderer renderer;
    DrawList frame;
    frame.items.push_back(box({0, 0, 540, 960}, Color::rgb(0x4B3A5A)));
    test::TempFolder out;
    std::filesystem::create_directories(out.path() / "a folder");
    const struct {
        const char* name;
        std::filesystem::path file;
    } cases[] = {
        {"a folder that does not exist", out.path() / "no" / "such" / "x.png"},
        {"a folder in the way", out.path() / "a folder"},
        {"a full disk", "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(renderer.screenshot(frame, c.file, error));
        // False alone is not enough: the caller needs a message it can show.
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
}

// A button whose layout height is not a whole number of units (the creation screen's link at
// most font sizes), drawn in nine parts through the engine's draw step at several window
// scales: every pixel row inside it has the button's colour, none shows a seam.
TEST_F(RendererTest, APictureInNinePartsHasNoSeamAtAFractionalHeight) {
    writePicture("Sprites/UI/flat", 48, 48, 0x222735FF);
    const struct {
        float height;
        // 127.9999 and 128.0001 lie on either side of a whole number, where rounding the parts one
        // by one could leave a row empty between them or not.
        int width, targetHeight;  // the target the canvas is drawn on
    } cases[] = {{127.9999f, 1080, 1920}, {128.0001f, 1080, 1920}, {127.9999f, 540, 960},
                 {127.6f, 540, 960},      {127.9999f, 720, 1280},  {131.3f, 405, 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " on " + std::to_string(c.width) + "x" +
                     std::to_string(c.targetHeight));
        Engine engine;
        const float height = c.height;
        engine.screens().add("Seams", [height](Scene& scene) {
            auto& button = scene.create("Button");
            // The place is that of the centre, so adding half the height keeps the lower edge at y
            // = 112 for every height. Across, the button runs from x = 64 to 1016.
            button.rect().place({0, 0}, {952, height}, {540, 112 + height / 2});
            auto& image = button.addComponent<Image>();
            image.setSprite("Sprites/UI/flat");
            image.sliceBorder = 12;
        });
        ASSERT_TRUE(engine.loadScene("Seams"));
        engine.step();
        OffscreenCanvas canvas(c.width, c.targetHeight);
        ASSERT_TRUE(canvas.ready());
        const Viewport vp = Viewport::fit(c.width, c.targetHeight);
        // The draw list is built for the scale it will be drawn at, so the same scale has to come
        // from the same viewport as the canvas.
        canvas.draw(engine.buildDrawList(vp.scale));
        // The two outermost rows at each end are left out, because an edge at a fraction of a
        // pixel may be blended there. At 127.9999 on the full-size target rows 1682 to 1806
        // remain.
        const int top = static_cast<int>(vp.toTarget({540, 112 + c.height}).y) + 2;
        const int bottom = static_cast<int>(vp.toTarget({540, 112}).y) - 2;
        ASSERT_LT(top, bottom);
        // Each column is followed from top to bottom, so it crosses both joins between the upper,
        // middle and lower parts.
        for (const float x : {100.0f, 540.0f, 1000.0f}) {
            const int px = static_cast<int>(vp.toTarget({x, 0}).x);
            for (int y = top; y <= bottom; ++y)
                ASSERT_EQ(canvas.pixel(px, y), 0x222735FFu) << "row " << y << ", column " << px;
        }
        engine.shutdown();
    }
}

// Rules two units thick (the sheet's dividers) at many places, through the engine's draw step,
// at window sizes down to the smallest: every rule keeps at least one pixel and all of them
// the same number, across and along.
TEST_F(RendererTest, HairlinesKeepOneEvenWidthAtAnyWindowSize) {
    constexpr int kRules = 12;
    constexpr std::uint32_t kRule = 0x7FA36BFFu;
    // The scale goes from 0.25 to 1, so a rule of 2 units would be 0.5 pixels at 270 x 480 and 1.5
    // at 810 x 1440 if nothing were rounded.
    const struct {
        int width, height;
    } sizes[] = {{270, 480},  {300, 533},  {333, 592},  {405, 720},  {540, 960},
                 {607, 1080}, {810, 1440}, {1000, 960}, {1080, 1920}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Engine engine;
        engine.screens().add("Rules", [](Scene& scene) {
            for (int i = 0; i < kRules; ++i) {
                auto& across = scene.create("Across" + std::to_string(i));
                // The uneven step puts the rules at different fractions of a pixel. The highest
                // stands at 1371, well below the upright ones, which reach from 1600 to 1800, so
                // no two rules of different direction cross.
                across.rect().place({0, 0}, {800, 2}, {540, 300 + 97.37f * i});
                across.addComponent<Image>().color = Color::rgb(0x7FA36B);
                auto& along = scene.create("Along" + std::to_string(i));
                along.rect().place({0, 0}, {2, 200}, {100 + 71.13f * i, 1700});
                along.addComponent<Image>().color = Color::rgb(0x7FA36B);
            }
        });
        ASSERT_TRUE(engine.loadScene("Rules"));
        engine.step();
        OffscreenCanvas canvas(size.width, size.height);
        ASSERT_TRUE(canvas.ready());
        const Viewport vp = Viewport::fit(size.width, size.height);
        const DrawList frame = engine.buildDrawList(vp.scale);
        // The draw list already gives every rule a whole, even number of pixels (a renderer
        // that draws a rectangle of no height draws nothing).
        for (const auto& item : frame.items) {
            // The shorter side is the thickness whichever way the rule lies, and the scale turns
            // it into pixels.
            const float thickness = std::min(item.rect.width, item.rect.height) * vp.scale;
            EXPECT_GE(thickness, 1 - 1e-3) << item.object->name();
            EXPECT_NEAR(thickness, std::round(thickness), 1e-3) << item.object->name();
        }
        canvas.draw(frame);
        // The runs of the rule's colour met along a line of pixels.
        auto runs = [&](bool down, int fixed, int from, int to) {
            std::vector<int> out;
            int run = 0;
            for (int i = from; i <= to; ++i) {
                const bool ink = (down ? canvas.pixel(fixed, i) : canvas.pixel(i, fixed)) == kRule;
                if (ink) ++run;
                // A run also ends at the last pixel looked at, or one that touches the end would
                // be lost.
                if ((!ink || i == to) && run > 0) {
                    out.push_back(run);
                    run = 0;
                }
            }
            return out;
        };
        const Vec2 low = vp.toTarget({540, 250});
        const Vec2 high = vp.toTarget({540, 300 + 97.37f * kRules});
        // Starts at the higher canvas point, because that is the smaller pixel row. Column 540
        // passes through all the level rules and stops at about 1468, below the upright ones.
        const auto across =
            runs(true, static_cast<int>(low.x), static_cast<int>(high.y), static_cast<int>(low.y));
        const Vec2 left = vp.toTarget({50, 1700});
        const Vec2 right = vp.toTarget({100 + 71.13f * kRules, 1700});
        const auto along = runs(false, static_cast<int>(left.y), static_cast<int>(left.x),
                                static_cast<int>(right.x));
        for (const auto* found : {&across, &along}) {
            // Two rules run together would also give a wrong count. Knowing that there are twelve,
            // the loop below can compare them with the first.
            ASSERT_EQ(found->size(), static_cast<std::size_t>(kRules)) << "a rule vanished";
            for (const int width : *found)
                EXPECT_EQ(width, found->front()) << "uneven rules";
        }
        engine.shutdown();
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
