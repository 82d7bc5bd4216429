// The save under kills: the game plays the English story several times in a row, headless, and
// is killed (SIGKILL, as a phone kills an app) at moments drawn with a fixed seed. After each
// kill the save is a sound SQLite file with exactly its schema and a state the rules allow, and
// the game starts on it again and shows a screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sqlite_preferences.hpp"
#include "story/gamebook_reader.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "test_support.hpp"
#include "ui/game_manager.hpp"

extern char** environ;

namespace gloam::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using test::readFile;

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, at))
        parts.push_back(part);
    return parts;
}

// One run of the game on a data folder; output to a file in that folder.
class GameProcess {
  public:
    GameProcess(const fs::path& data, const fs::path& script) {
        const std::string log = (data / "run.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {
            GLOAM_EXECUTABLE, "--headless",   "--seed",   "7",
            "--data-dir",     data.string(),  "--assets", GLOAM_SOURCE_ASSETS,
            "--script",       script.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, GLOAM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // The exit status once the run ended, or none while it runs.
    std::optional<int> poll() {
        int status = 0;
        if (pid_ <= 0) return -1;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = 0;
        return status;
    }
    int wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }
    void kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    ~GameProcess() {
        kill();
        wait();
    }

  private:
    pid_t pid_ = -1;
};

// The scripts of the long play: the route from the first screen, then again from the menu of a
// game under way (New Game, confirmed), the same route with the same dice.
struct Play {
    fs::path first;
    fs::path again;
    int playthroughs = 3;
};

Play writePlay(const fs::path& folder) {
    const std::string route = readFile(fs::path(GLOAM_TEST_SOURCE) / "app" / "english_route.txt");
    const auto lines = split(route, '\n');
    std::string again =
        "frames 600\ntapxy 540 900\nframes 40\ntap NewGame\nframes 40\n"
        "tap Modal_Button\nframes 40\n";
    bool past = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (past) again += lines[i] + "\n";
        // The route's own new game: its line and the frames after it.
        if (!past && lines[i] == "tap NewGame") past = true, ++i;
    }
    Play play{folder / "first.txt", folder / "again.txt"};
    std::ofstream(play.first) << route;
    std::ofstream(play.again) << again;
    return play;
}

enum class Ending { Played, Killed, Failed };

// Runs the play on the folder; a kill at `at` (from the start) ends it early.
Ending runPlay(const Play& play, const fs::path& data, std::optional<Clock::duration> at) {
    const auto start = Clock::now();
    for (int i = 0; i < play.playthroughs; ++i) {
        GameProcess game(data, i == 0 ? play.first : play.again);
        while (true) {
            if (const auto status = game.poll()) {
                if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return Ending::Failed;
                break;
            }
            if (at && Clock::now() - start >= *at) {
                game.kill();
                game.wait();
                return Ending::Killed;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return Ending::Played;
}

struct Save {
    std::string integrity;
    std::vector<std::string> objects;  // type:name:sql of every schema object
    std::map<std::string, std::pair<std::string, std::string>> rows;  // key -> kind, value
};

// Reads a copy of the save (with its write-ahead log), as the next start would find it.
std::optional<Save> readSave(const fs::path& data, const fs::path& scratch) {
    const fs::path file = data / "preferences.sqlite3";
    if (!fs::exists(file)) return std::nullopt;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy_file(file, scratch / "copy.sqlite3");
    if (fs::exists(data / "preferences.sqlite3-wal"))
        fs::copy_file(data / "preferences.sqlite3-wal", scratch / "copy.sqlite3-wal");
    sqlite3* db = nullptr;
    Save save;
    if (sqlite3_open((scratch / "copy.sqlite3").c_str(), &db) != SQLITE_OK) {
        save.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return save;
    }
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            save.integrity = sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> columns;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                columns.emplace_back(t ? t : "");
            }
            row(columns);
        }
        sqlite3_finalize(stmt);
    };
    each("PRAGMA integrity_check", [&](const auto& c) { save.integrity += c[0]; });
    each("SELECT type, name, coalesce(sql, '') FROM sqlite_master ORDER BY name",
         [&](const auto& c) { save.objects.push_back(c[0] + ":" + c[1] + ":" + c[2]); });
    if (!save.objects.empty()) {
        each("SELECT key, kind, value FROM preferences", [&](const auto& c) {
            save.rows[c[0]] = {c[1], c[2]};
        });
    }
    sqlite3_close(db);
    return save;
}

