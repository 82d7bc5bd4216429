/*
 * Checks what the drawer and the font library keep between frames: pictures, drawn lines of text,
 * open fonts and measured widths. The fixture writes patterned and plain pictures into its own
 * assets folder, the tests build draw lists from them by hand, and a canvas draws the lists so
 * that its pixels or its drawer's counters can be compared. What is kept has to stay within its
 * limit, and it must not show in a screenshot or a measured width, whatever came before. One test
 * runs the engine itself with a recording renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/ttf_text_layout.hpp"
#include "engine/sprite.hpp"
#include "engine/widgets.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

class PictureCache : public test::SdlTest {
  protected:
    void SetUp() override {
        // An override replaces the base's SetUp, so it is called by hand, and first, before
        // pictures are written under assets().
        SdlTest::SetUp();
        writePattern("Sprites/UI/background", 1080, 1920);
        writePattern("Sprites/Gallery/scene", 600, 400);
        writePicture("Sprites/UI/plain", 300, 300, 0x7FA36BFF);
    }

    // A picture of fine stripes, diagonal bands and a soft edge, so that any change in how it
    // is scaled shows in the pixels.
    void writePattern(const std::string& resourcePath, int width, int height) {
        // RGBA32 names the order of the bytes in memory, so p[0] is red and p[3] is alpha on any
        // byte order.
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < height; ++y) {
            // The pitch is in bytes and may be more than width * 4, so rows are found by it and
            // not by the width.
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = row + x * 4;
                // Stripes one pixel wide, 20 on even columns and 230 on odd ones. The averaging
                // test below counts on these two values: their mean is 125.
                p[0] = (x % 2) ? 230 : 20;
                p[1] = static_cast<std::uint8_t>(((x + y) / 7) % 2 ? 200 : 40);
                p[2] = static_cast<std::uint8_t>(y * 255 / height);
                // The left eighth fades in. At a width of 1080 that is 135 columns: alpha is 0 at
                // x = 0, 253 at x = 134 and 255 from x = 135 on. Tests that read exact colours
                // have to stay to the right of it.
                p[3] = static_cast<std::uint8_t>(x < width / 8 ? 255 * x / (width / 8) : 255);
            }
        }
        const auto file = assets() / (resourcePath + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // A missing picture is reported with EXPECT, because ASSERT returns without a value and cannot
    // be used in a function that returns one.
    static DrawItem image(const std::string& path, Rect r) {
        DrawItem item;
        item.rect = r;
        item.sprite = Sprite::load(path);
        EXPECT_TRUE(item.sprite) << path;
        return item;
    }
    static DrawItem text(std::string t, Rect r, float size) {
        DrawItem item;
        item.kind = DrawItem::Kind::RichText;
        item.rect = r;
        item.text = std::move(t);
        item.style.rich = true;
        item.style.size = size;
        item.color = Color::rgb(0xE8E1D3);
        return item;
    }
    // A screen with pictures drawn smaller and larger than they are, kept in proportion, cut in
    // nine, and inline in a text.
    static DrawList screen() {
        // The two scene items differ in size on purpose: kept in proportion in 952 x 700 the scene
        // is 952 wide and about 635 high, the other is 200 x 150. The upload test expects the size
        // of the larger one.
        DrawList frame;
        frame.items.push_back(image("Sprites/UI/background", {0, 0, 1080, 1920}));
        auto scene = image("Sprites/Gallery/scene", {64, 1100, 952, 700});
        scene.preserveAspect = true;
        frame.items.push_back(scene);
        frame.items.push_back(image("Sprites/Gallery/scene", {100, 100, 200, 150}));
        auto card = image("Sprites/UI/card", {64, 600, 952, 300});
        card.sliceBorder = 12;
        frame.items.push_back(card);
        frame.items.push_back(text(
            "<b>Cold</b> wakes you.\n<align=\"center\"><sprite=\"separator\" index=0></align>\n"
            "<i>One low note</i>, held far longer than any breath should hold it.",
            {64, 300, 952, 280}, 40));
        return frame;
    }
    // Row by row from the top, so two canvases of one size can be compared as plain vectors.
    static std::vector<std::uint32_t> pixels(const OffscreenCanvas& c) {
        std::vector<std::uint32_t> out;
        out.reserve(static_cast<std::size_t>(c.width() * c.height()));
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                out.push_back(c.pixel(x, y));
        return out;
    }
};

// Screenshots and headless frames never depend on what was drawn, dropped or evicted before.
TEST_F(PictureCache, AScreenshotIsTheSameToThePixelWhateverCameBefore) {
    OffscreenCanvas fresh;
    ASSERT_TRUE(fresh.ready());
    fresh.draw(screen());
    const auto expected = pixels(fresh);

    OffscreenCanvas canvas;
    canvas.draw(screen());
    EXPECT_EQ(pixels(canvas), expected);
    // Another screen: every picture let go, many lines of text pushed through the cache and
    // many font sizes opened and closed again.
    canvas.drawer().keepOnlyPictures({});
    // The count is read after an empty frame, which draws no picture and so gives the cache no
    // reason to take one in again.
    canvas.draw(DrawList{});
    EXPECT_EQ(canvas.drawer().cachedPictures(), 0u);
    // The sizes run from 20 to 59 and come round three times in the 120 frames, with a different
    // text in each, so neither a line nor its measured width can serve twice.
    for (int i = 0; i < 120; ++i) {
        DrawList other;
        other.items.push_back(text("Line " + std::to_string(i) + " of the <i>other</i> screen",
                                   {64, 900, 952, 200}, 20 + static_cast<float>(i % 40)));
        canvas.draw(other);
    }
    canvas.draw(screen());
    EXPECT_EQ(pixels(canvas), expected) << "the screen drawn again after all that";
}

// All cases share one drawer and run in order: the later rows depend on what the earlier ones
// uploaded. Moving the last row up would change its answer, since the larger copy it expects comes
// from the 1080 x 1920 frames.
TEST_F(PictureCache, AWindowUploadsPicturesAtTheLargestSizeTheyAreDrawn) {
    OffscreenCanvas window(540, 960);
    window.drawer().setPicturesAtDrawnSize(true);
    auto& drawer = window.drawer();
    struct Case {
        const char* what;
        int targetWidth, targetHeight;
        const char* picture;
        std::pair<int, int> uploaded;
    };
    // The scene's 476 x 318 comes from its largest item: 600 x 400 fits 952 x 700 at 952 / 600,
    // which gives 952 x 634.7, halved 476 x 317.3, with the part pixel rounded up. At full scale
    // it would need 952 pixels but has 600, so it stays at 600 x 400. The 64 x 32 card is cut in
    // nine, so it follows the target's scale of a half and not its box.
    const Case cases[] = {
        {"a background at half size", 540, 960, "Sprites/UI/background", {540, 960}},
        {"kept in proportion in its box", 540, 960, "Sprites/Gallery/scene", {476, 318}},
        {"cut in nine: at the target's scale", 540, 960, "Sprites/UI/card", {32, 16}},
        {"the window grew: uploaded again", 1080, 1920, "Sprites/UI/background", {1080, 1920}},
        {"never larger than the picture", 1080, 1920, "Sprites/Gallery/scene", {600, 400}},
        {"the window shrank: the larger copy stays",
         540,
         960,
         "Sprites/UI/background",
         {1080, 1920}},
    };
    for (const auto& c : cases) {
        // The target's size is passed in directly, which lets the window grow and shrink without a
        // new canvas or a new cache.
        drawer.draw(screen(), c.targetWidth, c.targetHeight);
        EXPECT_EQ(drawer.uploadedSize(c.picture), c.uploaded) << c.what;
    }
    EXPECT_EQ(drawer.uploadedSize("Sprites/UI/plain"), std::make_pair(0, 0)) << "never drawn";
}

TEST_F(PictureCache, APictureDrawnSmallerIsTheAverageOfWhatItCovers) {
    // Stripes one pixel wide, halved: every pixel is the mean of a light and a dark one.
    OffscreenCanvas window(540, 960);
    // Without this setting the test would not be about the drawn size: the screenshot test above
    // leaves it alone.
    window.drawer().setPicturesAtDrawnSize(true);
    DrawList frame;
    frame.background = Color::rgb(0x000000);
    frame.items.push_back(image("Sprites/UI/background", {0, 0, 1080, 1920}));
    window.draw(frame);
    // Columns side by side, so that picking single source columns in place of averaging would show
    // as 20 or 230. All of them lie right of the soft edge, which ends at column 67 or so at half
    // size.
    for (const int x : {300, 301, 302, 480}) {
        const std::uint32_t p = window.pixel(x, 500);
        // A pixel is read as 0xRRGGBBAA, so the top byte is red, the channel that holds the
        // stripes.
        EXPECT_NEAR(static_cast<int>(p >> 24), (230 + 20) / 2, 2) << x;
    }
}

// Two ways for a picture to go are tried in turn: at a change of screen, by the list of what the
// next one holds, and within a screen, after a number of frames in which nothing held it.
TEST_F(PictureCache, LeavingAScreenLetsGoOfItsPicturesButKeepsWhatTheNextHolds) {
    OffscreenCanvas canvas(540, 960);
    auto& drawer = canvas.drawer();
    DrawList first;
    first.items.push_back(image("Sprites/UI/background", kCanvasRect));
    first.items.push_back(image("Sprites/Gallery/scene", {0, 0, 600, 400}));
    first.items.push_back(image("Sprites/UI/plain", {600, 0, 300, 300}));
    canvas.draw(first);
    ASSERT_EQ(drawer.cachedPictures(), 3u);

    // The next screen holds the background (under a fade, not drawn yet) and draws the plain
    // picture; the scene is of the screen that was left.
    drawer.keepOnlyPictures({"Sprites/UI/background"});
    DrawList next;
    next.items.push_back(image("Sprites/UI/plain", {0, 0, 300, 300}));
    canvas.draw(next);
    EXPECT_NE(drawer.uploadedSize("Sprites/UI/background").first, 0) << "held by the next";
    EXPECT_NE(drawer.uploadedSize("Sprites/UI/plain").first, 0) << "drawn by the next";
    EXPECT_EQ(drawer.uploadedSize("Sprites/Gallery/scene").first, 0) << "of the screen left";

    // Within a screen, a picture nothing holds any more (the last section's) goes after a
    // while; one a control still holds stays.
    canvas.draw(first);
    Sprite::clearCache();  // the shared records forget them; only what the frames hold is left
    // The pointer lives to the end of the test, so the plain picture is held through all the
    // frames below although none of them draws it.
    const SpritePtr held = Sprite::load("Sprites/UI/plain");
    DrawList later;
    later.items.push_back(image("Sprites/UI/background", kCanvasRect));
    // Counting from 0 to the limit + 1 inclusive draws the limit + 2 frames, just past the point
    // where an unheld picture has to be gone.
    for (std::uint64_t i = 0; i <= SdlDrawer::kUnheldPictureFrames + 1; ++i)
        canvas.draw(later);
    EXPECT_EQ(drawer.uploadedSize("Sprites/Gallery/scene").first, 0) << "held by nothing";
    EXPECT_NE(drawer.uploadedSize("Sprites/UI/plain").first, 0) << "still held";
    EXPECT_NE(drawer.uploadedSize("Sprites/UI/background").first, 0) << "drawn every frame";
}

// A renderer that records what the engine tells it.
class Recorder final : public RenderBackend {
  public:
    // The engine takes ownership of the recorder, so the lists live outside it and are kept by
    // reference. They have to outlive the engine.
    explicit Recorder(std::vector<std::vector<std::string>>& lists) : lists_(lists) {}
    void render(const DrawList&) override {}
    void screenChanged(const std::vector<std::string>& pictures) override {
        lists_.push_back(pictures);
    }
    bool screenshot(const DrawList&, const std::filesystem::path&, std::string&) override {
        return false;
    }

  private:
    std::vector<std::vector<std::string>>& lists_;
};

// The lists are declared before the engine, so they are destroyed after it and after the recorder
// that refers to them.
TEST_F(PictureCache, TheEngineTellsTheRendererWhichPicturesANewScreenHolds) {
    std::vector<std::vector<std::string>> lists;
    Engine engine;
    engine.setRenderer(std::make_unique<Recorder>(lists));
    engine.screens().add("First", [](Scene& s) {
        s.root().addChild("Picture").addComponent<Image>().setSprite("Sprites/Gallery/scene");
    });
    engine.screens().add("Second", [](Scene& s) {
        auto& hidden = s.root().addChild("Hidden");
        hidden.addComponent<Image>().setSprite("Sprites/UI/background");
        // An inactive object puts nothing on the screen, so its picture can reach the list only by
        // way of the scene's objects, not from a drawn frame.
        hidden.setActive(false);
        auto& button = s.root().addChild("Button");
        button.addComponent<Button>().disabledSprite = Sprite::load("Sprites/UI/plain");
    });
    ASSERT_TRUE(engine.loadScene("First"));
    engine.step();
    ASSERT_TRUE(engine.loadScene("Second"));
    engine.step();
    engine.shutdown();
    // Has to stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(lists.empty());
    // Looks in the last list alone: the first screen's list rightly names the scene, and searching
    // them all would fail the final check.
    auto has = [&](const std::string& p) {
        return std::find(lists.back().begin(), lists.back().end(), p) != lists.back().end();
    };
    EXPECT_TRUE(has("Sprites/UI/background")) << "hidden, but the screen holds it";
    EXPECT_TRUE(has("Sprites/UI/plain")) << "a control's disabled look";
    EXPECT_FALSE(has("Sprites/Gallery/scene")) << "of the screen left";
}

TEST_F(PictureCache, TextLinesStayWithinTheirBudgetAndTheLatestAreKept) {
    OffscreenCanvas canvas(540, 960);
    auto& drawer = canvas.drawer();
    // Half a screen at this target is 540 * 960 * 4 / 2 = 1,036,800 bytes, at four bytes a pixel.
    // The fixed minimum takes over where that share would be smaller.
    const std::size_t budget = std::max(SdlDrawer::kTextCacheMinimumBytes,
                                        SdlDrawer::kTextCacheHalfScreens * 540 * 960 * 4 / 2);
    DrawList last;
    for (int i = 0; i < 600; ++i) {
        last = DrawList{};
        last.items.push_back(
            text("Line " + std::to_string(i) + ": the lamp gutters and the corridor folds away",
                 {64, 1000, 952, 100}, 60));
        canvas.draw(last);
        // Checked after every frame and not once at the end, so going over the budget for a moment
        // fails too.
        ASSERT_LE(drawer.textBytes(), budget) << "after line " << i;
    }
    // The lines just drawn are still there: drawing them again makes nothing new.
    const std::size_t bytes = drawer.textBytes();
    // Bytes and lines are both compared: a line dropped and another of the same size made would
    // leave the bytes alone as they were.
    const std::size_t lines = drawer.cachedTexts();
    canvas.draw(last);
    EXPECT_EQ(drawer.textBytes(), bytes);
    EXPECT_EQ(drawer.cachedTexts(), lines);
}

TEST_F(PictureCache, FontsClosedPastTheLimitMeasureTheSameWhenOpenedAgain) {
    FontLibrary fonts;
    const auto& face = fonts.face("", false, true);
    std::vector<float> first;
    // Forty sizes from 20.3 to 59.3, so the widths compared below belong to sizes that are not
    // whole numbers.
    for (int size = 20; size < 60; ++size)
        first.push_back(fonts.width(face, static_cast<float>(size) + 0.3f, "Ash and bone"));
    EXPECT_LE(fonts.openFonts(), FontLibrary::kOpenFontLimit);
    FontLibrary other;  // measures nothing from a cache of the first
    const auto& again = other.face("", false, true);
    // Backwards, so the fonts are opened and closed in another order than in the first library.
    // Size 59 is compared with entry 39, size 20 with entry 0.
    for (int size = 59; size >= 20; --size) {
        EXPECT_FLOAT_EQ(other.width(again, static_cast<float>(size) + 0.3f, "Ash and bone"),
                        first[static_cast<std::size_t>(size - 20)])
            << size;
        EXPECT_LE(other.openFonts(), FontLibrary::kOpenFontLimit);
    }
}

// Any number of different texts (a fuzzer's, a long book's) keeps at most the limit of widths,
// and a width measured again after its entry went is the same.
TEST_F(PictureCache, TheWidthCacheHoldsAtMostItsLimitAndMeasuresTheSameAfter) {
    FontLibrary fonts;
    const auto& face = fonts.face("", false, false);
    // Measured once here and not again until the last line, after three times the limit of other
    // texts.
    const float ash = fonts.width(face, 30, "Ash and bone");
    const float often = fonts.width(face, 30, "asked for all along");
    for (std::size_t i = 0; i < 3 * FontLibrary::kWidthCacheLimit; ++i) {
        fonts.width(face, 30, "text " + std::to_string(i));
        // Asked for at every hundredth text, which keeps this entry in use while the others pass
        // through.
        if (i % 100 == 0) {
            EXPECT_FLOAT_EQ(fonts.width(face, 30, "asked for all along"), often);
        }
        ASSERT_LE(fonts.cachedWidths(), FontLibrary::kWidthCacheLimit);
    }
    // A cache that kept within its limit by holding next to nothing would pass the checks above
    // but not this one.
    EXPECT_GT(fonts.cachedWidths(), FontLibrary::kWidthCacheLimit / 2);
    EXPECT_FLOAT_EQ(fonts.width(face, 30, "Ash and bone"), ash);
}

}  // namespace
}  // namespace gloam::engine::sdl
