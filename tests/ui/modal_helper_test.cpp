/*
 * Exercises the game's modal dialogs on a running screen: each test opens them through the helper,
 * acts with taps, the back key or a direct close, then reads titles, captions, sprites and sound
 * counts back from the object tree. A closed dialog leaves the tree only once a frame has been
 * stepped, so the tests step frames before they expect a panel to be gone or open the next one of
 * its kind. The confirmation and message panels are found by two separate names and can be open
 * together.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.hpp"

namespace gloam::reading {
namespace {

class ModalHelperTest : public test::DialogScreenTest {
  protected:
    engine::GameObject& canvas() { return *engine.find("Canvas"); }
    std::string part(const char* panel, const char* name) {
        auto* p = engine.find(panel);
        auto* t = p ? findTextIn(*p, name) : nullptr;
        return t ? t->text : std::string("<none>");
    }
    // The tap is aimed at the centre of the button's world rectangle. Layout is forced first
    // because a test may press a dialog it opened a moment ago, with no frame stepped in between.
    void press(const char* panel, const char* button) {
        engine.forceLayout();
        auto* p = engine.find(panel);
        ASSERT_TRUE(p);
        tapAt(findNamed(*p, button)->rect().world.centre());
    }
    // The caption is a Text below the button, so the children are searched; picture() reads the
    // Image on the button object itself.
    std::string caption(const char* panel, const char* button) {
        auto* p = engine.find(panel);
        auto* b = p ? findNamed(*p, button) : nullptr;
        auto* t = b ? b->getComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : std::string("<none>");
    }
    std::string picture(const char* panel, const char* button) {
        auto* p = engine.find(panel);
        auto* b = p ? findNamed(*p, button) : nullptr;
        auto* image = b ? b->getComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->resourcePath() : std::string("<none>");
    }
};

TEST_F(ModalHelperTest, TheConfirmButtonNamesItsActionAndOnlyADestroyingOneIsDrawnInBlood) {
    // The last case passes a default ConfirmButton, which must come out as "Continue" on the plain
    // sprite. The flag alone picks the danger sprite; the caption plays no part in it.
    const struct {
        ModalHelper::ConfirmButton confirm;
        const char* caption;
        const char* picture;
    } cases[] = {{{"Quit", false}, "Quit", "Sprites/UI/button"},
                 {{"Start over", true}, "Start over", "Sprites/UI/button_danger"},
                 {{}, "Continue", "Sprites/UI/button"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        helper->ModalConfirmWindow(
            canvas(), "T", "C", [] {}, c.confirm);
        EXPECT_EQ(caption(ModalHelper::kConfirmPanel, "Modal_Button"), c.caption);
        EXPECT_EQ(picture(ModalHelper::kConfirmPanel, "Modal_Button"), c.picture);
        // Cancel keeps its caption and plain sprite in all three cases, also beside a destroying
        // confirm button.
        EXPECT_EQ(caption(ModalHelper::kConfirmPanel, "Modal_Button_Cancel"), "Cancel");
        EXPECT_EQ(picture(ModalHelper::kConfirmPanel, "Modal_Button_Cancel"), "Sprites/UI/button");
        // The frame has to end before the next case opens its dialog, because a closing one still
        // counts as open and would refuse it.
        helper->ClosePanel(ModalHelper::kConfirmPanel);
        frames(1);
    }
}

TEST_F(ModalHelperTest, TheBackKeyClosesTheOpenDialogAsItsCancel) {
    int confirmed = 0;
    // Both dialogs share one counter, so a back key that ran either action would be noticed.
    helper->ModalConfirmWindow(canvas(), "T", "C", [&] { ++confirmed; });
    helper->ModalEventTrigger(canvas(), "Error", "Roll first.", [&] { ++confirmed; });
    // The confirmation is expected to close first although the message was opened after it; the
    // ASSERT_NE in the second round shows that the message outlived the first press.
    for (const char* panel : {ModalHelper::kConfirmPanel, ModalHelper::kMessagePanel}) {
        SCOPED_TRACE(panel);
        ASSERT_NE(engine.find(panel), nullptr);
        // The click count is taken afresh before each press, so the check is for exactly one more
        // sound and not for a total.
        const int clicks = audio->playCount("Audio/button_click");
        engine.input().backKey();
        frames(2);
        EXPECT_EQ(engine.find(panel), nullptr);
        EXPECT_EQ(audio->playCount("Audio/button_click"), clicks + 1);
        EXPECT_EQ(confirmed, 0) << "the action runs only on its own button";
    }
    EXPECT_EQ(engine.currentSceneName(), "Dialogs") << "each press closed one dialog, nothing more";
    EXPECT_FALSE(ModalHelper::CancelOpenDialog()) << "no dialog is open";
}

TEST_F(ModalHelperTest, OneDialogOfEachKindAtATime) {
    EXPECT_FALSE(helper->IsModalWindowActive()) << "before any dialog";
    int confirmed = 0;
    helper->ModalConfirmWindow(canvas(), "Quit?", "The fog waits.", [&] { ++confirmed; });
    helper->ModalConfirmWindow(canvas(), "Again?", "Twice.", [&] { confirmed += 10; });
    // Counts every panel of that name, since find() would not reveal a second one. The title still
    // being "Quit?" shows that the first dialog was kept and not replaced.
    EXPECT_EQ(engine.findAll(ModalHelper::kConfirmPanel).size(), 1u);
    EXPECT_EQ(part(ModalHelper::kConfirmPanel, "Modal_Title"), "Quit?");
    EXPECT_EQ(audio->playCount("Audio/dialog_pop"), 1) << "a refused dialog plays no sound";
    helper->ModalEventTrigger(canvas(), "Error", "Roll first.", [] {});
    EXPECT_EQ(engine.findAll(ModalHelper::kMessagePanel).size(), 1u)
        << "a message dialog is independent of a confirmation";
    EXPECT_TRUE(helper->IsModalWindowActive());
}

TEST_F(ModalHelperTest, ConfirmRunsTheActionBeforeClosingAndCancelOnlyCloses) {
    std::vector<std::string> order;
    helper->ModalConfirmWindow(canvas(), "T", "C", [&] {
        // The action itself looks for its panel while it runs, which records whether it was called
        // before or after the dialog went away.
        order.push_back(engine.find(ModalHelper::kConfirmPanel) ? "action, dialog still there"
                                                                : "action, dialog gone");
    });
    press(ModalHelper::kConfirmPanel, "Modal_Button");
    EXPECT_EQ(order, (std::vector<std::string>{"action, dialog still there"}));
    frames(1);
    EXPECT_EQ(engine.find(ModalHelper::kConfirmPanel), nullptr);
    EXPECT_FALSE(helper->IsModalWindowActive());
    // Opening again works only because the first dialog is fully gone by now. Had Cancel run this
    // action, order would hold two entries instead of one.
    helper->ModalConfirmWindow(canvas(), "T", "C", [&] { order.push_back("again"); });
    press(ModalHelper::kConfirmPanel, "Modal_Button_Cancel");
    frames(1);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(engine.find(ModalHelper::kConfirmPanel), nullptr);
}

TEST_F(ModalHelperTest, AClosingDialogStillRefusesANewOneUntilTheFrameEnds) {
    helper->ModalConfirmWindow(canvas(), "T", "C", [] {});
    // No frame follows the close, so the panel is still in the tree. The next request is dropped,
    // not queued: the title stays "T", and after the frame no dialog is active.
    helper->ClosePanel(ModalHelper::kConfirmPanel);
    EXPECT_TRUE(helper->IsModalWindowActive());
    helper->ModalConfirmWindow(canvas(), "New", "C", [] {});
    EXPECT_EQ(part(ModalHelper::kConfirmPanel, "Modal_Title"), "T");
    frames(1);
    EXPECT_FALSE(helper->IsModalWindowActive());
}

TEST_F(ModalHelperTest, MessageTitlesFollowTheKind) {
    // Kinds are matched with their case: "Error" gives "Not yet", while "error" falls through to
    // the same default title as the unknown "Whatever". The French and Bulgarian words for an
    // error count as errors too.
    const struct {
        const char* kind;
        const char* title;
    } cases[] = {{"Error", "Not yet"},        {"Erreur", "Not yet"},
                 {"Грешка", "Not yet"},       {"error", "Something happened!"},
                 {"Warning", "Careful"},      {"Event", "New discovery!"},
                 {"Game Over", "Game Over!"}, {"Whatever", "Something happened!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bool acknowledged = false;
        helper->ModalEventTrigger(canvas(), c.kind, "msg", [&] { acknowledged = true; });
        EXPECT_EQ(part(ModalHelper::kMessagePanel, "Modal_Title"), c.title);
        EXPECT_EQ(part(ModalHelper::kMessagePanel, "Modal_Content"), "msg");
        // Pressing the button both runs the callback and closes the panel, which frees the way for
        // the next case's message.
        press(ModalHelper::kMessagePanel, "Modal_Button");
        frames(1);
        EXPECT_TRUE(acknowledged);
        EXPECT_EQ(engine.find(ModalHelper::kMessagePanel), nullptr);
    }
}

}  // namespace
}  // namespace gloam::reading
