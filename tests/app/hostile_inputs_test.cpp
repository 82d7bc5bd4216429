// The game's executable on hostile inputs: deep nesting, a huge story, bytes that are not UTF-8,
// resource paths that try to leave the assets, saves and folders that may not be written, a
// save another program locks, and wrong command-line values. Each ends in a clear line in the
// log or on stderr and an ordinary exit, never a crash or a hang.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::app {
namespace {

namespace fs = std::filesystem;

using test::readFile;

std::string repeated(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

// A story document whose intro section holds the given XML as its text, and one more section.
std::string storyWithIntroText(const std::string& textXml) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamebook>\n<episode><number>Awakening"
           "</number><text>" +
           textXml +
           "</text><link id=\"1\" goto=\"1\"><text>On</text></link></episode>\n"
           "<episode><number>1</number><text>One.</text></episode>\n</gamebook>\n";
}

// The world of one case: an assets folder (the shipped one, with files replaced), a data folder
// with a save that has English chosen, and what the game is run with.
struct World {
    fs::path assets;
    fs::path data;
    std::string flags;
    std::string script = "frames 600\ntapxy 540 900\nframes 40\ntap NewGame\nframes 60\n";
    // Another program's connection holding the save's write lock during the run.
    sqlite3* lock = nullptr;

    // Replaces one packaged file (the rest stay the shipped ones, linked).
    void replace(const std::string& resource, const std::string& content) {
        const fs::path target = assets / resource;
        fs::remove(target);
        std::ofstream(target, std::ios::binary) << content;
    }
};

struct Outcome {
    int status = 0;
    std::string output;  // stderr, stdout and the game's log file
};

void linkAssets(const fs::path& into) {
    const fs::path shipped = GLOAM_SOURCE_ASSETS;
    fs::create_directories(into / "Languages");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() == "Languages") continue;
        fs::create_symlink(entry.path(), into / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "Languages"))
        fs::create_symlink(entry.path(), into / "Languages" / entry.path().filename());
}

void chooseEnglish(const fs::path& data) {
    fs::create_directories(data);
    auto store = engine::SqlitePreferences::open(data / "preferences.sqlite3");
    ASSERT_TRUE(store);
    store->setString("Language", "English");
}

Outcome runGame(const World& w, const fs::path& folder, const std::string& dumpFile) {
    std::ofstream(folder / "script.txt") << w.script << "dump " << dumpFile << "\n";
    const fs::path out = folder / "out.txt";
    // A hang shows as the status of timeout(1) (124) instead of a test that never ends.
    // The home folder is the case's own, so a run that falls back to the default data folder
    // never touches the user's.
    const std::string command = "HOME='" + folder.string() + "' XDG_DATA_HOME='" +
                                (folder / "xdg").string() + "' timeout -s KILL 300 '" +
                                std::string(GLOAM_EXECUTABLE) + "' --headless --seed 7 --assets '" +
                                w.assets.string() + "' --data-dir '" + w.data.string() +
                                "' --script '" + (folder / "script.txt").string() + "' " + w.flags +
                                " >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {status, readFile(out) + readFile(w.data / "gloamreach.log")};
}

struct Case {
    const char* name;
    std::function<void(World&)> prepare;
    // A fragment of the line that tells what happened ("" when the input is simply read).
    const char* said;
    int exitCode;
    // The screen shown at the end, for runs that play.
    const char* screen;
    // What is played (by default: past the menu's prompt, New Game).
    const char* script = nullptr;
    // Why the case is left out for now, while its fault is being mended.
    const char* disabled = nullptr;
};

