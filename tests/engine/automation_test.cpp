/*
 * Tests the automation driver in two ways. Some tests write a script, start the game as a separate
 * process and judge it by its exit code, its two output streams and the files it leaves. The
 * others run commands one at a time on a driver inside the test's own engine, where objects,
 * frames and time can be read directly. Dumps are parsed as JSON and searched by object name, and
 * screenshots are judged by their PNG header.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/automation.hpp"
#include "engine/json.hpp"
#include "engine/test_screen.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::readFile;

// The object named in the dump, searched depth first.
const Json* findIn(const Json& list, std::string_view name) {
    // An object is tested before its children, and its whole subtree before its next sibling. The
    // result points into the list passed in, so the parsed dump must outlive it; null means that
    // no object has the name.
    for (const auto& o : list) {
        if (o.at("name") == name) return &o;
        if (const auto* c = findIn(o.at("children"), name)) return c;
    }
    return nullptr;
}

// Gives the field of the first widget of that type as JSON text, so a string keeps its quotes
// ("\"link 2\"") while a number or a boolean has none ("1", "true"). The bare word absent can
// therefore not be mistaken for a string value.
std::string widget(const Json& object, std::string_view type, std::string_view field) {
    for (const auto& w : object.at("widgets"))
        if (w.at("type") == type) return jsonText(w.at(field), -1);
    return "absent";
}

// With exceptions off, bad text gives a discarded value and does not throw, so callers check
// is_discarded() before they read a key.
Json parsed(const std::string& text) {
    return Json::parse(text, nullptr, false);
}

// The two streams are kept apart so that dumps on standard output can be parsed without error
// messages mixed in.
struct Run {
    int code;
    std::string out;
    std::string err;
};

// Runs the script in a new process and waits for it. The flags go into the command unquoted, so
// one string can carry an option and its value.
Run runGame(const test::TempFolder& folder, const std::string& script,
            const std::string& flags = "") {
    const auto scriptFile = folder.path() / "script.txt";
    // The temporary stream is closed at the end of this statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(scriptFile) << script;
    const auto out = folder.path() / "out.txt";
    const auto err = folder.path() / "err.txt";
    const std::string command =
        std::string("'") + GLOAM_EXECUTABLE + "' --headless --seed 7 --data-dir '" +
        (folder.path() / "data").string() + "' --scene EngineTest " + flags + " --script '" +
        scriptFile.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: an exit with 1 usually arrives as 256
    // and has to be unpacked.
    return {WEXITSTATUS(status), readFile(out), readFile(err)};
}

TEST(Automation, ScriptDrivesTheTestScreenEndToEnd) {
    test::TempFolder folder;
    const auto dumpFile = folder.path() / "first.json";
    const auto shot = folder.path() / "shot.png";
    const auto run = runGame(folder,
                             "# taps, a dump, a screen change and the back key\n"
                             "\n"
                             "frames 12\n"
                             "tap TapButton\n"
                             "tap Canvas/TapButton\n"
                             "tap DisabledButton\n"
                             "tap Canvas/LockedPanel/GroupButton\n"
                             "tap Toggle\n"
                             "tap tag:Link#2\n"
                             "dump " +
                                 dumpFile.string() +
                                 "\n"
                                 "tap NextButton\n"
                                 "dump\n"
                                 "key back\n"
                                 "wait 0.25\n"
                                 "key back\n"
                                 "screenshot " +
                                 shot.string() +
                                 "\n"
                                 "dump\n");
    ASSERT_EQ(run.code, 0) << run.err;

    const Json first = parsed(readFile(dumpFile));
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first.at("scene"), "EngineTest");
    const auto& objects = first.at("objects");
    // The dump directly follows the tap on the second Link, so the status shows that tap and none
    // of the earlier ones.
    EXPECT_EQ(widget(*findIn(objects, "Status"), "Text", "text"), "\"link 2\"");
    EXPECT_EQ(widget(*findIn(objects, "Toggle"), "Toggle", "isOn"), "true");
    EXPECT_EQ(widget(*findIn(objects, "DisabledButton"), "Button", "interactable"), "false");
    EXPECT_EQ(widget(*findIn(objects, "Canvas"), "OpacityGroup", "opacity"), "1");
    EXPECT_EQ(widget(*findIn(objects, "Scroll"), "ScrollView", "verticalNormalizedPosition"), "1");
    const auto* link = findIn(objects, "Link2");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->at("tag"), "Link");
    EXPECT_EQ(link->at("shown"), true);
    ASSERT_EQ(first.at("longLived").size(), 1u);
    EXPECT_EQ(first.at("longLived").at(0).at("name"), "BackKeys");

    // Two dumps on standard output: the other screen, then the test screen after the back key.
    const auto split = run.out.find("\n}\n{");
    ASSERT_NE(split, std::string::npos) << run.out;
    // Dumps are indented, so a closing brace at the start of a line ends a whole document. The
    // first keeps the newline and brace (split + 2); the second begins after one more newline
    // (split + 3).
    const Json other = parsed(run.out.substr(0, split + 2));
    const Json last = parsed(run.out.substr(split + 3));
    ASSERT_FALSE(other.is_discarded() || last.is_discarded());
    EXPECT_EQ(other.at("scene"), "EngineTestOther");
    EXPECT_EQ(last.at("scene"), "EngineTest");
    EXPECT_EQ(widget(*findIn(last.at("objects"), "Status"), "Text", "text"), "\"back\"");
    EXPECT_EQ(last.at("longLived").size(), 1u) << "the second holder removed itself";

    const auto png = readFile(shot);
    // The width and height in a PNG header end at byte 24, so a file that is no longer than that
    // holds no picture.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Automation, FailedCommandNamesItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\ntap Nowhere\nframes 1\n", ":2: no shown object 'Nowhere'"},
        {"tap tag:Link#4\n", ":1: only 3 shown objects match 'tag:Link'"},
        {"# fine\n\nscene Elsewhere\n", ":3: there is no screen named 'Elsewhere'"},
        {"jump 3\n", ":1: unknown command 'jump'"},
        {"frames 9223372036854775807\n", ":1: frames takes a whole number of frames from 0 to"},
        {"frames 216001\n", ":1: frames takes a whole number of frames from 0 to 216000"},
        {"wait 1e30\n", ":1: wait takes a number of seconds from 0 to 3600"},
        {"wait inf\n", ":1: wait takes a number of seconds"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const auto run = runGame(folder, c.script);
        EXPECT_EQ(run.code, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Shares the engine with the driver, so a test can compare what a command did with the state of
// the objects themselves.
class AutomationInProcess : public test::EngineTest {};

TEST_F(AutomationInProcess, PathsPickShownMatchesInHierarchyOrder) {
    registerEngineTestScreens(engine.screens());
    std::ostringstream out;
    Automation driver(engine, out);
    std::string error;
    ASSERT_TRUE(driver.run("scene EngineTest", error)) << error;
    EXPECT_EQ(driver.resolve("tag:Link#3", error), engine.find("Link3"));
    EXPECT_EQ(driver.resolve("Canvas/Scroll/Content/Link1", error), engine.find("Link1"));
    // Numbers after # start at 1, so #0 is an error with its own message and not another way to
    // write the first match.
    EXPECT_EQ(driver.resolve("Link1#0", error), nullptr);
    EXPECT_NE(error.find("counts from 1"), std::string::npos);
    // Hidden objects are skipped before matches are counted, so the first Link is now Link2.
    engine.find("Link1")->setActive(false);
    EXPECT_EQ(driver.resolve("tag:Link", error), engine.find("Link2"));
    ASSERT_TRUE(driver.run("tapxy 20 1900", error));
    EXPECT_EQ(engine.find("Status")->getComponent<Text>()->text, "surface 1");
    ASSERT_TRUE(driver.run("wait 0.5", error));
    // The wait is 30 frames; the other three were stepped before it, at 60 a second.
    EXPECT_NEAR(engine.time(), 0.5 + 3.0 / 60.0, 1e-4);
}

TEST_F(AutomationInProcess, TheDumpIsValidJsonWhateverBytesATextHolds) {
    registerEngineTestScreens(engine.screens());
    std::ostringstream out;
    Automation driver(engine, out);
    std::string error;
    ASSERT_TRUE(driver.run("scene EngineTest", error)) << error;
    // Neither byte is valid UTF-8, so each becomes the replacement character EF BF BD. The
    // expected value below is JSON text, which is why its quotes and newline appear escaped.
    engine.find("Status")->getComponent<Text>()->setText("bad \xff\xfe bytes, \"quoted\"\n");
    ASSERT_TRUE(driver.run("dump", error)) << error;
    const Json dump = parsed(out.str());
    ASSERT_FALSE(dump.is_discarded()) << out.str();
    EXPECT_EQ(widget(*findIn(dump.at("objects"), "Status"), "Text", "text"),
              "\"bad \xef\xbf\xbd\xef\xbf\xbd bytes, \\\"quoted\\\"\\n\"");
}

// A list of ten rows in a view that shows four, a button under a cover, a button under
// another, a labelled button, a plain picture and a button beyond the canvas' edge.
void buildReachScreen(Scene& s, std::string& tapped) {
    // The view is 400 units high and its ten rows of 100 make a content of 1000. Rows 1 to 4 show
    // at first, and the list can scroll by 600.
    auto& list = s.create("List");
    list.rect().place({0.5f, 0}, {900, 400}, {0, 300}, {0.5f, 0});
    auto& content = list.addChild("Content");
    content.rect().topStretch(0);
    list.addComponent<ScrollView>().content = &content;
    content.addComponent<VerticalLayoutGroup>();
    for (int i = 1; i <= 10; ++i) {
        const std::string name = "Row" + std::to_string(i);
        auto& row = content.addChild(name);
        row.rect().topStretch(100);
        auto& b = row.addComponent<Button>();
        b.targetGraphic = &row.addComponent<Image>();
        // The name is copied because it ends with this turn of the loop, while tapped is a
        // reference and must outlive the screen.
        b.onClick.addListener([&tapped, name] { tapped = name; });
    }
    auto button = [&](GameObject& parent, const std::string& name, Vec2 at) -> GameObject& {
        auto& b = test::makeButton(parent, name, at);
        b.onClick.addListener([&tapped, name] { tapped = name; });
        return b.gameObject();
    };
    // The order of creation matters from here on: a later sibling lies on top, so Cover takes the
    // press meant for Hidden and Over the one meant for Under.
    button(s.root(), "Hidden", {200, 1500});
    auto& cover = s.create("Cover");
    cover.rect().place({0, 0}, {300, 300}, {200, 1500});
    cover.addComponent<Image>();
    button(s.root(), "Under", {600, 1500});
    button(s.root(), "Over", {600, 1500});
    auto& labelled = button(s.root(), "Labelled", {200, 1200});
    auto& label = labelled.addChild("Label");
    // The label fills its button, so a tap aimed at the label lands on the button's area and
    // counts as a press of its parent.
    label.rect().stretch();
    label.addComponent<Text>("press");
    auto& picture = s.create("Picture");
    picture.rect().place({0, 0}, {100, 100}, {900, 1200});
    picture.addComponent<Image>();
    // At x 1300 it lies past the right edge of a canvas 1080 units wide.
    button(s.root(), "Beyond", {1300, 1200});
    // Receives the presses that no button takes, such as the one on Picture.
    s.setSurfaceTapHandler([&tapped] { tapped = "surface"; });
}

TEST_F(AutomationInProcess, ATapThatWouldNotReachItsObjectSaysWhatTakesThePress) {
    struct Case {
        const char* script;  // lines run in order on a fresh screen
        const char* tapped;  // what the last tap reached; "" for nothing
        const char* error;   // part of the failure; "" for none
    };
    const Case cases[] = {
        {"tap Row1", "Row1", ""},
        {"tap Row10", "", "'Row10' is outside its view 'List' (reveal it first)"},
        {"reveal Row10\ntap Row10", "Row10", ""},
        {"tap Hidden", "", "'Hidden' is covered by 'Cover'"},
        {"tap Under", "", "the press on 'Under' goes to 'Over'"},
        {"tap Over", "Over", ""},
        {"tap Labelled/Label", "Labelled", ""},
        {"tap Picture", "surface", ""},
        {"tap Beyond", "", "'Beyond' is off the screen"},
    };
    for (const auto& c : cases) {
        std::string tapped;
        // Registered again for each case, so that the handlers write to this turn's string and the
        // list starts unscrolled.
        engine.screens().add("Reach", [&](Scene& s) { buildReachScreen(s, tapped); });
        engine.loadScene("Reach");
        engine.step();
        std::ostringstream out;
        Automation driver(engine, out);
        std::string error;
        std::istringstream lines(c.script);
        bool ok = true;
        for (std::string line; ok && std::getline(lines, line);)
            ok = driver.run(line, error);
        // An empty error means that the whole script should succeed. The search on the next line
        // then finds the empty text at position 0 and passes by itself.
        EXPECT_EQ(ok, *c.error == '\0') << c.script << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << ": " << error;
        EXPECT_EQ(tapped, c.tapped) << c.script;
    }
}

TEST_F(AutomationInProcess, PressMoveAndReleaseScriptAGestureFrameByFrame) {
    std::string tapped;
    engine.screens().add("Reach", [&](Scene& s) { buildReachScreen(s, tapped); });
    engine.loadScene("Reach");
    engine.step();
    std::ostringstream out;
    Automation driver(engine, out);
    std::string error;
    auto& list = *engine.find("List")->getComponent<ScrollView>();
    // Row1 sits at the top of the list (300 to 700 from the bottom): a drag up of 100 units,
    // held still for a second, then released, scrolls the list 100 units and it stays.
    const std::int64_t before = engine.frameCount();
    for (const char* line :
         {"press 450 650", "move 450 670", "move 450 700", "move 450 750", "frames 60", "release"})
        ASSERT_TRUE(driver.run(line, error)) << line << ": " << error;
    // The press, three moves and the release make 5 frames, and the hold adds 60.
    EXPECT_EQ(engine.frameCount(), before + 65) << "each pointer command is one frame";
    EXPECT_EQ(tapped, "") << "a drag is no tap";
    // The position is 1 at the top and 0 at the bottom of a 600-unit range, so a scroll of 100
    // leaves it at about 0.833.
    const float scrolled = (1 - list.verticalNormalizedPosition()) * 600;
    // The moves add up to 20 + 30 + 50 = 100 units and the list follows all of them: nothing is
    // lost to the distance that turns a press into a drag.
    EXPECT_NEAR(scrolled, 100, 0.01f);
    // Thirty more frames would show any glide left after the release; the second of holding still
    // must have used up the speed of the drag.
    ASSERT_TRUE(driver.run("frames 30", error));
    EXPECT_NEAR((1 - list.verticalNormalizedPosition()) * 600, scrolled, 0.01f);
    // A press and release in place is a tap, as tapxy's.
    for (const char* line : {"press 200 1200", "release"})
        ASSERT_TRUE(driver.run(line, error)) << line << ": " << error;
    EXPECT_EQ(tapped, "Labelled");

    const struct {
        const char* script;
        const char* error;
    } wrong[] = {
        {"release", "release needs a held pointer (press X Y first)"},
        {"move 10 10", "move needs a held pointer (press X Y first)"},
        {"press 10", "press takes two numbers, X and Y in layout units (as tapxy)"},
        {"press 10 ten", "press takes two numbers"},
        {"press 10 10\npress 20 20", "the pointer is held already (release it first)"},
        {"press 10 10\ntapxy 20 20", "tapxy while the pointer is held (release it first)"},
        {"press 10 10\nrelease now", "release takes nothing"},
    };
    for (const auto& c : wrong) {
        // The driver is new for each script, but the engine and its pointer are shared, which is
        // why the pointer is lifted at the end of each turn.
        Automation fresh(engine, out);
        std::istringstream lines(c.script);
        bool ok = true;
        error.clear();
        for (std::string line; ok && std::getline(lines, line);)
            ok = fresh.run(line, error);
        EXPECT_FALSE(ok) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << ": " << error;
        engine.input().pointerUp({0, 0});  // whatever the script left held
        engine.step();
    }
}

// The width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Data too short for a header gives a size of 0 by 0, which fails the caller's comparison and
    // keeps the reads below inside the string.
    if (bytes.size() < 24) return {0, 0};
    auto word = [&](std::size_t at) {
        int v = 0;
        // PNG numbers have their highest byte first: 1920 is 00 00 07 80, and 7 * 256 + 128 =
        // 1920. Without the unsigned cast, a byte such as 80 could turn negative and spoil the
        // higher bits.
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST(Automation, AnEmulatedScreenSetsTheCanvasTheDumpAndTheScreenshot) {
    // The canvas scale is the same in each case, 1080 / 412 = 2.6214 units to a pixel of the
    // emulated screen: 915 * 2.6214 = 2398.54 and 1366 * 2.6214 = 3580.78. The screenshot is
    // scaled by the number after the @ instead: 412 * 2.625 = 1081.5 and 915 * 2.625 = 2401.875.
    const struct {
        const char* flags;
        double width, height;
        int pixelsWide, pixelsHigh;
    } cases[] = {
        {"", 1080, 1920, 1080, 1920},
        {"--screen 412x915@2.625", 1080, 2398.54, 1082, 2402},
        {"--screen 1366x768@1", 3580.78, 2013.2, 1366, 768},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const auto shot = folder.path() / "shot.png";
        const auto run = runGame(folder, "dump\nscreenshot " + shot.string() + "\n", c.flags);
        ASSERT_EQ(run.code, 0) << c.flags << ": " << run.err;
        const Json dump = parsed(run.out);
        ASSERT_FALSE(dump.is_discarded()) << run.out;
        const Json& canvas = dump.at("canvas");
        EXPECT_NEAR(canvas.at("width").get<double>(), c.width, 0.01) << c.flags;
        EXPECT_NEAR(canvas.at("height").get<double>(), c.height, 0.01) << c.flags;
        EXPECT_NEAR(canvas.at("unitsPerPx").get<double>(), 2.6214, 0.001) << c.flags;
        const auto [w, h] = pngSize(readFile(shot));
        // One pixel of tolerance, because a width of 1081.5 can be rounded either way.
        EXPECT_NEAR(w, c.pixelsWide, 1) << c.flags;
        EXPECT_NEAR(h, c.pixelsHigh, 1) << c.flags;
    }
}

// The command words of a list: each match of the pattern's first group, in order.
std::vector<std::string> commandWords(const std::string& text, const std::regex& pattern) {
    // The words are copied out, so the result does not depend on the text, but the text and the
    // pattern must stay alive while the iterator runs.
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        out.push_back((*it)[1].str());
    return out;
}

TEST_F(AutomationInProcess, TheReadmeAndTheHeaderListTheCommandsTheDriverKnows) {
    const std::string source = std::string(GLOAM_TEST_FIXTURES) + "/../../";
    const std::string readme = readFile(source + "README.md");
    const auto section = readme.find("## Automation");
    ASSERT_NE(section, std::string::npos);
    // The search for the next heading starts one character on, so it cannot stop at this one. If
    // the section is the last, npos makes the length larger than what is left and substr takes the
    // rest of the file.
    const std::string table = readme.substr(section, readme.find("\n## ", section + 1) - section);
    // A table row counts when its first cell opens with a backtick and a lower-case word; the
    // header's list is recognised by three spaces after the slashes.
    const auto documented = commandWords(table, std::regex(R"(\n\| `([a-z]+)[ `])"));
    const auto listed = commandWords(readFile(source + "src/engine/automation.hpp"),
                                     std::regex(R"(\n//   ([a-z]+)[ \n])"));
    ASSERT_FALSE(documented.empty());
    // Compared as sets, so neither the order nor a command listed twice matters.
    EXPECT_EQ(std::set<std::string>(documented.begin(), documented.end()),
              std::set<std::string>(listed.begin(), listed.end()))
        << "the README's table and automation.hpp's list name the same commands";
    registerEngineTestScreens(engine.screens());
    for (const std::string& command : documented) {
        std::ostringstream out;
        Automation driver(engine, out);
        std::string error;
        // Run without arguments, so many commands may fail here. The result is ignored, and only a
        // complaint that the word itself is unknown counts.
        driver.run(command, error);
        EXPECT_EQ(error.find("unknown command"), std::string::npos) << command;
    }
}

// Asks for another screen in every frame, as the start-up chain does.
class Chain : public CloneableComponent<Chain> {
  public:
    void update() override { loadScene("EngineTestOther"); }
};

TEST_F(AutomationInProcess, TheScriptsScreenWinsOverTheOneTheLeavingScreenAsksFor) {
    registerEngineTestScreens(engine.screens());
    engine.screens().add("Chain", [](Scene& s) { s.create("Chain").addComponent<Chain>(); });
    ASSERT_TRUE(engine.loadScene("Chain"));
    // Chain updates in this step and asks for EngineTestOther, so that request is already waiting
    // when the script asks for its own screen.
    engine.step();
    ASSERT_EQ(engine.currentSceneName(), "Chain");
    std::ostringstream out;
    Automation driver(engine, out);
    std::string error;
    ASSERT_TRUE(driver.run("scene EngineTest", error)) << error;
    EXPECT_EQ(engine.currentSceneName(), "EngineTest");
    // A few more frames, so that a request kept from the old screen would have time to take
    // effect.
    ASSERT_TRUE(driver.run("frames 3", error));
    EXPECT_EQ(engine.currentSceneName(), "EngineTest");
    // The next screen's own requests are heard again.
    ASSERT_TRUE(driver.run("tap NextButton", error)) << error;
    EXPECT_EQ(engine.currentSceneName(), "EngineTestOther");
}

}  // namespace
}  // namespace gloam::engine
