#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <set>
#include <sstream>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/ttf_text_layout.hpp"
#include "engine/sdl/visual_test_screen.hpp"
#include "engine/widgets.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

class VisualTestScreen : public test::SdlTest {
  protected:
    void SetUp() override {
        SdlTest::SetUp();
        previous_ = TextLayout::install(std::make_unique<TtfTextLayout>());
        layout_ = dynamic_cast<TtfTextLayout*>(&TextLayout::engine());
        engine_ = std::make_unique<Engine>();
        engine_->setRenderer(std::make_unique<OffscreenRenderer>(layout_));
        registerVisualTestScreen(engine_->screens());
    }
    void TearDown() override {
        engine_->shutdown();
        engine_.reset();
        TextLayout::install(std::move(previous_));
        SdlTest::TearDown();
    }
    // The colour at a canvas point of a 1080 x 1920 picture, as 0xRRGGBB.
    static std::uint32_t rgbAt(SDL_Surface* s, Vec2 canvas) {
        const int x = static_cast<int>(canvas.x);
        const int y = static_cast<int>(kCanvasHeight - canvas.y);
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    std::unique_ptr<Engine> engine_;
    TtfTextLayout* layout_ = nullptr;

  private:
    std::unique_ptr<TextLayoutEngine> previous_;
};

TEST_F(VisualTestScreen, ScreenshotShowsTheLaidOutFeatures) {
    std::ostringstream out;
    Automation driver(*engine_, out);
    test::TempFolder folder;
    const auto shot = folder.path() / "visual.png";
    std::string error;
    ASSERT_TRUE(driver.run("scene VisualTest", error)) << error;
    ASSERT_TRUE(driver.run("frames 2", error)) << error;
    ASSERT_EQ(engine_->currentSceneName(), "VisualTest");
    ASSERT_TRUE(driver.run("screenshot " + shot.string(), error)) << error;

    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    ASSERT_EQ(png->w, 1080);
    ASSERT_EQ(png->h, 1920);

    // Not blank: many colours, and plenty of pixels away from the panel's colour.
    std::set<std::uint32_t> colours;
    int away = 0;
    for (int y = 0; y < 1920; y += 4) {
        for (int x = 0; x < 1080; x += 4) {
            const auto c =
                rgbAt(png, {static_cast<float>(x), kCanvasHeight - static_cast<float>(y)});
            colours.insert(c);
            if (c != 0x171A22) ++away;
        }
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_GT(away, 2000);

    // The rich text as the renderer laid it out.
    GameObject* features = engine_->find("Features");
    ASSERT_NE(features, nullptr);
    const auto* rich = features->getComponent<RichText>();
    ASSERT_NE(rich, nullptr);
    const Rect box = features->rect().world;
    const auto laid = layout_->layout(rich->text, rich->style, box.width);
    EXPECT_LE(laid->height, box.height) << "the features fit their box";

    auto findRun = [&](std::string_view text) -> const TextRun* {
        for (const auto& r : laid->runs)
            if (r.text == text) return &r;
        return nullptr;
    };
    const TextRun* bold = findRun("bold");
    const TextRun* italic = findRun("italic");
    const TextRun* both = findRun("bold italic");
    ASSERT_TRUE(bold && italic && both);
    EXPECT_EQ(bold->face.path, "Fonts/PTSerif-Bold");
    EXPECT_EQ(italic->face.path, "Fonts/PTSerif-Italic");
    EXPECT_EQ(both->face.path, "Fonts/PTSerif-BoldItalic");
    // On the first line, in reading order, each drawn in the bone colour somewhere in its box.
    EXPECT_FLOAT_EQ(bold->baseline, laid->lines[0].baseline);
    EXPECT_LT(bold->x, italic->x);
    EXPECT_LT(italic->x, both->x);
    for (const TextRun* r : {bold, italic, both}) {
        int lit = 0;
        for (float x = r->x; x < r->x + r->width; x += 1) {
            for (float y = r->baseline - r->ascent; y < r->baseline; y += 1) {
                const auto c = rgbAt(png, {box.x + x, box.top() - y});
                if (((c >> 16) & 0xff) > 0xB0) ++lit;
            }
        }
        EXPECT_GT(lit, 20) << r->text;
    }
    // The unclosed bold runs to the end.
    EXPECT_TRUE(laid->runs.back().bold);
    EXPECT_NE(laid->runs.back().text.find("end."), std::string::npos);
    // "<sic>" is drawn as written.
    bool sic = false;
    for (const auto& r : laid->runs)
        sic = sic || r.text.find("<sic>") != std::string::npos;
    EXPECT_TRUE(sic);

    // The two separators are centred in the box, one above the italic line and one below it,
    // and their picture is where the layout put it.
    ASSERT_EQ(laid->sprites.size(), 2u);
    const TextRun* passage = findRun("A centred italic passage, framed above and below.");
    ASSERT_NE(passage, nullptr);
    EXPECT_TRUE(passage->italic);
    EXPECT_NEAR(passage->x, (box.width - passage->width) / 2, 0.5f);
    const auto& above = laid->sprites[0].box;
    const auto& below = laid->sprites[1].box;
    EXPECT_TRUE(laid->sprites[0].found);
    EXPECT_NEAR(above.x, (box.width - above.width) / 2, 0.01f);
    EXPECT_LT(above.y + above.height, passage->baseline - passage->ascent + 1);
    EXPECT_GT(below.y, passage->baseline);
    EXPECT_EQ(
        rgbAt(png, {box.x + above.x + above.width / 2, box.top() - above.y - above.height / 2}),
        0xA89F8Eu);

    // The other widgets are on the frame: the picture and the toggle's check.
    EXPECT_EQ(rgbAt(png, engine_->find("Picture")->rect().world.centre()), 0x8C1C13u);
    EXPECT_EQ(rgbAt(png, engine_->find("Checkmark")->rect().world.centre()), 0x8C1C13u);
    EXPECT_EQ(rgbAt(png, engine_->find("Handle")->rect().world.centre()), 0xE8E1D3u);
    SDL_FreeSurface(png);

    // The buttons answer as their looks say.
    ASSERT_TRUE(driver.run("tap DisabledButton", error)) << error;
    ASSERT_TRUE(driver.run("tap EnabledButton", error)) << error;
    EXPECT_EQ(engine_->find("Title")->getComponent<Text>()->text, "Tapped");
}

}  // namespace
}  // namespace gloam::engine::sdl
