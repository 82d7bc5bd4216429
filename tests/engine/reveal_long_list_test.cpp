// `reveal` in a long list: the row comes to the middle of its view wherever it lies, or as close
// as the content's ends allow, and a tap then reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/automation.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

// Rows of pitch 100 make a content 30000 units high; less the view's 1000, the list can travel
// 29000.
constexpr int kRows = 300;
constexpr float kRowPitch = 100;  // rows of 80 units with 20 between them
constexpr float kViewHeight = 1000;

class RevealLongList : public test::EngineTest {
  protected:
    // Name of the last row whose button was clicked; empty when no tap has reached one since it
    // was cleared.
    std::string tapped;
    // Set while the scene is built and replaced by each openList, so it belongs to the list opened
    // last.
    ScrollView* view = nullptr;

    // A view 1000 units high standing 400 units above the canvas' bottom, over 300 rows; each row
    // holds a label, and a button beside the list stays outside it.
    void openList() {
        open("Long", [this](Scene& s) {
            auto& v = s.create("List");
            v.rect().place({0, 0}, {1080, kViewHeight}, {0, 400}, {0, 0});
            view = &v.addComponent<ScrollView>();
            // Without inertia no leftover speed can move the list between a command and the checks
            // on its position.
            view->inertia = false;
            auto& content = v.addChild("Content");
            content.rect().topStretch(kRows * kRowPitch);
            view->content = &content;
            for (int k = 1; k <= kRows; ++k) {
                const std::string name = "Row" + std::to_string(k);
                auto& row = content.addChild(name);
                // Measured down from the content's top: Row1 at -50, Row2 at -150, Row150 at
                // -14950.
                row.rect().place({0.5f, 1}, {900, 80}, {0, -(k - 1) * kRowPitch - kRowPitch / 2});
                auto& b = row.addComponent<Button>();
                b.targetGraphic = &row.addComponent<Image>();
                // The name is captured by value, since the loop's own string is gone long before a
                // tap.
                b.onClick.addListener([this, name] { tapped = name; });
                row.addChild("Label").rect().place({0.5f, 0.5f}, {400, 40});
            }
            test::makeButton(s.root(), "Outside", {540, 1700});
        });
    }
    // Each line gets a driver of its own, so no command leans on driver state left by another.
    // What it prints is dropped; callers see only the result and the error.
    bool run(const std::string& line, std::string& error) {
        std::ostringstream out;
        Automation driver(engine, out);
        return driver.run(line, error);
    }
};

TEST_F(RevealLongList, ARevealedRowSitsInTheMiddleOfItsViewOrAsNearAsTheEndsAllow) {
    enum class Lands { Middle, Top, End };
    // The middle is reachable when a row's centre lies at least half a view, 500 units, from both
    // ends of the content. Row5 at 450 from the top stops at Top and Row6 at 550 is centred;
    // Row295 is 550 from the end and Row296 only 450, so it stops at End.
    const struct {
        const char* path;
        float startAt;  // the list's position before (1 top, 0 end)
        Lands lands;
    } cases[] = {
        {"Row1", 0, Lands::Top},      {"Row5", 0, Lands::Top},
        {"Row6", 0, Lands::Middle},   {"Row150", 1, Lands::Middle},
        {"Row150", 0, Lands::Middle}, {"List/Content/Row150/Label", 1, Lands::Middle},
        {"Row295", 1, Lands::Middle}, {"Row296", 1, Lands::End},
        {"Row300", 1, Lands::End},    {"Row3", 1, Lands::Top},
        {"Row298", 0, Lands::End},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.path) + " from " + (c.startAt == 1 ? "top" : "end");
        openList();
        view->setVerticalNormalizedPosition(c.startAt);
        // Lets a frame pass with the starting position, so the reveal begins from a settled list.
        engine.step();
        std::string error;
        ASSERT_TRUE(run(std::string("reveal ") + c.path, error)) << what << ": " << error;
        // The world rectangles read below must follow the new scroll position, so the layout is
        // brought up to date first.
        engine.forceLayout();
        const Rect& list = engine.find("List")->rect().world;
        const Rect& target = engine.findAll(c.path).front()->rect().world;
        EXPECT_TRUE(list.contains(target.centre())) << what << ": the row is in view";
        EXPECT_GE(target.y, list.y) << what << ": the whole row is in view";
        EXPECT_LE(target.y + target.height, list.y + list.height) << what;
        switch (c.lands) {
            case Lands::Middle:
                EXPECT_NEAR(target.centre().y, list.centre().y, 0.5f) << what;
                break;
            case Lands::Top:
                EXPECT_EQ(view->verticalNormalizedPosition(), 1) << what;
                break;
            case Lands::End:
                EXPECT_EQ(view->verticalNormalizedPosition(), 0) << what;
                break;
        }
        // A tap on the revealed row reaches it.
        std::string row = c.path;
        // Cuts the row's name out of a longer path, as the button sits on the row and not on its
        // label: in "List/Content/Row150/Label" the slash is at 12 and the six letters from 13
        // give "Row150". A plain "Row6" has no such slash and stays whole.
        if (const auto slash = row.find("/Row"); slash != std::string::npos)
            row = row.substr(slash + 1, row.find('/', slash + 1) - slash - 1);
        // Emptied so that a click from an earlier case cannot pass for this one.
        tapped.clear();
        ASSERT_TRUE(run("tap " + row, error)) << what << ": " << error;
        EXPECT_EQ(tapped, row) << what;
    }
}

TEST_F(RevealLongList, RevealingRowAfterRowKeepsEachInTheMiddle) {
    openList();
    // One list is kept open, so each reveal starts where the last one ended: long jumps both ways,
    // then a single row back. All five rows are far enough from the ends to be centred.
    for (int k : {40, 260, 41, 120, 119}) {
        const std::string name = "Row" + std::to_string(k);
        std::string error;
        ASSERT_TRUE(run("reveal " + name, error)) << error;
        engine.forceLayout();
        EXPECT_NEAR(engine.find(name)->rect().world.centre().y,
                    engine.find("List")->rect().world.centre().y, 0.5f)
            << name;
    }
}

TEST_F(RevealLongList, WhatNoScrollViewHoldsCannotBeRevealed) {
    openList();
    // The two ways to fail differ: the first object exists but has no scroll view above it, the
    // second does not exist, as the rows end at 300.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"reveal Outside", "'Outside' is not inside a scroll view"},
        {"reveal Row301", "no shown object 'Row301'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(run(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    }
    EXPECT_EQ(view->verticalNormalizedPosition(), 1) << "a failed reveal leaves the list alone";
}

}  // namespace
}  // namespace gloam::engine
