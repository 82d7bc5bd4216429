// The canvas: units tied to CSS px, a canvas that follows the screen, and screens laid out
// against its edges (anchors, a limited column, a stack that shares the height left over).
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

TEST(Canvas, UnitsFollowTheReadersPhysicalSize) {
    const struct {
        const char* name;
        Canvas canvas;
        Vec2 size;
        float pixelsPerUnit;
    } cases[] = {
        {"the reference canvas", Canvas::reference(), {1080, 1920}, 1},
        {"a 412 x 915 phone at 2.625",
         Canvas::screen(412, 915, 2.625f),
         {1080, 2398.54f},
         2.625f / kUnitsPerCssPx},
        {"a landscape phone",
         Canvas::screen(915, 412, 2.625f),
         {2398.54f, 1080},
         2.625f / kUnitsPerCssPx},
        {"a 1366 x 768 desktop at 96 DPI",
         Canvas::display({1366, 768}, 96),
         {3580.78f, 2013.2f},
         1 / kUnitsPerCssPx},
        {"a display of unknown DPI reads as 96",
         Canvas::display({1366, 768}, 0),
         {3580.78f, 2013.2f},
         1 / kUnitsPerCssPx},
        {"a 192-DPI display: the same physical size in twice the pixels",
         Canvas::display({2732, 1536}, 192),
         {3580.78f, 2013.2f},
         2 / kUnitsPerCssPx},
        {"no size gives the reference canvas", Canvas::screen(0, 915, 2), {1080, 1920}, 1},
        {"no ratio gives the reference canvas", Canvas::screen(412, 915, -1), {1080, 1920}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.canvas.size.x, c.size.x, 0.01f) << c.name;
        EXPECT_NEAR(c.canvas.size.y, c.size.y, 0.01f) << c.name;
        EXPECT_NEAR(c.canvas.pixelsPerUnit(), c.pixelsPerUnit, 1e-5f) << c.name;
        EXPECT_NEAR(c.canvas.unitsPerPx, 2.62f, 0.005f) << c.name;
    }
}

// A header and a bar pinned to the canvas' top and bottom, a column between them at most 1400
// wide, and in the column a stack whose middle row takes the height left over.
void edges(Scene& s) {
    auto& header = s.create("Header");
    header.rect().pinTop(120, 40);
    auto& bar = s.create("Bar");
    bar.rect().pinBottom(150);
    auto& column = s.create("Column");
    column.rect().column(1400, 64, 150, 160);
    auto& stack = column.addComponent<VerticalLayoutGroup>();
    stack.fitHeight = false;
    stack.spacing = 10;
    column.addChild("Title").addComponent<LayoutElement>().preferredHeight = 100;
    auto& text = column.addChild("Text").addComponent<LayoutElement>();
    text.preferredHeight = 50;
    text.flexibleHeight = 1;
    column.addChild("Links").addComponent<LayoutElement>().preferredHeight = 200;
}

TEST_F(EngineTest, ScreensLayOutAgainstTheEdgesOfAnyCanvas) {
    const struct {
        const char* name;
        Canvas canvas;
    } cases[] = {
        {"reference", Canvas::reference()},
        {"phone", Canvas::screen(412, 915, 2.625f)},
        {"landscape phone", Canvas::screen(915, 412, 2.625f)},
        {"desktop", Canvas::display({1366, 768}, 96)},
    };
    for (const auto& c : cases) {
        engine.setCanvas(c.canvas);
        open(std::string("Edges ") + c.name, edges);
        const Vec2 size = c.canvas.size;
        const auto world = [&](const char* name) { return engine.find(name)->rect().world; };
        EXPECT_FLOAT_EQ(world("Header").top(), size.y - 40) << c.name;
        EXPECT_FLOAT_EQ(world("Header").width, size.x) << c.name;
        EXPECT_FLOAT_EQ(world("Bar").bottom(), 0) << c.name;
        const Rect column = world("Column");
        EXPECT_FLOAT_EQ(column.width, std::min(1400.0f, size.x - 128)) << c.name;
        EXPECT_NEAR(column.centre().x, size.x / 2, 0.01f) << c.name << ": centred";
        EXPECT_FLOAT_EQ(column.top(), size.y - 160) << c.name;
        // The text takes what the title, the links and the spacing leave of the column.
        EXPECT_NEAR(world("Text").height, column.height - 100 - 200 - 20, 0.01f) << c.name;
        EXPECT_NEAR(world("Links").bottom(), column.bottom(), 0.01f) << c.name;
        // Hit-testing and the dump's rectangles cover the whole canvas.
        EXPECT_EQ(engine.scene().root().rect().world, c.canvas.rect()) << c.name;
        EXPECT_EQ(engine.lastFrame().canvas, c.canvas) << c.name;
    }
}

}  // namespace
}  // namespace gloam::engine