TEST(HostileInputs, EachIsReportedAndTheGameNeitherCrashesNorHangs) {
    const Case cases[] = {
        {"a section text nested 100000 elements deep",
         [](World& w) {
             w.replace("gloamreach_en_GB.xml", storyWithIntroText(repeated("<b>", 100000) + "deep" +
                                                                  repeated("</b>", 100000)));
         },
         "", 0, "GameBook"},
        {"a language value nested 100000 elements deep",
         [](World& w) {
             std::string language = readFile(fs::path(GLOAM_SOURCE_ASSETS) / "Languages/en_GB.xml");
             const std::string slug = "<slug><name>nested</name><value>" + repeated("<i>", 100000) +
                                      repeated("</i>", 100000) + "</value></slug>";
             language.insert(language.rfind("</language>"), slug);
             w.replace("Languages/en_GB.xml", language);
         },
         "", 0, "GameBook"},
        {"markup tags opened 100000 times",
         [](World& w) {
             w.replace("gloamreach_en_GB.xml",
                       storyWithIntroText(repeated("[b][i][size=40]", 100000) + "deep"));
         },
         "", 0, "GameBook"},
        {"a 50 MB story document",
         [](World& w) {
             std::string story = readFile(fs::path(GLOAM_SOURCE_ASSETS) / "gloamreach_en_GB.xml");
             const std::string filler =
                 "<episode><number>x</number><text>" + repeated("Rain on the harbour. ", 2000) +
                 "</text><link goto=\"1\"><text>On</text></link></episode>\n";
             std::string more;
             for (int i = 0; more.size() < 50u * 1024 * 1024; ++i) {
                 std::string section = filler;
                 section.replace(section.find(">x<") + 1, 1, "filler" + std::to_string(i));
                 more += section;
             }
             story.insert(story.rfind("</gamebook>"), more);
             w.replace("gloamreach_en_GB.xml", story);
         },
         "", 0, "GameBook"},
        {"bytes that are not UTF-8 in a section",
         [](World& w) {
             w.replace("gloamreach_en_GB.xml",
                       storyWithIntroText("lone \xff\xfe bytes, \xc0\x80 overlong, \xed\xa0\x80 "
                                          "surrogate, cut \xe2\x82"));
         },
         "", 0, nullptr},
        {"bytes that are not UTF-8 in a language file",
         [](World& w) {
             std::string language = readFile(fs::path(GLOAM_SOURCE_ASSETS) / "Languages/en_GB.xml");
             const auto at = language.find("<value>") + 7;
             language.insert(at, "\xff\xc0\x80\xed\xa0\x80");
             w.replace("Languages/en_GB.xml", language);
         },
         "", 0, nullptr},
        {"picture paths with .., an absolute path and backslashes",
         [](World& w) {
             w.replace("gloamreach_en_GB.xml",
                       storyWithIntroText("[sprite=\"../../../etc/passwd\" index=0] "
                                          "[sprite=\"/etc/passwd\" index=0] "
                                          "[sprite=\"..\\..\\Fonts\\PTSans-Regular\" index=0]"));
         },
         "it must be relative and without '..'", 0, "GameBook"},
        {"a save that may not be written",
         [](World& w) {
             fs::permissions(w.data / "preferences.sqlite3", fs::perms::owner_read |
                                                                 fs::perms::group_read |
                                                                 fs::perms::others_read);
         },
         "is read-only", 0, "GameBook"},
        {"a data folder that may not be written",
         [](World& w) { w.data = "/proc/gloamreach-data"; }, "cannot be written", 0, "GameMenu",
         "frames 600\n"},
        {"a save another program keeps locked",
         [](World& w) {
             sqlite3_open((w.data / "preferences.sqlite3").c_str(), &w.lock);
             sqlite3_exec(w.lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         },
         "cannot be written now", 0, "GameBook"},
        {"a save whose trigger makes every write vanish",
         [](World& w) {
             sqlite3* db = nullptr;
             sqlite3_open((w.data / "preferences.sqlite3").c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TRIGGER vanish BEFORE INSERT ON preferences "
                          "BEGIN SELECT RAISE(IGNORE); END",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "does not keep what the game writes", 0, nullptr, "frames 600\n"},
        {"a save of a later build with a column of its own and a row of a new kind",
         [](World& w) {
             sqlite3* db = nullptr;
             sqlite3_open((w.data / "preferences.sqlite3").c_str(), &db);
             sqlite3_exec(db,
                          "ALTER TABLE preferences ADD COLUMN written INTEGER; "
                          "PRAGMA ignore_check_constraints = 1; "
                          "INSERT INTO preferences VALUES ('Lantern', 'bool', 1, 0)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "'Lantern' (kind 'bool')", 0, "GameBook"},
        {"a screenshot on a full disk", [](World&) {}, "No space left on device", 1, nullptr,
         "frames 60\nscreenshot /dev/full\n"},
        {"a seed beyond 64 bits", [](World& w) { w.flags = "--seed 99999999999999999999999"; },
         "--seed takes a whole number", 2, nullptr},
        {"an empty seed", [](World& w) { w.flags = "--seed ''"; }, "--seed needs a value", 2,
         nullptr},
        {"a screen that does not exist", [](World& w) { w.flags = "--scene NoSuchScreen"; },
         "NoSuchScreen", 1, nullptr},
        {"an empty data folder name", [](World& w) { w.flags = "--data-dir ''"; },
         "--data-dir needs a value", 2, nullptr},
        {"a flag given a value it does not take", [](World& w) { w.flags = "--headless=yes"; },
         "--headless=yes", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.disabled) {
            std::printf("left out: %s (%s)\n", c.name, c.disabled);
            continue;
        }
        test::TempFolder folder;
        World w{folder.path() / "assets", folder.path() / "data"};
        linkAssets(w.assets);
        chooseEnglish(w.data);
        c.prepare(w);
        if (c.script) w.script = c.script;
        const fs::path dump = folder.path() / "screen.json";
        const Outcome run = runGame(w, folder.path(), dump.string());
        if (w.lock) {
            sqlite3_exec(w.lock, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(w.lock);
        }
        ASSERT_TRUE(WIFEXITED(run.status)) << "the run was killed: " << run.output.substr(0, 2000);
        const int code = WEXITSTATUS(run.status);
        ASSERT_NE(code, 124) << "the run hung";
        EXPECT_EQ(code, c.exitCode) << run.output.substr(0, 2000);
        EXPECT_EQ(run.output.find("AddressSanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
        if (*c.said) {
            EXPECT_NE(run.output.find(c.said), std::string::npos)
                << "no line says '" << c.said << "':\n"
                << run.output.substr(0, 3000);
        }
        if (c.screen) {
            EXPECT_NE(readFile(dump).find("\"scene\": \"" + std::string(c.screen) + "\""),
                      std::string::npos)
                << readFile(dump).substr(0, 300);
        }
    }
}

}  // namespace
}  // namespace gloam::app
