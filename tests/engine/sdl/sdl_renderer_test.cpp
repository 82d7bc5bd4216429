#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/engine.hpp"
#include "engine/widgets.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sprite.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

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
        const auto p = Viewport::fit(canvas.width(), canvas.height()).toTarget({x, y});
        return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST(Viewport, CanvasFitsAndIsCentred) {
    struct Case {
        int width, height;
        float scale, x, y;
    };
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
        const auto back = vp.toCanvas(vp.toTarget({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(Viewport, WindowPointsReachTheCanvasAtAnyPixelDensity) {
    struct Case {
        Vec2 window, drawable, point, canvas;
    };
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

TEST_F(RendererTest, RectanglesPicturesClipAndOpacity) {
    OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.ready());
    DrawList frame;
    frame.items.push_back(box({100, 100, 200, 100}, Color::rgb(0x7FA36B)));  // bottom-left
    auto faded = box({400, 100, 200, 100}, Color::white());
    faded.opacity = 0;
    frame.items.push_back(faded);
    auto clipped = box({100, 1000, 800, 100}, Color::rgb(0x8C1C13));
    clipped.clip = Rect{100, 1000, 300, 100};
    frame.items.push_back(clipped);
    DrawItem picture;
    picture.rect = {500, 1500, 256, 256};
    picture.sprite = Sprite::load("Sprites/UI/card");  // 64 x 32
    picture.preserveAspect = true;
    ASSERT_TRUE(picture.sprite);
    frame.items.push_back(picture);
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
    EXPECT_EQ(at(canvas, 628, 1520), kInk);
    EXPECT_EQ(at(canvas, 628, 1740), kInk);
    const std::uint32_t mixed = at(canvas, 800, 150);
    EXPECT_NEAR(static_cast<int>(mixed >> 24), (0xFF + 0x0D) / 2, 2) << std::hex << mixed;
}

TEST_F(RendererTest, LetterboxIsTheBackground) {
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
    for (int y = 0; y < canvas.height(); y += 2) {
        for (int x = 0; x < canvas.width(); x += 2) {
            if (canvas.pixel(x, y) == kInk) continue;
            const bool inBox = x >= 100 && x <= 980 && y >= 1920 - 1700 && y <= 1920 - 1400;
            (inBox ? lit : outside)++;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(canvas.drawer().cachedTexts(), 0u);
    EXPECT_EQ(canvas.drawer().cachedPictures(), 1u);
}

TEST_F(RendererTest, ScreenshotWritesTheFrame) {
    OffscreenRenderer renderer;
    DrawList frame;
    frame.items.push_back(box({0, 0, 540, 960}, Color::rgb(0x4B3A5A)));
    test::TempFolder out;
    std::string error;
    ASSERT_TRUE(renderer.screenshot(frame, out.path() / "frame.png", error)) << error;
    SDL_Surface* png = IMG_Load((out.path() / "frame.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);
    EXPECT_FALSE(renderer.screenshot(frame, out.path() / "no" / "such" / "x.png", error));
    EXPECT_FALSE(error.empty());
}

// A button whose layout height is not a whole number of units (the creation screen's link at
// most font sizes), drawn in nine parts through the engine's draw step at several window
// scales: every pixel row inside it has the button's colour, none shows a seam.
TEST_F(RendererTest, APictureInNinePartsHasNoSeamAtAFractionalHeight) {
    writePicture("Sprites/UI/flat", 48, 48, 0x222735FF);
    const struct {
        float height;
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
        canvas.draw(engine.buildDrawList(vp.scale));
        const int top = static_cast<int>(vp.toTarget({540, 112 + c.height}).y) + 2;
        const int bottom = static_cast<int>(vp.toTarget({540, 112}).y) - 2;
        ASSERT_LT(top, bottom);
        for (const float x : {100.0f, 540.0f, 1000.0f}) {
            const int px = static_cast<int>(vp.toTarget({x, 0}).x);
            for (int y = top; y <= bottom; ++y)
                ASSERT_EQ(canvas.pixel(px, y), 0x222735FFu) << "row " << y << ", column " << px;
        }
        engine.shutdown();
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