// What the rules allow in a save, as readable messages for each breach.
std::vector<std::string> breaches(const Save& save, const std::set<std::string>& sections) {
    std::vector<std::string> out;
    const auto has = [&](const char* key) { return save.rows.count(key) > 0; };
    const auto number = [&](const char* key) { return std::stoll(save.rows.at(key).second); };
    using Storage = character::PersistentStorage;
    using Wrapper = character::PersistentStorageWrapper;
    const char* seven[] = {Wrapper::kStrength, Wrapper::kAgility, Wrapper::kWill,    Wrapper::kHP,
                           Wrapper::kMaxHP,    Wrapper::kPsych,   Wrapper::kMaxPsych};
    int present = 0;
    for (const char* key : seven)
        present += has(key) ? 1 : 0;
    if (present != 0 && present != 7)
        out.push_back(std::to_string(present) + " of the character's seven values are saved");
    for (const auto& [value, max] : {std::pair{Wrapper::kHP, Wrapper::kMaxHP},
                                     std::pair{Wrapper::kPsych, Wrapper::kMaxPsych}}) {
        if (!has(value) || !has(max)) continue;
        if (number(value) < 0 || (number(max) != 0 && number(value) > number(max)))
            out.push_back(std::string(value) + " " + save.rows.at(value).second +
                          " is outside 0.." + save.rows.at(max).second);
    }
    if (has(Wrapper::kBullets) && (number(Wrapper::kBullets) < 0 || number(Wrapper::kBullets) > 3))
        out.push_back("bullets " + save.rows.at(Wrapper::kBullets).second);
    const auto section = [&](const std::string& id, const std::string& where) {
        if (!sections.count(id)) out.push_back(where + " names no section: '" + id + "'");
    };
    for (const char* key : {Storage::kActiveEpisode, Storage::kLastActiveEpisode})
        if (has(key)) section(save.rows.at(key).second, key);
    if (has(Storage::kGallery) && !save.rows.at(Storage::kGallery).second.empty())
        for (const auto& id : split(save.rows.at(Storage::kGallery).second, ','))
            section(id, "the gallery");
    for (const char* key : {Wrapper::kDiceResult, Wrapper::kDamageTaken}) {
        if (!has(key)) continue;
        for (const auto& record : split(save.rows.at(key).second, '#')) {
            const auto fields = split(record, ',');
            if (fields.size() < 2) out.push_back(std::string(key) + " record '" + record + "'");
            if (!fields.empty()) section(fields[0], key);
        }
    }
    for (const auto& [key, row] : save.rows) {
        if (Storage::isFixedKey(key)) continue;
        section(key, "a visited mark");
        if (row != std::pair<std::string, std::string>{"int", "1"})
            out.push_back("the visited mark of '" + key + "' holds " + row.first + " " +
                          row.second);
    }
    return out;
}

std::set<std::string> sectionIds() {
    const auto book =
        content::readGamebook(readFile(fs::path(GLOAM_SOURCE_ASSETS) / "gloamreach_en_GB.xml"));
    std::set<std::string> ids;
    if (!book.gamebook) return ids;
    for (const auto& e : book.gamebook->Episodes)
        if (e->number) ids.insert(*e->number);
    return ids;
}

