#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.hpp"
#include "engine/preferences.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sdl/window_placement.hpp"
#include "engine/sqlite_preferences.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

std::string describe(const WindowPlacement& p) {
    return std::to_string(p.rect.width) + "x" + std::to_string(p.rect.height) + "+" +
           std::to_string(p.rect.x) + "+" + std::to_string(p.rect.y) +
           (p.fullscreen ? " full" : "");
}

TEST(WindowPlacement, ANewWindowIsTheLargestPortraitTheDisplayLeavesRoomFor) {
    struct Case {
        const char* display;
        ScreenRect usable;
        ScreenRect window;
    };
    // The window takes nine tenths of the limiting side and is centred. For the laptop 740 x 0.9 =
    // 666 high, 666 x 9 / 16 = 374 wide once cut to a whole number, x = (1366 - 374) / 2 = 496 and
    // y = 28 + (740 - 666) / 2 = 65. The tiny display gets 270 x 480 although only 400 is free,
    // and y stays at 0 instead of -40.
    const Case cases[] = {
        // A laptop whose panel leaves 1366 x 740: the whole canvas, Back buttons included.
        {"laptop", {0, 28, 1366, 740}, {496, 65, 374, 666}},
        {"full HD", {0, 0, 1920, 1040}, {697, 52, 526, 936}},
        {"second display, right", {1920, 0, 2560, 1400}, {2846, 70, 708, 1260}},
        // A portrait display wider in proportion than 9:16 is taller: the width limits.
        {"narrow portrait", {0, 0, 600, 1900}, {30, 470, 540, 960}},
        {"tiny", {0, 0, 320, 400}, {25, 0, 270, 480}},
    };
    for (const auto& c : cases) {
        const auto p = choosePlacement({c.usable}, std::nullopt);
        EXPECT_EQ(p.rect, c.window) << c.display << ": " << describe(p);
        EXPECT_FALSE(p.fullscreen) << c.display;
        // 9:16 to the point.
        if (p.rect.width > kMinimumWindowWidth) {
            // Cutting the width to a whole number loses less than 1, which is less than 16 / 9 =
            // 1.78 in height, so 2.0 covers it.
            EXPECT_NEAR(p.rect.width * 16.0 / 9.0, p.rect.height, 2.0) << c.display;
        }
    }
}

TEST(WindowPlacement, AStoredWindowComesBackWhereItWasOrOnADisplayThatIsStillThere) {
    const ScreenRect laptop{0, 0, 1366, 740};
    const ScreenRect monitor{1366, 0, 1920, 1040};
    struct Case {
        const char* what;
        std::vector<ScreenRect> displays;
        WindowPlacement stored;
        WindowPlacement expected;
    };
    // A window whose display is still there is cut to its size and shifted inside: 1366 - 540 =
    // 826 and 740 - 600 = 140 for the one hanging off. One at x 1500 touches no part of the 1366
    // wide laptop, so it is placed like a new one. A stored shape need not be 9:16, and with no
    // displays the stored value passes unchanged.
    const Case cases[] = {
        {"as it was",
         {laptop, monitor},
         {{1500, 40, 600, 1000}, false},
         {{1500, 40, 600, 1000}, false}},
        {"full screen, and its windowed size kept",
         {laptop, monitor},
         {{1500, 40, 600, 1000}, true},
         {{1500, 40, 600, 1000}, true}},
        {"any shape the player gave it",
         {laptop},
         {{10, 10, 900, 500}, false},
         {{10, 10, 900, 500}, false}},
        {"its monitor unplugged: fitted on the laptop",
         {laptop},
         {{1500, 40, 600, 1000}, false},
         {{496, 37, 374, 666}, false}},
        {"larger than its display has become",
         {laptop},
         {{100, 0, 700, 1000}, false},
         {{100, 0, 700, 740}, false}},
        {"hanging off the display's edge",
         {laptop},
         {{1000, 300, 540, 600}, false},
         {{826, 140, 540, 600}, false}},
        {"no display known", {}, {{10, 20, 400, 700}, true}, {{10, 20, 400, 700}, true}},
    };
    for (const auto& c : cases) {
        const auto p = choosePlacement(c.displays, c.stored);
        EXPECT_EQ(p, c.expected) << c.what << ": " << describe(p);
    }
}

