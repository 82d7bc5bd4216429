// Both dialogs open (a confirmation over a message) and cancelled within one frame, as two back
// presses handled before the frame ends would: each cancel closes the next dialog still open,
// never the one already closing, runs no action, and a cancel with nothing left open says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.hpp"

namespace gloam::reading {
namespace {

class DialogsCancelledTogether : public test::DialogScreenTest {
  protected:
    void openBoth() {
        helper->ModalConfirmWindow(*engine.find("Canvas"), "Quit?", "The fog waits.",
                                   [this] { actions += "quit "; });
        helper->ModalEventTrigger(*engine.find("Canvas"), "Error", "Roll first.",
                                  [this] { actions += "message "; });
        ASSERT_NE(engine.find(ModalHelper::kConfirmPanel), nullptr);
        ASSERT_NE(engine.find(ModalHelper::kMessagePanel), nullptr);
    }
    int clicks() { return audio->playCount("Audio/button_click"); }
    // The dialogs neither closed nor closing.
    std::vector<std::string> stillOpen() {
        std::vector<std::string> names;
        for (const char* name : {ModalHelper::kConfirmPanel, ModalHelper::kMessagePanel})
            for (auto* dialog : engine.findAll(name))
                if (!dialog->isDestroyed()) names.push_back(name);
        return names;
    }
    std::string actions;
};

TEST_F(DialogsCancelledTogether, EachCancelInOneFrameClosesTheNextDialogStillOpen) {
    const struct {
        const char* what;
        int cancels;                         // CancelOpenDialog calls within one frame
        std::vector<bool> answers;           // what each call answered
        std::vector<std::string> stillOpen;  // after the frame
    } cases[] = {
        {"one cancel closes the confirmation, the message stays",
         1,
         {true},
         {ModalHelper::kMessagePanel}},
        {"two cancels close both", 2, {true, true}, {}},
        {"a third finds nothing open", 3, {true, true, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        openBoth();
        const int before = clicks();
        std::vector<bool> answers;
        for (int k = 0; k < c.cancels; ++k)
            answers.push_back(ModalHelper::CancelOpenDialog());
        EXPECT_EQ(answers, c.answers);
        const int closed = static_cast<int>(std::count(answers.begin(), answers.end(), true));
        EXPECT_EQ(clicks(), before + closed) << "one click for each dialog closed, no more";
        frames(1);
        EXPECT_EQ(stillOpen(), c.stillOpen);
        EXPECT_EQ(actions, "") << "cancelling runs no dialog's action";
        // Tidy up for the next case.
        for (int k = 0; k < 2 && ModalHelper::CancelOpenDialog(); ++k) {
        }
        frames(1);
        ASSERT_TRUE(stillOpen().empty());
    }
    EXPECT_EQ(engine.currentSceneName(), "Dialogs");
}

TEST_F(DialogsCancelledTogether, ADialogClosedByItsOwnButtonThisFrameIsNotCancelledAgain) {
    const struct {
        const char* what;
        const char* closedFirst;  // closed through its button earlier in the frame
        const char* cancelled;    // what the cancel then closes
    } cases[] = {
        {"the confirmation answered, then a cancel", ModalHelper::kConfirmPanel,
         ModalHelper::kMessagePanel},
        {"the message answered, then a cancel", ModalHelper::kMessagePanel,
         ModalHelper::kConfirmPanel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        openBoth();
        helper->ClosePanel(c.closedFirst);
        EXPECT_TRUE(ModalHelper::CancelOpenDialog());
        EXPECT_EQ(stillOpen(), std::vector<std::string>{}) << "both are closing";
        EXPECT_FALSE(ModalHelper::CancelOpenDialog()) << "nothing is left to cancel";
        frames(1);
        EXPECT_EQ(engine.find(c.cancelled), nullptr);
        EXPECT_EQ(engine.find(c.closedFirst), nullptr);
        EXPECT_EQ(actions, "");
        EXPECT_FALSE(helper->IsModalWindowActive());
    }
}

TEST_F(DialogsCancelledTogether, AfterBothCloseInOneFrameTheNextFrameOpensANewOne) {
    openBoth();
    ASSERT_TRUE(ModalHelper::CancelOpenDialog());
    ASSERT_TRUE(ModalHelper::CancelOpenDialog());
    frames(1);
    helper->ModalConfirmWindow(*engine.find("Canvas"), "Again?", "Once more.",
                               [this] { actions += "again "; });
    ASSERT_EQ(engine.findAll(ModalHelper::kConfirmPanel).size(), 1u);
    engine.forceLayout();
    tapAt(
        findNamed(*engine.find(ModalHelper::kConfirmPanel), "Modal_Button")->rect().world.centre());
    frames(1);
    EXPECT_EQ(actions, "again ") << "the new dialog answers its own button, once";
}

}  // namespace
}  // namespace gloam::reading