TEST(KilledMidPlay, EverySaveIsSoundAndTheGameStartsOnIt) {
    test::TempFolder folder;
    const Play play = writePlay(folder.path());
    const auto sections = sectionIds();
    ASSERT_GT(sections.size(), 100u);

    // The whole play once, uninterrupted: it ends well, and its length spans the kill moments.
    const fs::path whole = folder.path() / "whole";
    fs::create_directories(whole);
    const auto start = Clock::now();
    ASSERT_EQ(runPlay(play, whole, std::nullopt), Ending::Played) << readFile(whole / "run.txt");
    const auto length = Clock::now() - start;

    const std::vector<std::string> schema = {
        std::string("table:preferences:") + engine::SqlitePreferences::kSchema,
        std::string("index:sqlite_autoindex_preferences_1:")};
    std::mt19937 random(15);
    // A run is not always as quick as the first; moments late in the play may find it ended.
    std::uniform_real_distribution<double> moment(0.0, 0.9);
    constexpr int kKills = 20;
    int killed = 0, saves = 0, empty = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const fs::path data = folder.path() / ("kill" + std::to_string(k));
        fs::create_directories(data);
        auto at = std::chrono::duration_cast<Clock::duration>(length * moment(random));
        Ending ending = runPlay(play, data, at);
        // A run quicker than the first may end before its moment: play again, killing earlier.
        for (int retry = 0; ending == Ending::Played && retry < 4; ++retry) {
            fs::remove_all(data);
            fs::create_directories(data);
            at /= 2;
            ending = runPlay(play, data, at);
        }
        ASSERT_NE(ending, Ending::Failed) << readFile(data / "run.txt");
        if (ending == Ending::Killed) ++killed;

        if (const auto save = readSave(data, folder.path() / "scratch")) {
            ++saves;
            EXPECT_EQ(save->integrity, "ok");
            // A kill before the store made its table leaves a database with nothing in it, which
            // the next start takes for a new store.
            if (save->objects.empty()) {
                ++empty;
            } else {
                EXPECT_EQ(save->objects, schema);
            }
            for (const auto& breach : breaches(*save, sections))
                ADD_FAILURE() << breach;
        }

        // The game starts again on what the kill left and shows the menu.
        const fs::path again = data / "restart.txt";
        std::ofstream(again) << "frames 600\ndump " << (data / "screen.json").string() << "\n";
        GameProcess restart(data, again);
        const int status = restart.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(data / "run.txt");
        const std::string screen = readFile(data / "screen.json");
        EXPECT_NE(screen.find("\"scene\": \"" + std::string(shell::screens::kMenu) + "\""),
                  std::string::npos)
            << screen.substr(0, 200);
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << "the save was moved aside after kill " << k;
    }
    RecordProperty("kills", killed);
    RecordProperty("saves_checked", saves);
    std::printf("kills: %d of %d runs killed mid-play; %d saves checked, %d of them still empty\n",
                killed, kKills, saves, empty);
}