// Start after start under window managers of several frames: each puts the frame where the
// window asks to open and the window reports its content inside it. What is stored at close
// opens the window exactly where it was, with no creep of the frame's size.
TEST(WindowPlacement, AWindowInAFrameComesBackExactlyWhereItWas) {
    const ScreenRect display{0, 0, 1920, 1040};
    struct Case {
        const char* manager;
        FrameBorders frame;
    };
    const Case cases[] = {
        {"none", {}},
        {"a title bar and a one-point edge", {20, 1, 1, 1}},
        {"a thick frame", {32, 6, 6, 6}},
        {"a title bar only", {24, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manager);
        WindowPlacement stored{{600, 100, 405, 720}, false};
        for (int start = 1; start <= 3; ++start) {
            const WindowPlacement opened = choosePlacement({display}, stored);
            // The frame goes where the window asked; the content is inside it.
            const ScreenRect content{opened.rect.x + c.frame.left, opened.rect.y + c.frame.top,
                                     opened.rect.width, opened.rect.height};
            const WindowPlacement closed{framePlace(content, c.frame), false};
            EXPECT_EQ(closed, stored) << "start " << start << ": " << describe(closed);
            stored = closed;
        }
    }
    // A window dragged to the display's top-left corner keeps its frame on the display.
    const ScreenRect corner{1, 20, 405, 720};
    EXPECT_EQ(
        choosePlacement({display}, WindowPlacement{framePlace(corner, {20, 1, 1, 1}), false}).rect,
        (ScreenRect{0, 0, 405, 720}));
}

class StoredPlacement : public test::SdlTest {
  protected:
    void SetUp() override {
        SdlTest::SetUp();
        auto store = SqlitePreferences::open(folder.path() / "preferences.sqlite3");
        ASSERT_TRUE(store);
        previous_ = Preferences::install(std::move(store));
    }
    void TearDown() override {
        // The test's own store is replaced here, while the folder that holds its file still
        // exists; the folder member goes only after TearDown.
        Preferences::install(std::move(previous_));
        SdlTest::TearDown();
    }
    test::TempFolder folder;
    std::unique_ptr<PreferencesStore> previous_;
};

TEST_F(StoredPlacement, SavedAndLoadedThroughTheStoreAndDamageReadsAsNone) {
    auto& store = Preferences::store();
    EXPECT_FALSE(loadPlacement(store)) << "nothing stored yet";
    // A display left of the main one gives a negative x, which must survive the store.
    const WindowPlacement p{{-1200, 30, 405, 720}, true};
    savePlacement(store, p);
    EXPECT_EQ(loadPlacement(store), p);

    struct Damage {
        const char* key;
        std::int32_t value;
    };
    for (const auto& d : {Damage{"windowWidth", 0}, Damage{"windowHeight", -5},
                          Damage{"windowX", 1 << 30}, Damage{"windowY", -(1 << 30)}}) {
        // Saved afresh each time, so that just one of the keys is damaged.
        savePlacement(store, p);
        store.setInt(d.key, d.value);
        EXPECT_FALSE(loadPlacement(store)) << d.key << " " << d.value;
    }
    savePlacement(store, p);
    store.setString("windowHeight", "tall");
    EXPECT_FALSE(loadPlacement(store)) << "a value of the wrong kind";
    savePlacement(store, p);
    store.deleteKey("windowX");
    EXPECT_FALSE(loadPlacement(store)) << "a missing part";
}

// The real window on SDL's display-less driver: it opens as stored and stores itself when it
// closes, even after the game wiped the store during the run (a new game resets it).
TEST_F(StoredPlacement, TheWindowOpensAsStoredAndStoresItselfWhenItCloses) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    struct Case {
        const char* what;
        std::optional<WindowPlacement> stored;
        WindowPlacement expected;
    };
    const ScreenRect display{usable.x, usable.y, usable.w, usable.h};
    const Case cases[] = {
        {"first run", std::nullopt, fittedPlacement(display)},
        {"a later run", WindowPlacement{{20, 10, 300, 600}, false},
         WindowPlacement{{20, 10, 300, 600}, false}},
    };
    for (const auto& c : cases) {
        auto& store = Preferences::store();
        store.deleteAll();
        if (c.stored) savePlacement(store, *c.stored);
        Engine engine;
        // The wipe leaves no stored window, so what is read back after the run can only have been
        // written after it. The quit event is what ends runWindow.
        engine.screens().add("Quits", [](Scene&) {
            Preferences::store().deleteAll();  // as a reset during the run would
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        ASSERT_TRUE(engine.loadScene("Quits"));
        EXPECT_EQ(runWindow(engine, {}), 0);
        engine.shutdown();
        EXPECT_EQ(loadPlacement(Preferences::store()), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
