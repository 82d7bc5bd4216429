// The engine routes a press to the widget under the pointer and its parents, whatever they
// are: a widget of a test's own kind hears the same moments as the engine's controls.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

const char* phaseName(PointerEvent::Phase p) {
    switch (p) {
        case PointerEvent::Phase::Press:
            return "press";
        case PointerEvent::Phase::Move:
            return "move";
        case PointerEvent::Phase::Release:
            return "release";
        case PointerEvent::Phase::Cancel:
            return "cancel";
    }
    return "?";
}

// Writes what it hears into a shared log and answers as told.
struct Listener : CloneableComponent<Listener> {
    // Not owned, and onPointer and onScroll use it unchecked, so it must be set before any input
    // arrives. Both widgets write into the same string, which makes the order between them
    // visible.
    std::string* log = nullptr;
    PointerReply onPress = PointerReply::Follow;
    PointerReply onMove = PointerReply::Follow;
    bool takesScroll = false;
    // Each entry ends in a space, so the expected strings need one at their end too. Only press
    // and move have a configurable reply; release and cancel are answered with Ignore.
    PointerReply onPointer(const PointerEvent& e) override {
        *log += gameObject().name() + ":" + phaseName(e.phase) + " ";
        if (e.phase == PointerEvent::Phase::Press) return onPress;
        if (e.phase == PointerEvent::Phase::Move) return onMove;
        return PointerReply::Ignore;
    }
    bool onScroll(const ScrollRequest& r) override {
        *log += gameObject().name() + ":scroll" + std::to_string(static_cast<int>(r.units)) + " ";
        return takesScroll;
    }
    bool isRaycastTarget() const override { return true; }
};

class RoutingTest : public EngineTest {
  protected:
    std::string log;
    int surfaceTaps = 0;
    // Both pointers refer to components of the scene built last: openNested sets them anew, so
    // replies set on a listener do not carry over to the next opening.
    Listener* outer = nullptr;
    Listener* inner = nullptr;
    // Outer spans the canvas; Inner, a child of it, sits around (500, 500).
    void openNested() {
        open("Nested", [this](Scene& s) {
            auto& o = s.create("Outer");
            o.rect().stretch();
            outer = &o.addComponent<Listener>();
            outer->log = &log;
            auto& i = o.addChild("Inner");
            i.rect().place({0, 0}, {200, 200}, {500, 500});
            inner = &i.addComponent<Listener>();
            inner->log = &log;
            s.setSurfaceTapHandler([this] { ++surfaceTaps; });
        });
    }
    // Presses inside Inner, moves down by 30 twice and lets go at (500, 560). Each input gets its
    // own step, and the logs count on this: a widget that follows to the end hears press, move,
    // move, release.
    void gesture() {
        engine.input().pointerDown({500, 500});
        engine.step();
        engine.input().pointerMove({500, 530});
        engine.step();
        engine.input().pointerMove({500, 560});
        engine.step();
        engine.input().pointerUp({500, 560});
        engine.step();
    }
};

TEST_F(RoutingTest, APressGoesToTheTopmostWidgetThenItsParentsAndTheRepliesDecideTheRest) {
    using R = PointerReply;
    // The replies are what each widget answers to a press and to a move. In the third case Outer
    // hears the first move after Inner and answers Capture, so Inner gets a cancel, and the second
    // move and the release go to Outer alone. In the last case Inner drops out by ignoring the
    // press, while Outer's Take still prevents the surface tap.
    const struct {
        const char* name;
        R innerPress, innerMove, outerPress, outerMove;
        const char* heard;
        int surfaceTaps;
    } cases[] = {
        {"both follow: a tap on the surface", R::Follow, R::Follow, R::Follow, R::Follow,
         "Inner:press Outer:press Inner:move Outer:move Inner:move Outer:move Inner:release "
         "Outer:release ",
         1},
        {"a control takes it: no surface tap, its parent still follows", R::Take, R::Follow,
         R::Follow, R::Follow,
         "Inner:press Outer:press Inner:move Outer:move Inner:move Outer:move Inner:release "
         "Outer:release ",
         0},
        {"the parent captures on a move: the control hears cancel", R::Take, R::Follow, R::Follow,
         R::Capture,
         "Inner:press Outer:press Inner:move Outer:move Inner:cancel Outer:move Outer:release ", 0},
        {"a capture on the press keeps the parents out", R::Capture, R::Follow, R::Follow,
         R::Follow, "Inner:press Inner:move Inner:move Inner:release ", 0},
        {"a widget that ignores the press hears nothing more", R::Ignore, R::Follow, R::Take,
         R::Follow, "Inner:press Outer:press Outer:move Outer:move Outer:release ", 0},
    };
    for (const auto& c : cases) {
        openNested();
        // Cleared only once the scene is open, so anything the previous round's widgets log while
        // they are replaced does not count. The string and the counter belong to the fixture and
        // outlive each scene.
        log.clear();
        surfaceTaps = 0;
        inner->onPress = c.innerPress;
        inner->onMove = c.innerMove;
        outer->onPress = c.outerPress;
        outer->onMove = c.outerMove;
        gesture();
        EXPECT_EQ(log, c.heard) << c.name;
        EXPECT_EQ(surfaceTaps, c.surfaceTaps) << c.name;
    }
}

TEST_F(RoutingTest, DisabledOrHiddenWidgetsHearNothingAndAScreenChangeCancelsThePress) {
    openNested();
    inner->setEnabled(false);
    gesture();
    // Outer is still enabled and may log the gesture, so the check looks for Inner's name instead
    // of expecting an empty log.
    EXPECT_EQ(log.find("Inner"), std::string::npos) << log;

    openNested();
    log.clear();
    engine.input().pointerDown({500, 500});
    engine.step();
    engine.screens().add("Other", [](Scene& s) { s.create("Nothing"); });
    // The pointer is still down here. The step that follows must bring the cancel to both widgets,
    // Inner first as with the press.
    engine.loadScene("Other");
    engine.step();
    EXPECT_EQ(log, "Inner:press Outer:press Inner:cancel Outer:cancel ");
    // The late release belongs to a press that was already cancelled, so the log must stay as it
    // was.
    engine.input().pointerUp({500, 500});
    engine.step();
    EXPECT_EQ(log, "Inner:press Outer:press Inner:cancel Outer:cancel ") << "nothing left to hear";
}

TEST_F(RoutingTest, AScrollGoesUpFromThePointerUntilAWidgetTakesIt) {
    openNested();
    engine.input().wheel({500, 500}, 120);
    engine.step();
    EXPECT_EQ(log, "Inner:scroll120 Outer:scroll120 ");
    log.clear();
    inner->takesScroll = true;
    // Two wheel turns wait for the same step, and each must be routed by its own position. Inner
    // takes the 120, so Outer never hears it and logs only the 60.
    engine.input().wheel({500, 500}, 120);
    engine.input().wheel({900, 1500}, 60);  // beside Inner: only Outer is under the pointer
    engine.step();
    EXPECT_EQ(log, "Inner:scroll120 Outer:scroll60 ");
}

}  // namespace
}  // namespace gloam::engine