// A run of the game whose standard input is a pipe the test writes into.
class PipedGame {
  public:
    PipedGame(const fs::path& data, const std::vector<std::string>& extra) {
        int input[2];
        if (pipe(input) != 0) return;
        const std::string log = (data / "run.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args = {GLOAM_EXECUTABLE,   "--seed",      "7",
                                         "--data-dir",       data.string(), "--assets",
                                         GLOAM_SOURCE_ASSETS};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, GLOAM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        input_ = input[1];
    }
    void send(const std::string& text) {
        if (input_ >= 0 && write(input_, text.data(), text.size()) < 0) ADD_FAILURE() << "send";
    }
    void signal(int number) {
        if (pid_ > 0) ::kill(pid_, number);
    }
    // The exit status, or none when the game has not ended within a minute.
    std::optional<int> wait() {
        for (int i = 0; i < 60000 && pid_ > 0; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    ~PipedGame() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
};

bool appears(const fs::path& file) {
    for (int i = 0; i < 60000; ++i) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The save as the next start reads it: its pending journal applied first.
std::optional<Save> saveAfterTheNextStart(const fs::path& data, const fs::path& scratch) {
    if (!fs::exists(data / "preferences.sqlite3")) return std::nullopt;
    {
        auto store = engine::SqlitePreferences::open(data / "preferences.sqlite3");
        if (!store || !store->flush()) return std::nullopt;
    }
    return readSave(data, scratch);
}

// SIGTERM and SIGINT in every mode: the game ends with 0, and what it had written is in the save
// (in the journal beside it while another program holds it locked) as when its script ends.
TEST(StoppedMidPlay, ASignalToStopSavesEverythingAndTheGameEndsCleanly) {
    test::TempFolder folder;
    const auto lines =
        split(readFile(fs::path(GLOAM_TEST_SOURCE) / "app" / "english_route.txt"), '\n');
    std::string prefix;
    for (std::size_t i = 0; i < 31 && i < lines.size(); ++i)
        prefix += lines[i] + "\n";
    const fs::path reference = folder.path() / "reference";
    fs::create_directories(reference);
    {
        std::ofstream(reference / "script.txt") << prefix;
        GameProcess game(reference, reference / "script.txt");
        const int status = game.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << readFile(reference / "run.txt");
    }
    const auto expected = saveAfterTheNextStart(reference, folder.path() / "scratch");
    ASSERT_TRUE(expected);
    ASSERT_TRUE(expected->rows.count("Active Episode"));

    enum class Mode { StandardInput, ScriptFile, Window };
    const struct {
        const char* name;
        Mode mode;
        int signal;
        bool locked;  // another program holds the save locked when the signal comes
    } cases[] = {
        {"a script on standard input, SIGTERM", Mode::StandardInput, SIGTERM, false},
        {"a script on standard input, SIGINT", Mode::StandardInput, SIGINT, false},
        {"a script on standard input, the save locked", Mode::StandardInput, SIGTERM, true},
        {"a script file in its last wait, SIGTERM", Mode::ScriptFile, SIGTERM, false},
        {"a script file in its last wait, SIGINT, the save locked", Mode::ScriptFile, SIGINT, true},
        {"the window, SIGTERM", Mode::Window, SIGTERM, false},
        {"the window, SIGINT", Mode::Window, SIGINT, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = folder.path() / std::to_string(n++);
        fs::create_directories(data);
        const fs::path at = data / "at.json";
        const fs::path save = data / "preferences.sqlite3";
        std::vector<std::string> args;
        if (c.mode == Mode::ScriptFile) {
            std::ofstream(data / "script.txt")
                << "frames 1\ndump " << (data / "started.json").string() << "\nwait 1\n"
                << prefix << "dump " << at.string() << "\nwait 3000\n";
            args = {"--headless", "--script", (data / "script.txt").string()};
        } else if (c.mode == Mode::StandardInput) {
            args = {"--headless", "--script", "-"};
        }
        PipedGame game(data, args);
        sqlite3* lock = nullptr;
        if (c.mode == Mode::Window) {
            // The menu is up once the splash has passed.
            for (int i = 0; i < 600 && readFile(data / "gloamreach.log").find("screen GameMenu") ==
                                           std::string::npos;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
            if (c.mode == Mode::StandardInput)
                game.send("frames 1\ndump " + (data / "started.json").string() + "\n");
            ASSERT_TRUE(appears(data / "started.json")) << readFile(data / "run.txt");
            if (c.locked) {
                sqlite3_open(save.c_str(), &lock);
                ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                          SQLITE_OK);
            }
            if (c.mode == Mode::StandardInput) game.send(prefix + "dump " + at.string() + "\n");
            ASSERT_TRUE(appears(at)) << readFile(data / "run.txt");
        }
        game.signal(c.signal);
        const auto status = game.wait();
        ASSERT_TRUE(status) << "the game did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n"
                                                                     << readFile(data / "run.txt");
        if (lock) {
            EXPECT_TRUE(fs::exists(data / "preferences.sqlite3.pending"))
                << "what waits is kept beside the locked save";
            sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(lock);
        }
        const auto saved = saveAfterTheNextStart(data, folder.path() / "scratch");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->integrity, "ok");
        if (c.mode == Mode::Window) {
            EXPECT_TRUE(saved->rows.count("windowWidth")) << "saved as the window closes";
            continue;
        }
        EXPECT_EQ(saved->rows, expected->rows) << "the same as when the script ends";
    }
}

}  // namespace
}  // namespace gloam::app
