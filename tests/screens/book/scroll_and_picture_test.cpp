/*
 * Checks how a scroll view's handle is sized and faded, how its position is carried from screen to
 * screen, and how the picture panel follows the section. The scroll tests build a bare view under
 * a chosen screen name, because the rules depend on the names of the screens left and entered. The
 * position passes between screens through PersistentStorage, so what a test stores before a build
 * decides how the view opens. The picture tests work on the reading screen itself, opened at a
 * section.
 */
#include <gtest/gtest.h>

#include "reading_fixture.hpp"
#include "screens/book/image_helper.hpp"
#include "ui/scroll_bar_helper.hpp"

namespace gloam::reading {
namespace {

using character::PersistentStorage;

// A scroll view 1000 high over content of a chosen height, under a chosen screen name.
class ScrollMemoryTest : public test::ReadingTest {
  protected:
    // Registers a screen under the given name, loads it and runs two frames before anything is
    // measured. The helper pointer is set anew by each build and belongs to the screen just
    // loaded.
    void build(const std::string& screen, float contentHeight) {
        engine.screens().add(screen, [this, contentHeight](engine::Scene& scene) {
            auto& scroll = scene.create("ScrollView");
            scroll.rect().place({0.5f, 0.5f}, {1080, 1000});
            auto& view = scroll.addComponent<engine::ScrollView>();
            helper = &scroll.addComponent<ScrollBarHelper>();
            auto& content = scroll.addChild("Content");
            content.rect().topStretch(contentHeight);
            view.content = &content;
            auto& bar = scroll.addChild("Scrollbar");
            bar.rect().anchorMin = {1, 0};
            bar.rect().anchorMax = {1, 1};
            bar.rect().offsetMin = {-20, 0};
            bar.rect().offsetMax = {-10, 0};
            auto& slider = bar.addComponent<engine::Slider>();
            slider.direction = engine::Slider::Direction::BottomToTop;
            auto& handle = bar.addChild("Handle");
            handle.addComponent<engine::Image>();
            slider.handleRect = &handle;
            helper->scrollSlider = &slider;
        });
        engine.loadScene(screen);
        frames(2);
    }
    engine::ScrollView* view() { return helper->scrollComp(); }
    float handleAlpha() { return engine.find("Handle")->getComponent<engine::Image>()->color.a; }
    ScrollBarHelper* helper = nullptr;
};

TEST_F(ScrollMemoryTest, TheHandleShowsHowMuchOfTheContentIsVisible) {
    build("GameBook", 2000);
    // The view shows 1000 of 2000 units, so the handle gets half of the view's 1000: 500.
    EXPECT_FLOAT_EQ(helper->prefferedHandleHeight, 500);
    EXPECT_FLOAT_EQ(engine.find("Handle")->rect().sizeDelta().y, 500);
    EXPECT_FLOAT_EQ(engine.find("Handle")->rect().sizeDelta().x, ScrollBarHelper::kHandleWidth);
    // The bar is drawn in by half the handle's height at both ends, 500 / 2 = 250.
    EXPECT_FLOAT_EQ(engine.find("Scrollbar")->rect().offsetMax.y, -250);
    EXPECT_FLOAT_EQ(engine.find("Scrollbar")->rect().offsetMin.y, 250);
    build("Help", 1000);
    EXPECT_FLOAT_EQ(helper->prefferedHandleHeight, 0) << "content that fits gets no handle";
    EXPECT_FLOAT_EQ(engine.find("Scrollbar")->rect().offsetMin.y, 0);
}

TEST_F(ScrollMemoryTest, ThePositionIsRememberedAcrossScreensByTheRules) {
    build("GameBook", 3000);
    view()->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(helper->scrollBarPosition, 0.25f);
    // The next screen consults this name while it opens, so it has to be stored before the build.
    PersistentStorage::setLastActiveScene("GameBook");
    build("GameSheet", 3000);
    EXPECT_FLOAT_EQ(PersistentStorage::getScrollBarPosition(), 0.25f) << "stored when left";
    EXPECT_FLOAT_EQ(view()->verticalNormalizedPosition(), 0.25f) << "restored on the next screen";

    // Coming from or going to GameCreation opens at the top, and so does Gallery; from GameSheet
    // to GameBook the stored 0.25 is taken up again.
    const struct {
        const char* last;
        const char* next;
        float opensAt;
    } rules[] = {{"GameBook", "GameCreation", 1.0f},
                 {"GameCreation", "GameBook", 1.0f},
                 {"GameSheet", "Gallery", 1.0f},
                 {"GameSheet", "GameBook", 0.25f}};
    for (const auto& r : rules) {
        SCOPED_TRACE(std::string(r.last) + " -> " + r.next);
        PersistentStorage::setScrollBarPosition(0.25f);
        PersistentStorage::setLastActiveScene(r.last);
        // An empty screen without a helper: going there makes the tested screen store its
        // position, and nothing on it changes the stored value before it is read.
        engine.screens().add("Neutral", [](engine::Scene&) {});
        build(r.next, 3000);
        EXPECT_FLOAT_EQ(view()->verticalNormalizedPosition(), r.opensAt);
        view()->setVerticalNormalizedPosition(0.6f);
        engine.loadScene("Neutral");
        frames(1);
        // Gallery neither takes up the position nor stores its own, so the 0.6 set there is
        // dropped and 0.25 stays for the next screen.
        const bool stores = std::string(r.next) != "Gallery";
        EXPECT_FLOAT_EQ(PersistentStorage::getScrollBarPosition(), stores ? 0.6f : 0.25f);
    }
}

TEST_F(ScrollMemoryTest, DraggingShowsTheHandleAndReleasingFadesItOut) {
    build("GameBook", 3000);
    EXPECT_FLOAT_EQ(handleAlpha(), 0);
    view()->onBeginDrag.invoke();
    // The fade takes its first step inside the call, before a frame has run.
    EXPECT_FLOAT_EQ(handleAlpha(), 0.1f);
    for (int i = 0; i < 9; ++i)
        engine.step();
    EXPECT_FLOAT_EQ(handleAlpha(), 1.0f) << "fully visible a tenth of a second later";
    view()->onEndDrag.invoke();
    // At 60 steps a second a fade of 1.1 s takes 66 steps. After 33 it is about half done, hence
    // the range, and the 40 below bring the total to 73, past its end.
    for (int i = 0; i < 33; ++i)
        engine.step();
    EXPECT_GT(handleAlpha(), 0.3f);
    EXPECT_LT(handleAlpha(), 0.7f);
    for (int i = 0; i < 40; ++i)
        engine.step();
    EXPECT_FLOAT_EQ(handleAlpha(), 0.0f) << "gone after 1.1 s";
}

class SectionPictureTest : public test::ReadingTest {};

TEST_F(SectionPictureTest, APictureIsFittedToItsWidthAndOthersHideThePanel) {
    createCharacter(3, 3, 3, 15, 15);
    openAt("Awakening");
    auto* panel = engine.find("PicturePanel");
    ASSERT_TRUE(panel) << "a section with a picture row shows the panel";
    auto* image = panel->getComponent<engine::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->resourcePath(), "Sprites/Gallery/01_doorway");
    const float width = panel->rect().width();
    ASSERT_GT(width, 0);
    // The picture is 30 by 20 and is scaled to the panel's width: at a width of 900 the factor is
    // 30 / 900, and the height 20 / (30 / 900) = 600.
    EXPECT_NEAR(panel->getComponent<engine::LayoutElement>()->preferredHeight, 20 / (30 / width),
                0.01);
    openAt("1");
    EXPECT_EQ(engine.find("PicturePanel"), nullptr) << "hidden for a section without a row";
    PersistentStorage::SetLanguage("French");
    // The section is entered again without reopening the screen. The picture row is found by
    // language and section name together, so the English name finds none in French.
    controller()->InitEpisode("Awakening");
    EXPECT_EQ(engine.find("PicturePanel"), nullptr)
        << "in French the doorway belongs to l'\u00e9veilleur";
    controller()->InitEpisode("l'\u00e9veilleur");
    EXPECT_NE(engine.find("PicturePanel"), nullptr);
}

TEST_F(SectionPictureTest, AMoveScrollsBackToTheTop) {
    createCharacter(3, 3, 3, 15, 15);
    openAt("1");
    auto* helper = engine.find("ScrollView")->getComponent<ScrollBarHelper>();
    // Moved away from the top first, so that the 1.0 below must come from the move.
    helper->scrollBarPosition = 0.1f;
    tapLink(1);
    EXPECT_FLOAT_EQ(helper->scrollBarPosition, 1.0f);
}

}  // namespace
}  // namespace gloam::reading
