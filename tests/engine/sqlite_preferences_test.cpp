/*
 * Checks a key-value store kept in an SQLite file by driving it through its own calls and then
 * looking at the file through a second SQLite connection. Helpers build, damage, lock or replace
 * the save; a test then opens the store on it, writes inside or outside frames, flushes or closes,
 * and compares the rows, the files beside the save and the lines logged. The cases about how
 * frames are saved run twice, with and without a writer thread. A flush or a close has to come
 * before the second connection looks for a write, because until then it may be held in memory.
 * Kills, a full disk and two copies at once are played out in forked children that report through
 * their exit status.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

// Reads the file with a connection of its own, as another tool would.
struct OtherReader {
    explicit OtherReader(const std::filesystem::path& file) {
        // Read-only also means that SQLite creates nothing, so looking for a save that is not
        // there does not leave an empty one behind.
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~OtherReader() { sqlite3_close(db); }
    std::string one(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and dies with it, so it is copied into `out`
            // before the finalize below.
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        // A failed prepare leaves `stmt` null, and finalizing null does nothing, so both paths can
        // end here.
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* db = nullptr;
};

// Runs one or more statements separated by semicolons on a connection of its own. The open creates
// a file that does not exist yet, which several cases use to build a save from nothing. An SQL
// error is recorded as a test failure, but the connection is still closed, so no lock outlives the
// call.
void exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Waits for another program's lock kept short, so the cases do not sit out the game's waits; a
// save that is not locked is waited for as long as the disk takes.
StoreOptions quickWaits(std::chrono::milliseconds closeWait = std::chrono::seconds(30)) {
    StoreOptions options;
    options.openWait = std::chrono::milliseconds(20);
    options.frameWait = std::chrono::milliseconds(1);
    // The cases that expect a close to give up pass 50 or 100 ms here instead of the 30 s.
    options.closeWait = closeWait;
    return options;
}

class SqlitePreferencesTest : public test::GameTest {
  protected:
    test::TempFolder folder;
    std::filesystem::path file() const { return folder.path() / "preferences.sqlite3"; }
    // Counts damaged saves, not files: a save moved aside with its -wal and -shm still counts as
    // one. A journal set aside is named "preferences.sqlite3.pending.damaged-..." and does not
    // match the prefix either.
    int filesAside(const std::filesystem::path& place) const {
        int asides = 0;
        for (const auto& entry : std::filesystem::directory_iterator(place)) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                ++asides;
        }
        return asides;
    }
};

// The cases of saving, once with the store's writer thread and once saving at each frame's end
// (as a build without threads does).
class SqliteSavingTest : public SqlitePreferencesTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Takes the writer thread choice from the test parameter, so it can be called only inside a
    // TEST_P body. Every other option stays as in quickWaits, which keeps the two runs comparable.
    StoreOptions saving(std::chrono::milliseconds closeWait = std::chrono::seconds(30)) const {
        StoreOptions options = quickWaits(closeWait);
        options.writerThread = GetParam();
        return options;
    }
};
INSTANTIATE_TEST_SUITE_P(Store, SqliteSavingTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             // The result becomes part of the test's name, where gtest accepts
                             // only letters, digits and underscores, so it has no spaces or
                             // apostrophe.
                             return info.param ? "WithTheWriterThread" : "AtEachFramesEnd";
                         });

TEST_F(SqlitePreferencesTest, ValuesSurviveAReopenWithTheirKinds) {
    {
        // The inner scope closes this store before the second one opens, so the values read below
        // have been through the file and are not left over in memory.
        auto store = SqlitePreferences::open(file());
        ASSERT_TRUE(store);
        store->setInt("Strength", -4);
        store->setFloat("ScrollBarPosition", 0.25f);
        store->setString("Language", "Български");
        // The key holds both kinds of quote, a semicolon and a statement. It survives only if keys
        // reach SQLite as bound or properly quoted values; pasted into the SQL text it would end
        // the literal early.
        store->setString("it's \"quoted\"; DROP TABLE preferences;--", "safe");
    }
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Strength"), -4);
    // The fallback of -1 turns a missing value into a failed comparison instead of an access to an
    // empty optional.
    EXPECT_FLOAT_EQ(store->getFloat("ScrollBarPosition").value_or(-1), 0.25f);
    EXPECT_EQ(store->getString("Language"), "Български");
    EXPECT_EQ(store->getString("it's \"quoted\"; DROP TABLE preferences;--"), "safe");
    OtherReader other(file());
    // typeof shows how SQLite stored the value, so a number that was written as text would be
    // caught here even if it read back correctly.
    EXPECT_EQ(other.one("SELECT typeof(value) FROM preferences WHERE key='Strength'"), "integer");
    EXPECT_EQ(other.one("SELECT typeof(value) FROM preferences WHERE key='ScrollBarPosition'"),
              "real");
    EXPECT_EQ(other.one("SELECT kind FROM preferences WHERE key='Language'"), "text");
    // sqlite_master keeps the text of the CREATE statement, so this ties the table to the wording
    // of kSchema. Changing the schema text changes what new files contain.
    EXPECT_EQ(other.one("SELECT sql FROM sqlite_master WHERE name='preferences'"),
              SqlitePreferences::kSchema);
    // WAL mode is recorded in the file itself, which is why a separate connection can see it.
    EXPECT_EQ(other.one("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferencesTest, AnotherKindReadsAsAbsent) {
    // ":memory:" is SQLite's name for a database without a file, so nothing is left in the test's
    // folder.
    auto store = SqlitePreferences::open(":memory:");
    ASSERT_TRUE(store);
    store->setString("fontSize", "30");
    // The text "30" is not converted to a number: a getter answers only for the kind last written,
    // while hasKey ignores the kind. Setting 31 as an int below then replaces the text, because a
    // key has one value of one kind.
    EXPECT_FALSE(store->getInt("fontSize").has_value());
    EXPECT_FALSE(store->getFloat("fontSize").has_value());
    EXPECT_TRUE(store->hasKey("fontSize"));
    store->setInt("fontSize", 31);
    EXPECT_EQ(store->getInt("fontSize"), 31);
    EXPECT_FALSE(store->getString("fontSize").has_value());
    store->deleteKey("fontSize");
    EXPECT_FALSE(store->hasKey("fontSize"));
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
}

TEST_P(SqliteSavingTest, WritesOfAFrameLandTogetherAtItsEnd) {
    auto store = SqlitePreferences::open(file(), saving());
    ASSERT_TRUE(store);
    store->setInt("before", 1);
    // With a writer thread the write may still be under way when setInt returns, so the flush has
    // to come before the other connection looks.
    ASSERT_TRUE(store->flush());
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='before'"), "1")
        << "outside a frame a write is handed on at once";
    store->beginFrame();
    store->setInt("HP", 3);
    store->setString("Active Episode", "17");
    EXPECT_EQ(store->getInt("HP"), 3) << "the game reads its own writes inside the frame";
    // The flush succeeds although HP is not in the file: writes of a frame that is still open do
    // not count as waiting. The look at the file below depends on this difference.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "<none>")
        << "nothing of an open frame is handed on";
    store->endFrame();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "3");
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "17");
}

// No flush is made between the frames, so frames can pile up behind the writer. The last HP, 4,
// and one "Visited" key for each of the frames 0 to 4 show that none was dropped or applied out of
// order.
TEST_P(SqliteSavingTest, EveryFrameOfARunOfFramesWithWritesLandsWithoutAnError) {
    auto store = SqlitePreferences::open(file(), saving());
    ASSERT_TRUE(store);
    for (int frame = 0; frame < 5; ++frame) {
        store->beginFrame();
        store->setInt("HP", frame);
        store->setString("Visited " + std::to_string(frame), "yes");
        store->endFrame();
    }
    // The close has to write whatever still waits. It comes before the log is counted so that
    // lines logged while closing are counted too.
    store.reset();
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "nor when the store closes";
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "4");
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Visited " +
                            std::to_string(frame) + "'"),
                  "yes")
            << frame;
}

// endFrame is never called here. Leaving the inner scope destroys the store with the frame open,
// and its write must still reach the file.
TEST_F(SqlitePreferencesTest, AnOpenFrameIsCommittedWhenTheStoreCloses) {
    {
        auto store = SqlitePreferences::open(file());
        store->beginFrame();
        store->setInt("HP", 9);
    }
    auto store = SqlitePreferences::open(file());
    EXPECT_EQ(store->getInt("HP"), 9);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Opening for output empties a file that exists, so the bytes given become the whole content.
    // The stream is a temporary and closes at the end of the statement, before the caller opens
    // the path again.
    std::ofstream(path, std::ios::binary) << bytes;
}

void overwrite(const std::filesystem::path& path, std::streamoff at, const std::string& bytes) {
    // Opening for both input and output keeps the existing content; output alone would empty the
    // file first. Bytes outside the written range therefore stay as they were.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f << bytes;
}

// A sound store of `keys` texts, all in the main file.
void writeStore(const std::filesystem::path& path, int keys) {
    auto store = SqlitePreferences::open(path);
    ASSERT_TRUE(store);
    store->beginFrame();
    // Other tests rely on these contents: key 0 holds forty letters a, key 1 forty b and key 2
    // forty c. The letters start over after 26 keys, so key 26 holds a again.
    for (int i = 0; i < keys; ++i)
        store->setString("key " + std::to_string(i), std::string(40, 'a' + i % 26));
    store->endFrame();
}

// Each case builds a save that must not be used, then opens the store on it. The old file has to
// end up aside under a new name, and the store has to start empty and take writes. The second open
// must find the fresh file sound, so the number of files aside stays at 1 and does not grow with
// each start.
TEST_F(SqlitePreferencesTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    const struct {
        const char* name;
        // Called with a path where nothing exists yet, so each case makes the file as well as
        // damaging it.
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a database", [](const auto& p) { writeFile(p, std::string(4096, 'x')); }},
        {"another schema",
         [](const auto& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (k, v)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"other tables",
         [](const auto& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"truncated header",
         [](const auto& p) { writeFile(p, std::string("SQLite format 3\0", 16) + "garbage"); }},
        {"pages but no schema", [](const auto& p) { exec(p, "PRAGMA user_version = 7"); }},
        {"the schema's page wiped",
         [](const auto& p) {
             writeStore(p, 200);
             // The first 100 bytes of an SQLite file are its header. They are kept, so the file
             // still looks like a database, while the remaining 3996 bytes of the first 4096-byte
             // page, where the schema table starts, become zeros.
             overwrite(p, 100, std::string(4096 - 100, '\0'));
         }},
        // Only the key index is broken: every row still reads, but the game's writes would go
        // wrong through it.
        {"the page of the key index overwritten",
         [](const auto& p) {
             writeStore(p, 200);
             OtherReader reader(p);
             // SQLite makes this index itself for the text primary key, and rootpage tells which
             // page it starts on. Asking for it keeps the case from depending on the order in
             // which pages were handed out.
             const int root =
                 std::stoi(reader.one("SELECT rootpage FROM sqlite_master WHERE name = "
                                      "'sqlite_autoindex_preferences_1'"));
             // Pages are numbered from 1, so with 4096-byte pages a root page of 3 would start at
             // 2 * 4096 = 8192 and the 64 bytes would go in at 8204. The first 12 bytes of the
             // page stay as they were.
             overwrite(p, static_cast<std::streamoff>(root - 1) * 4096 + 12,
                       std::string(64, '\x7f'));
         }},
        {"a page of the table overwritten",
         [](const auto& p) {
             writeStore(p, 200);
             // Offset 8200 lies 8 bytes into the third page; the 300 bytes end well before the
             // fourth page begins at 12288.
             overwrite(p, 2 * 4096 + 8, std::string(300, '\xff'));
         }},
        // The right columns, but the table refuses what the game writes: every frame would be
        // lost for ever.
        {"a CHECK that refuses a kind the game stores",
         [](const auto& p) {
             // The list has 'floa' where 'text' belongs, so ints and floats are accepted and a
             // text is refused. The row "key 7" gives the later check something to find if the old
             // file were read after all.
             exec(p,
                  "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
                  "CHECK (kind IN ('int','float','floa')), value NOT NULL); "
                  "INSERT INTO preferences VALUES ('key 7', 'int', 1)");
         }},
        {"a trigger that refuses every write",
         [](const auto& p) {
             // Ten keys are enough to include "key 7", which the check after the open expects not
             // to find.
             writeStore(p, 10);
             exec(p,
                  "CREATE TRIGGER refuse BEFORE INSERT ON preferences "
                  "BEGIN SELECT RAISE(ABORT, 'read only by a tool'); END");
         }},
        // Triggers that make writes vanish or change without an error.
        {"a trigger that silently ignores every new key",
         [](const auto& p) {
             writeStore(p, 10);
             // RAISE(IGNORE) drops the row and reports no error, so the statement looks as if it
             // had worked. The loss shows only by checking what the write left behind.
             exec(p,
                  "CREATE TRIGGER vanish BEFORE INSERT ON preferences "
                  "BEGIN SELECT RAISE(IGNORE); END");
         }},
        {"a trigger that refuses every change of a key",
         [](const auto& p) {
             writeStore(p, 10);
             // Only updates are refused, so inserting a new key goes through. A check that tried
             // nothing but new keys would take this file for a sound one.
             exec(p,
                  "CREATE TRIGGER frozen BEFORE UPDATE ON preferences "
                  "BEGIN SELECT RAISE(ABORT, 'no changes'); END");
         }},
        {"a trigger that silently ignores every change of a key",
         [](const auto& p) {
             writeStore(p, 10);
             exec(p,
                  "CREATE TRIGGER frozen BEFORE UPDATE ON preferences "
                  "BEGIN SELECT RAISE(IGNORE); END");
         }},
        {"a trigger that silently keeps deleted keys",
         [](const auto& p) {
             writeStore(p, 10);
             // Inserts and updates work normally here; a deleted key simply stays. Finding this
             // out takes a deletion and a look at whether the row is gone.
             exec(p,
                  "CREATE TRIGGER keep BEFORE DELETE ON preferences "
                  "BEGIN SELECT RAISE(IGNORE); END");
         }},
        {"a trigger that rewrites what is written",
         [](const auto& p) {
             writeStore(p, 10);
             // A written 5 is stored and then turned into 0, while a written 0 would look
             // untouched, so the value that is checked matters. The condition value != 0 leaves
             // the inner update nothing to do once the value is 0.
             exec(p,
                  "CREATE TRIGGER rewrite AFTER UPDATE ON preferences BEGIN "
                  "UPDATE preferences SET value = 0 WHERE key = NEW.key AND value != 0; END");
         }},
        {"a trigger that takes back every new key",
         [](const auto& p) {
             writeStore(p, 10);
             // The insert itself succeeds and counts as one changed row before the trigger deletes
             // it again, so neither the result code nor the change count gives the loss away.
             exec(p,
                  "CREATE TRIGGER undo AFTER INSERT ON preferences BEGIN "
                  "DELETE FROM preferences WHERE key = NEW.key; END");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        c.damage(path);
        // Many of the damage steps open a store themselves, so the log is emptied to keep their
        // lines out of the checks below.
        log.clear();
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->hasKey("key 7")) << "nothing is read from a damaged file";
        store->setInt("HP", 5);
        EXPECT_EQ(store->getInt("HP"), 5);
        EXPECT_EQ(filesAside(place.path()), 1) << "the damaged file is kept aside, not deleted";
        EXPECT_TRUE(log.contains("moved the damaged preferences store aside"));
        EXPECT_TRUE(log.contains("cannot be used (")) << "with its reason";
        // Closed first on purpose: in the assignment below the new store is opened before the old
        // one is destroyed, which would put two stores on the file at once.
        store.reset();
        store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("HP"), 5) << "the fresh store is sound at the next start";
        EXPECT_EQ(filesAside(place.path()), 1);
    }
}

// The counterpart to the damaged files: these additions leave the store's own rows as written. The
// last case has triggers that fire on every insert and update and still must be accepted, so a
// trigger has to be judged by what it does to a write and not by being there.
TEST_F(SqlitePreferencesTest, WhatOtherSqliteToolsAddBesideTheTableKeepsTheSave) {
    // ANALYZE and AUTOINCREMENT make SQLite add tables of its own, sqlite_stat1 and
    // sqlite_sequence, which nobody named in a CREATE statement. They must not pass for a foreign
    // schema.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"statistics of ANALYZE", "ANALYZE"},
        {"an index", "CREATE INDEX by_kind ON preferences (kind)"},
        {"a table of the player's own", "CREATE TABLE notes (line TEXT)"},
        {"a view", "CREATE VIEW texts AS SELECT key FROM preferences WHERE kind = 'text'"},
        {"a key sequence",
         "CREATE TABLE seen (id INTEGER PRIMARY KEY AUTOINCREMENT); "
         "INSERT INTO seen DEFAULT VALUES"},
        {"a trigger that keeps a history of the writes in a table of its own",
         "CREATE TABLE history (key, kind, value); "
         "CREATE TRIGGER noted AFTER UPDATE ON preferences BEGIN "
         "INSERT INTO history VALUES (NEW.key, NEW.kind, NEW.value); END; "
         "CREATE TRIGGER added AFTER INSERT ON preferences BEGIN "
         "INSERT INTO history VALUES (NEW.key, NEW.kind, NEW.value); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        writeStore(path, 3);
        exec(path, c.sql);
        // Nothing logged while the save was prepared may count, since the end of the case expects
        // no warning and no error at all.
        log.clear();
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getString("key 2"), std::string(40, 'c'));
        store->setInt("HP", 4);
        store.reset();
        store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("HP"), 4);
        EXPECT_EQ(filesAside(place.path()), 0);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
}

// Saves of another build, or touched by a tool: what reads is read, nothing is moved aside, and
// the row that does not read stays in the file.
TEST_F(SqlitePreferencesTest, WhatCanBeReadOfASaveIsReadAndARowThatCannotIsSkipped) {
    // The columns are named so that the same rows fit every table below: a column added at the end
    // stays NULL, and one added in the middle takes its default.
    constexpr const char* kRows =
        "INSERT INTO preferences (key, kind, value) VALUES ('HP', 'int', 6), "
        "('Active Episode', 'text', '17');";
    const struct {
        const char* name;
        const char* sql;
        const char* skipped;  // the key of the row that does not read, if any
    } cases[] = {
        {"an extra column at the end",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
         "(kind IN ('int','float','text')), value NOT NULL, written INTEGER);",
         nullptr},
        {"an extra column with a default in the middle",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, note TEXT NOT NULL DEFAULT "
         "'', kind TEXT NOT NULL, value NOT NULL);",
         nullptr},
        {"a row of a kind this build does not know",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value "
         "NOT NULL); INSERT INTO preferences VALUES ('Lantern', 'bool', 1);",
         "Lantern"},
        {"a row written with the table's checks off",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
         "(kind IN ('int','float','text')), value NOT NULL); PRAGMA ignore_check_constraints=1; "
         "INSERT INTO preferences VALUES ('Lantern', 'lamp', 1); "
         "PRAGMA ignore_check_constraints=0;",
         "Lantern"},
        {"a row without a value in a table that allows it",
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT, value); "
         "INSERT INTO preferences VALUES ('Lantern', 'int', NULL);",
         "Lantern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        // The rows are appended straight to the case's SQL, so each sql above has to end with a
        // semicolon.
        exec(path, (std::string(c.sql) + kRows).c_str());
        log.clear();
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("HP"), 6);
        EXPECT_EQ(store->getString("Active Episode"), "17");
        EXPECT_EQ(filesAside(place.path()), 0) << "not set aside for one row";
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        if (c.skipped) {
            EXPECT_FALSE(store->hasKey(c.skipped));
            EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one line";
            // The warning has to name the key, so that a player can find the row in the file.
            EXPECT_TRUE(log.contains(c.skipped));
        } else {
            EXPECT_EQ(log.count(LogLevel::Warning), 0);
        }
        // One existing key and one new key are written, so both the change and the insertion of a
        // row have to work with the unusual columns, not just the reading.
        store->setInt("HP", 2);
        store->setFloat("ScrollBarPosition", 0.5f);
        store.reset();
        store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("HP"), 2);
        EXPECT_FLOAT_EQ(store->getFloat("ScrollBarPosition").value_or(0), 0.5f);
        OtherReader other(path);
        // The skipped row was hidden from the game but never deleted, so it must still be in the
        // file after two opens and the writes between them.
        if (c.skipped) {
            EXPECT_EQ(other.one(std::string("SELECT count(*) FROM preferences WHERE key = '") +
                                c.skipped + "'"),
                      "1")
                << "the row that does not read stays";
        }
    }
}

TEST_F(SqlitePreferencesTest, NoTwoDamagedSavesShareTheNameTheyAreMovedTo) {
    for (int i = 0; i < 3; ++i) {
        // Each save is filled with a letter of its own, a, b or c, so that its first byte tells
        // later which one a file holds.
        writeFile(file(), std::string(4096, static_cast<char>('a' + i)));
        // The store is a temporary that closes at once. It leaves a fresh save under the old name,
        // which the next round overwrites with damage. The rounds follow each other quickly, so
        // names made from the time alone can coincide.
        ASSERT_TRUE(SqlitePreferences::open(file()));
    }
    std::set<char> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (!entry.path().filename().string().starts_with("preferences.sqlite3.damaged-")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // If one damaged save had replaced another, its letter would be missing from the set.
        kept.insert(static_cast<char>(in.get()));
    }
    EXPECT_EQ(kept, (std::set<char>{'a', 'b', 'c'})) << "each damaged save is kept whole";
}

// The name a damaged save would move to at a moment: "<file>.damaged-<UTC time to the ms>".
std::string asideNameAt(const std::filesystem::path& file,
                        std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    // The part below a full second, printed with three digits: 42 ms past the second gives
    // ".042Z". The format has to match the names the store makes, or the test below would hold
    // names that nobody wants.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &tm);
    char name[64];
    std::snprintf(name, sizeof name, ".damaged-%s.%03dZ", stamp, static_cast<int>(millis));
    return file.string() + name;
}

// Whatever holds the name a damaged save would take (an earlier damaged save, or the write-ahead
// log of one) is left as it is, and the save goes under the next free name.
TEST_F(SqlitePreferencesTest, ADamagedSaveNeverTakesANameThatIsHeld) {
    // In the second round the plain name is free and only its "-wal" is held. SQLite pairs a
    // database with the log of the same name, so moving the save there would join it to the log of
    // another one.
    for (const char* held : {"", "-wal"}) {
        SCOPED_TRACE(std::string("held: the name") + held);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        // Every name of the next seconds is held.
        const auto now = std::chrono::system_clock::now();
        std::set<std::string> taken;
        // This holds 3050 names, one for each millisecond from 50 ms before now to 2999 ms after
        // it. The open below has to happen within that span to meet a held name.
        for (int ms = -50; ms < 3000; ++ms) {
            const std::string name = asideNameAt(path, now + std::chrono::milliseconds(ms)) + held;
            writeFile(name, "held");
            taken.insert(std::filesystem::path(name).filename().string());
        }
        writeFile(path, std::string(4096, 'x'));
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        int moved = 0;
        for (const auto& entry : std::filesystem::directory_iterator(place.path())) {
            const auto name = entry.path().filename().string();
            // The held files start with the same prefix as the moved save, so they have to be
            // recognised first. Their unchanged content shows that none was overwritten.
            if (taken.contains(name)) {
                EXPECT_EQ(test::readFile(entry.path()), "held") << name;
            } else if (name.starts_with("preferences.sqlite3.damaged-")) {
                ++moved;
                // With the name for the moment held, the next one tried ends in "-2".
                EXPECT_TRUE(name.ends_with("-2")) << name;
                EXPECT_EQ(test::readFile(entry.path()), std::string(4096, 'x'));
            }
        }
        EXPECT_EQ(moved, 1);
    }
}

// Another program holds the write lock of the save, as an SQLite browser with unsaved edits does.
struct WriteLock {
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once, without changing a row. In WAL mode other
        // connections can still read, which is how the tests look at the file while it is locked.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void release() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Null marks the lock as given back, so the destructor does not roll back and close the
        // connection a second time.
        db = nullptr;
    }
    ~WriteLock() {
        if (db) release();
    }
    sqlite3* db = nullptr;
};

TEST_P(SqliteSavingTest, WritesMadeWhileAnotherProgramLocksTheSaveWaitInMemoryAndAllLand) {
    auto store = SqlitePreferences::open(file(), saving());
    ASSERT_TRUE(store);
    store->setString("Active Episode", "1");
    ASSERT_TRUE(store->flush());
    WriteLock lock(file());
    log.clear();
    // Five frames wait behind the lock. Each adds a key named after itself, and frame 4 deletes
    // the key of frame 2, so once all are applied the keys 3, 4, 5 and 6 are left and the episode
    // is 6.
    for (int frame = 2; frame <= 6; ++frame) {
        store->beginFrame();
        store->setString("Active Episode", std::to_string(frame));
        store->setInt(std::to_string(frame), 1);
        if (frame == 4) store->deleteKey("2");
        store->endFrame();
        EXPECT_EQ(store->getString("Active Episode"), std::to_string(frame))
            << "the game reads what it wrote at once";
    }
    EXPECT_FALSE(store->hasKey("2"));
    // The time limit lets the flush come back while the lock is held, and false says that frames
    // are still waiting.
    EXPECT_FALSE(store->flush(std::chrono::milliseconds(200))) << "still locked";
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "said once, not for every write";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_GT(store->pendingFrames(), 0u);
    {
        OtherReader other(file());
        EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "1")
            << "nothing of the waiting frames is in the file yet";
    }
    lock.release();
    // The frame is empty, so whatever lands after the release is what had been waiting and not a
    // new write.
    store->beginFrame();
    store->endFrame();
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->pendingFrames(), 0u);
    EXPECT_TRUE(log.contains("is written again"));
    store.reset();
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "6");
    EXPECT_EQ(other.one("SELECT count(*) FROM preferences WHERE key IN ('3','4','5','6')"), "4");
    EXPECT_EQ(other.one("SELECT count(*) FROM preferences WHERE key = '2'"), "0");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

std::filesystem::path journalOf(const std::filesystem::path& file) {
    return file.string() + ".pending";
}

// While the save is locked, the waiting frames are folded into one change: once it can be
// written, the file holds what applying the frames one after the other gives, in every order of
// sets, deletions and resets.
TEST_P(SqliteSavingTest, FramesFoldedWhileTheSaveIsLockedLandAsIfAppliedInOrder) {
    using Step = std::function<void(PreferencesStore&)>;
    const auto set = [](const char* key, int value) -> Step {
        // The key pointer is copied, not the text. That works because every key given to these
        // steps is a string literal, which outlives them.
        return [=](PreferencesStore& s) { s.setInt(key, value); };
    };
    const auto drop = [](const char* key) -> Step {
        return [=](PreferencesStore& s) { s.deleteKey(key); };
    };
    const Step reset = [](PreferencesStore& s) { s.deleteAll(); };
    // Every case starts from a=1 and b=1 in the file. In "a reset between two sets of a key", a=6
    // is wiped by the reset, b=7 follows it in the same frame and a=8 comes a frame later, which
    // leaves "a=8 b=7".
    const struct {
        const char* name;
        std::vector<std::vector<Step>> frames;
        const char* expected;  // key=value of every row, in key order
    } cases[] = {
        {"a set, then its deletion", {{set("a", 2)}, {drop("a")}}, "b=1"},
        {"a deletion, then a set", {{drop("a")}, {set("a", 3)}}, "a=3 b=1"},
        {"a reset, then sets", {{set("c", 1)}, {reset}, {set("d", 4)}}, "d=4"},
        {"sets, a reset and sets in one frame", {{set("c", 1), reset, set("a", 5)}}, "a=5"},
        {"a reset between two sets of a key",
         {{set("a", 6)}, {reset, set("b", 7)}, {set("a", 8)}},
         "a=8 b=7"},
        {"the same key many times",
         {{set("a", 1)}, {set("a", 2)}, {drop("a")}, {set("a", 9)}},
         "a=9 b=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        auto store = SqlitePreferences::open(path, saving());
        ASSERT_TRUE(store);
        // The starting rows are saved before the lock is taken, so a deletion has something in the
        // file to remove. For a set of a to 2 followed by its deletion, merely forgetting the
        // waiting set would leave the old a=1; the folded change has to carry the deletion itself.
        store->beginFrame();
        store->setInt("a", 1);
        store->setInt("b", 1);
        store->endFrame();
        ASSERT_TRUE(store->flush());
        {
            WriteLock lock(path);
            for (const auto& frame : c.frames) {
                store->beginFrame();
                for (const auto& step : frame)
                    step(*store);
                store->endFrame();
            }
            // Still false, so all frames of the case were waiting together when the lock goes at
            // the end of this block.
            EXPECT_FALSE(store->flush(std::chrono::milliseconds(150)));
        }
        store->beginFrame();
        store->endFrame();
        ASSERT_TRUE(store->flush());
        OtherReader other(path);
        // The inner SELECT puts the rows in key order before they are joined, so the whole table
        // can be compared as one string.
        EXPECT_EQ(other.one("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM "
                            "preferences ORDER BY key)"),
                  c.expected);
    }
}

// Closing with the save locked by another program: what waits goes to the journal beside the
// save, and the next start applies it before anything reads the store.
TEST_P(SqliteSavingTest, FramesStillWaitingWhenTheStoreClosesAreKeptInTheJournal) {
    const struct {
        const char* name;
        bool reset;                 // the run starts a new game while the save is locked
        bool lockedAtTheNextStart;  // the next start finds the lock still there
    } cases[] = {
        {"sets and deletions", false, false},
        {"a new game", true, false},
        {"still locked at the next start", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        // The close below runs into the lock, so it gets 50 ms to try before it turns to the
        // journal.
        auto store = SqlitePreferences::open(path, saving(std::chrono::milliseconds(50)));
        ASSERT_TRUE(store);
        store->setString("Active Episode", "1");
        store->setInt("gone", 1);
        store->setInt("kept", 1);
        ASSERT_TRUE(store->flush());
        // Held through a pointer because the lock is released at one of two places: before the
        // next start, or only after that start has closed again.
        auto lock = std::make_unique<WriteLock>(path);
        log.clear();
        for (int frame = 2; frame <= 4; ++frame) {
            store->beginFrame();
            // The reset falls in the middle of the waiting frames. It removes "kept", which is in
            // the file, and whatever frame 2 wrote, while frames 3 and 4 still have to come
            // through.
            if (c.reset && frame == 3) store->deleteAll();
            store->setString("Active Episode", std::to_string(frame));
            store->setFloat("ScrollBarPosition", 0.25f * static_cast<float>(frame));
            if (frame == 2) store->deleteKey("gone");
            store->endFrame();
        }
        store.reset();
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_TRUE(log.contains("are saved at the next start"));
        EXPECT_TRUE(std::filesystem::exists(journalOf(path)));
        {
            OtherReader other(path);
            EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "1")
                << "the locked save was not written";
        }
        if (!c.lockedAtTheNextStart) lock.reset();
        log.clear();
        store = SqlitePreferences::open(path, saving(std::chrono::milliseconds(50)));
        ASSERT_TRUE(store);
        // Also holds when the lock is still there: the waiting changes have to show in what the
        // game reads even though they cannot be written to the save yet.
        EXPECT_EQ(store->getString("Active Episode"), "4") << "read before anything else";
        // Frame 4 wrote last: 0.25 * 4 = 1.0.
        EXPECT_FLOAT_EQ(store->getFloat("ScrollBarPosition").value_or(0), 1.0f);
        EXPECT_FALSE(store->hasKey("gone"));
        EXPECT_EQ(store->hasKey("kept"), !c.reset);
        if (c.lockedAtTheNextStart) {
            // A new write joins those taken over from the journal. The second close under the lock
            // has to keep both, or either HP or the earlier episode would be missing from the last
            // start.
            store->setInt("HP", 6);
            store.reset();
            EXPECT_TRUE(std::filesystem::exists(journalOf(path))) << "still waiting, still kept";
            lock.reset();
            store = SqlitePreferences::open(path, saving());
            ASSERT_TRUE(store);
            EXPECT_EQ(store->getInt("HP"), 6);
        }
        EXPECT_TRUE(store->flush());
        // The journal may go only after its changes are in the save; one left behind would be
        // applied again at a later start over newer values.
        EXPECT_FALSE(std::filesystem::exists(journalOf(path))) << "saved, the journal goes";
        store.reset();
        OtherReader other(path);
        EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "4");
        EXPECT_EQ(other.one("SELECT count(*) FROM preferences WHERE key='gone'"), "0");
        EXPECT_EQ(other.one("SELECT count(*) FROM preferences WHERE key='kept'"),
                  c.reset ? "0" : "1");
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

// A trigger of a tool's that takes minutes for one key: the close stops waiting at its limit, and
// the frames it could not save wait in the journal.
TEST_F(SqlitePreferencesTest, ACloseWaitsForABlockedWriterOnlyUpToItsLimit) {
    writeStore(file(), 1);
    // Counting the table of 400 rows joined with itself four times walks 400^4 = 25.6 billion
    // combinations. The WHEN clause limits this to the key 'slow', so opening the store and
    // writing HP stay quick.
    exec(file(),
         "CREATE TABLE big (x); "
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
         "INSERT INTO big SELECT i FROM n; "
         "CREATE TRIGGER slow AFTER INSERT ON preferences WHEN NEW.key = 'slow' BEGIN "
         "SELECT count(*) FROM big a, big b, big c, big d; END");
    StoreOptions options = quickWaits(std::chrono::milliseconds(100));
    // The close gets at most 300 ms in all, even though the writer is busy inside a statement and
    // not waiting for a lock.
    options.closeLimit = std::chrono::milliseconds(300);
    auto store = SqlitePreferences::open(file(), options);
    ASSERT_TRUE(store);
    // A quick write that is flushed shows that the store accepts the save with the trigger in it,
    // so the later delay comes from the key 'slow' alone.
    store->setInt("HP", 3);
    ASSERT_TRUE(store->flush());
    store->beginFrame();
    store->setInt("slow", 1);
    // In the same frame as the slow key, so it must share its fate: neither is in the save after
    // the close, and both come back from the journal.
    store->setInt("HP", 4);
    store->endFrame();
    store.reset();
    EXPECT_TRUE(log.contains("are saved at the next start"));
    ASSERT_TRUE(std::filesystem::exists(journalOf(file())));
    // The trigger has to go before the next start, since writing the journal's changes to the save
    // inserts 'slow' again and would fire it.
    exec(file(), "DROP TRIGGER slow");
    store = SqlitePreferences::open(file(), quickWaits());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("HP"), 4);
    EXPECT_EQ(store->getInt("slow"), 1);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(std::filesystem::exists(journalOf(file())));
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "4");
}

TEST_F(SqlitePreferencesTest, AJournalThatDoesNotReadIsKeptAsideAndTheSaveIsRead) {
    writeStore(file(), 3);
    // The text names key 0, which is also in the save. Since key 0 still reads as forty a
    // afterwards, nothing of the journal was applied.
    writeFile(journalOf(file()), "gloamreach pending changes 1\ntext 5:key 0 2:zz\n");
    log.clear();
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("key 0"), std::string(40, 'a'));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(journalOf(file())));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        kept +=
            entry.path().filename().string().starts_with("preferences.sqlite3.pending.damaged-");
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(filesAside(folder.path()), 0) << "the save itself is sound";
}

// Runs `work` in a child process that ends without closing anything, as a kill leaves it.
void inAChildThatIsKilled(const std::function<void()>& work) {
    // A fork carries over only the calling thread. A store with a writer thread therefore has to
    // be opened inside `work`, not before it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work();
        // _exit runs no exit handlers and no destructors of what is still alive, so the child does
        // not go on to tear down the parent's test.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status is what the parent learns from the child; the child's copy of the log stays
    // with it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& place,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(place))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// A player restores a backup while the game runs: the store never writes into it, and the run
// is saved beside it under a new name.
TEST_P(SqliteSavingTest, AFileThatTakesTheSavesPlaceIsLeftWholeAndTheRunIsSavedBesideIt) {
    const struct {
        const char* name;
        bool copied;  // deleted, and the backup copied to its name; else moved over it
        bool killed;  // after the game noticed
    } cases[] = {
        {"a backup moved into place", false, false},
        {"the save deleted and a backup copied in", true, false},
        {"killed once the game noticed", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        const auto backup = place.path() / "backup.sqlite3";
        writeStore(backup, 3);
        log.clear();
        // One run of the game: it saves, the file is swapped under it, and it goes on for three
        // frames. It is a lambda so that it can run here or in a child that ends without closing
        // the store.
        const auto play = [&] {
            auto store = SqlitePreferences::open(path, saving());
            ASSERT_TRUE(store);
            store->setString("Active Episode", "5");
            store->setInt("HP", 1);
            ASSERT_TRUE(store->flush());
            const auto incoming = place.path() / "incoming";
            std::filesystem::copy_file(backup, incoming);
            if (c.copied) {
                std::filesystem::remove(path);
                std::filesystem::copy_file(incoming, path);
            } else {
                // The rename puts a different file under the name in one step, while the store
                // still has the old one open. The other branch leaves a moment with no file under
                // the name.
                std::filesystem::rename(incoming, path);
            }
            // Three frames come after the swap. With the episode and HP they bring the run to five
            // keys, "2", "3" and "4" being the new ones, which is the count expected of the file
            // beside the save.
            for (int hp = 2; hp <= 4; ++hp) {
                store->beginFrame();
                store->setInt("HP", hp);
                store->setInt(std::to_string(hp), 1);
                store->endFrame();
                // Succeeds although nothing goes into the replaced file: once the store has turned
                // to memory, no frame is left waiting.
                EXPECT_TRUE(store->flush());
            }
            EXPECT_EQ(store->getInt("HP"), 4) << "the run goes on in memory";
            EXPECT_TRUE(store->readOnly());
            // Leaves before the store is destroyed. The run is written beside the save when the
            // store closes, so after this exit no "run-" file is expected.
            if (c.killed) _exit(0);
        };
        if (c.killed) {
            inAChildThatIsKilled(play);
        } else {
            play();
            EXPECT_EQ(log.count(LogLevel::Warning), 2) << "said once, and where the run is";
            EXPECT_TRUE(log.contains("was replaced by another file"));
            EXPECT_EQ(log.count(LogLevel::Error), 0);
        }
        {
            OtherReader other(path);
            EXPECT_EQ(other.one("PRAGMA integrity_check"), "ok");
            // The three keys of the backup and nothing else: a single write of the run would have
            // made it more.
            EXPECT_EQ(other.one("SELECT count(*) FROM preferences"), "3");
            EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key = 'key 1'"),
                      std::string(40, 'b'));
        }
        const auto beside = filesStartingWith(place.path(), "preferences.sqlite3.run-");
        if (c.killed) {
            EXPECT_TRUE(beside.empty());
        } else {
            ASSERT_EQ(beside.size(), 1u);
            OtherReader run(beside[0]);
            EXPECT_EQ(run.one("SELECT value FROM preferences WHERE key = 'HP'"), "4");
            EXPECT_EQ(run.one("SELECT value FROM preferences WHERE key = 'Active Episode'"), "5");
            EXPECT_EQ(run.one("SELECT count(*) FROM preferences"), "5");
        }
        log.clear();
        // Opened beside whatever the run left in the folder. The store has to show the backup's
        // keys without HP, and must not take the pair for a damaged save.
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getString("key 2"), std::string(40, 'c')) << "the backup is the save";
        EXPECT_FALSE(store->hasKey("HP"));
        EXPECT_EQ(filesAside(place.path()), 0);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

// Two copies started at once on a new data folder (below the rule that lets one copy run): both
// get the store on the file, neither runs in memory.
TEST_F(SqlitePreferencesTest, TwoStoresOpenedAtOnceOnANewFolderBothSave) {
    // Which copy gets where first differs from run to run, so forty rounds on new folders give the
    // two many chances to meet at an awkward moment.
    constexpr int kRounds = 40;
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto place = folder.path() / std::to_string(round);
        const auto path = place / "preferences.sqlite3";
        // A pipe serves as the starting gun: both children block reading from it until the last
        // write end is closed.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t children[2];
        for (int copy = 0; copy < 2; ++copy) {
            children[copy] = fork();
            ASSERT_GE(children[copy], 0);
            if (children[copy] != 0) continue;
            // The child holds a copy of the write end. Unless it closes that copy, its own read
            // below would never reach the end of the pipe.
            close(start[1]);
            char go;
            // At the end of the pipe read returns 0, which is the signal to go; only an error ends
            // the child, with 4. The other codes are 2 for no store, 3 for a store in memory and 5
            // for a flush that did not succeed.
            if (read(start[0], &go, 1) < 0) _exit(4);
            std::filesystem::create_directories(place);
            // The normal waits are used, not the short ones, since one copy may have to wait while
            // the other sets up the new file.
            auto store = SqlitePreferences::open(path, StoreOptions{});
            if (!store) _exit(2);
            if (store->readOnly()) _exit(3);
            store->setInt("copy " + std::to_string(copy), 1);
            // Ends without closing the store, so the flush alone has to have put the key where
            // other connections see it.
            _exit(store->flush() ? 0 : 5);
        }
        close(start[0]);
        close(start[1]);  // both go at once
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++failures;
                ADD_FAILURE() << "round " << round << ": a copy ended with " << status;
            }
        }
        OtherReader other(path);
        // One row from each copy, "copy 0" and "copy 1". A single row would mean that one of them
        // lost its write or wrote to a file that was then replaced.
        EXPECT_EQ(other.one("SELECT count(*) FROM preferences"), "2") << "round " << round;
    }
    EXPECT_EQ(failures, 0);
}

// A full disk at start-up, made real for one process: no file of it may grow.
TEST_F(SqlitePreferencesTest, OnAFullDiskAtStartUpTheSaveIsReadAndTheRunGoesOnInMemory) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> leave;
    } cases[] = {
        {"a save closed as the game closes it", [](const auto& p) { writeStore(p, 3); }},
        {"a save left by a kill, its last frame in the log",
         [](const auto& p) {
             writeStore(p, 3);
             inAChildThatIsKilled([&] {
                 auto store = SqlitePreferences::open(p);
                 store->setString("key 1", "after the kill");
                 store->flush();
             });
         }},
        {"a save another tool left in its own journal mode",
         [](const auto& p) {
             writeStore(p, 3);
             // The journal mode is stored in the file, so the next open meets a save that is not
             // in WAL mode, and changing it back would mean writing.
             exec(p, "PRAGMA journal_mode=DELETE");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        c.leave(path);
        // The expected text is chosen by looking for "kill" in the case's name, so renaming a case
        // can change what it expects.
        const std::string expected = std::string(c.name).find("kill") != std::string::npos
                                         ? "after the kill"
                                         : std::string(40, 'b');
        // The limit set below applies to a whole process, and lowering its hard part cannot be
        // undone by an ordinary user, so it is confined to a child.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A write beyond the file size limit raises this signal, which ends the process by
            // default. When it is ignored, the write fails with an error instead, as the store
            // would see on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
            log.clear();
            auto store = SqlitePreferences::open(path, quickWaits());
            if (!store) _exit(2);
            if (store->getString("key 1") != expected) _exit(3);
            if (!store->readOnly()) _exit(4);
            if (!log.contains("in memory")) _exit(5);
            store->setString("key 1", "changed in memory");
            // Exit code 6, which the message below does not list, means that a change made in
            // memory did not read back.
            if (store->getString("key 1") != "changed in memory") _exit(6);
            store.reset();
            _exit(log.count(LogLevel::Error) == 0 ? 0 : 7);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "2: no store, 3: the save not read, 4: not in memory, 5: not said, 7: an error";
        // The parent was never under the limit, so this open shows what the child's run left in
        // the file.
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getString("key 1"), expected) << "the save was left as it was";
        EXPECT_EQ(filesAside(place.path()), 0);
    }
}

// The data folder deleted while the game runs: the next commit makes the folder and the save
// again, with the whole state of the run.
TEST_P(SqliteSavingTest, ASaveDeletedWhileTheGameRunsIsMadeAgainWithTheWholeState) {
    const struct {
        const char* name;
        bool wholeFolder;
        bool walLeft;  // only the save itself deleted, its write-ahead log left behind
    } cases[] = {
        {"the data folder deleted", true, false},
        {"the save and its side files deleted", false, false},
        {"the save deleted, its write-ahead log left", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto data = place.path() / "data";
        const auto path = data / "preferences.sqlite3";
        std::filesystem::create_directories(data);
        // The log file goes into the same folder as the save, so the first case deletes both
        // together.
        ASSERT_TRUE(Log::openFile(data));
        auto store = SqlitePreferences::open(path, saving());
        ASSERT_TRUE(store);
        store->beginFrame();
        store->setString("Active Episode", "17");
        store->setInt("Strength", 7);
        store->setInt("gone", 1);
        store->endFrame();
        ASSERT_TRUE(store->flush());
        if (c.wholeFolder) {
            // On POSIX systems a deleted file lives on for those who have it open, so writing to
            // it would go on succeeding without an error. The store has to notice that the name is
            // gone.
            std::filesystem::remove_all(data);
        } else {
            std::filesystem::remove(path);
            std::filesystem::remove(path.string() + "-shm");
            // A log left behind belongs to the deleted save, and its frames must not be mixed into
            // the one made in its place; the integrity check below looks at the result.
            if (!c.walLeft) std::filesystem::remove(path.string() + "-wal");
        }
        log.clear();
        // HP takes the values 5, 6 and 7. The first frame has to bring back the whole state,
        // "gone" included, and the second deletes that key from the remade save, which leaves the
        // episode, Strength and HP: three rows.
        for (int frame = 0; frame < 3; ++frame) {
            store->beginFrame();
            store->setInt("HP", 5 + frame);
            if (frame == 1) store->deleteKey("gone");
            store->endFrame();
            ASSERT_TRUE(store->flush());
        }
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one line";
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_FALSE(store->readOnly());
        {
            OtherReader other(path);
            EXPECT_EQ(other.one("PRAGMA integrity_check"), "ok");
            EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "17");
            EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Strength'"), "7");
            EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "7");
            EXPECT_EQ(other.one("SELECT count(*) FROM preferences"), "3");
        }
        if (c.wholeFolder) {
            EXPECT_NE(test::readFile(data / "gloamreach.log").find("made again"), std::string::npos)
                << "the log is made again too";
        }
        Log::closeFile();
        store.reset();
        store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("HP"), 7);
        EXPECT_EQ(store->getInt("Strength"), 7);
        EXPECT_EQ(filesAside(data), 0);
    }
}

TEST_F(SqlitePreferencesTest, AReadOnlySaveIsReadAndTheRunGoesOnInMemory) {
    writeStore(file(), 3);
    {
        auto store = SqlitePreferences::open(file());
        store->setInt("HP", 7);
    }
    // Takes the write bits away from everyone. Such bits do not hold back root, so the test needs
    // an ordinary user.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    log.clear();
    auto store = SqlitePreferences::open(file(), quickWaits());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->getInt("HP"), 7) << "the saved content is there";
    // HP becomes 0, 1 and 2 in memory while the file keeps 7, so the last open of the test can
    // tell the two apart.
    for (int frame = 0; frame < 3; ++frame) {
        store->beginFrame();
        store->setInt("HP", frame);
        store->setString("Active Episode", "12");
        store->endFrame();
        EXPECT_EQ(store->getInt("HP"), frame);
    }
    // Closed before counting, because the close must not add a warning or an error about frames it
    // could not save.
    store.reset();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("read-only"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(filesAside(folder.path()), 0);
    // Gives the owner the write bit back and leaves the other bits alone, so that the next store
    // can open the save normally.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    store = SqlitePreferences::open(file());
    EXPECT_EQ(store->getInt("HP"), 7) << "the file was left as it was";
    EXPECT_FALSE(store->hasKey("Active Episode"));
}

// A game that writes three keys of the same frame number in every frame, until it is killed.
[[noreturn]] void playUntilKilled(const std::filesystem::path& file, const StoreOptions& options) {
    auto store = SqlitePreferences::open(file, options);
    if (!store) _exit(3);
    // Goes on from the saved frame number, so that the numbers keep rising from one killed run to
    // the next.
    int frame = store->getInt("a").value_or(0);
    // A limit of 20 s lets the child end by itself if nobody kills it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        ++frame;
        store->beginFrame();
        store->setInt("a", frame);
        store->setString("b", std::to_string(frame));
        store->setInt("c", frame);
        store->endFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    _exit(0);
}

TEST_P(SqliteSavingTest, AKillAtAnyMomentLeavesWholeFramesInTheSave) {
    int before = 0;
    // The times range from very early, when the store may not have been made yet, to well into the
    // run. The last is short again, so a kill also falls early on a save that already has content.
    for (const int afterMs : {3, 11, 25, 40, 60, 85, 120, 7}) {
        SCOPED_TRACE("killed after " + std::to_string(afterMs) + " ms");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) playUntilKilled(file(), saving());
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        // SIGKILL cannot be caught, so the store gets no chance to finish or clean up.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Guards against a child that ended on its own, for instance with 3 because it got no
        // store; the checks below would then say nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself with " << status;
        log.clear();
        auto store = SqlitePreferences::open(file(), saving());
        ASSERT_TRUE(store);
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "the save is sound";
        // A kill before the first saved frame leaves no keys. The fallbacks 0, "0" and 0 then
        // agree with each other, so only a mixture of frames fails.
        const int a = store->getInt("a").value_or(0);
        EXPECT_EQ(store->getString("b").value_or("0"), std::to_string(a))
            << "a frame is in the save whole or not at all";
        EXPECT_EQ(store->getInt("c").value_or(0), a);
        EXPECT_GE(a, before) << "what was saved stays saved";
        before = a;
    }
    EXPECT_EQ(filesAside(folder.path()), 0);
    // Without this, runs that were all killed before saving anything would pass every check above.
    EXPECT_GT(before, 0) << "frames were saved while the game ran";
}

TEST_F(SqlitePreferencesTest, ASoundSaveThatIsLockedIsLeftAloneAndTheRunGoesOnInMemory) {
    {
        auto store = SqlitePreferences::open(file());
        store->setString("Active Episode", "17");
    }
    sqlite3* other = nullptr;
    sqlite3_open(file().string().c_str(), &other);
    // The mode is changed first because in WAL mode readers get past an exclusive transaction.
    // With a rollback journal it shuts them out as well, so the save cannot even be read.
    sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    auto fallback = Preferences::openInFolder(folder.path(), quickWaits());
    ASSERT_TRUE(fallback);
    // The saved episode is absent since the file could not be read; the store is there all the
    // same, so the game can run.
    EXPECT_FALSE(fallback->getString("Active Episode").has_value()) << "this run is in memory";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Looks at every name in the folder and not just the save's, so a journal set aside as damaged
    // would be noticed too.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "a locked save is not damaged";
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("Active Episode"), "17") << "the save survived";
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsANewStore) {
    // SQLite takes a file of zero length for an empty database, unlike the 4096 bytes of x above,
    // so a new store can start in it directly.
    writeFile(file(), "");
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    store->setInt("x", 1);
    EXPECT_EQ(store->getInt("x"), 1);
}

TEST_F(SqlitePreferencesTest, AnUnwritablePlaceFallsBackToMemory) {
    // A regular file stands where the folder should be, so no save can be made below it. This
    // holds for any user, where permission bits would not stop root.
    const auto blocked = folder.path() / "blocked";
    writeFile(blocked, "a file where a folder should be");
    auto store = Preferences::openInFolder(blocked);
    ASSERT_TRUE(store);
    store->setInt("HP", 2);
    EXPECT_EQ(store->getInt("HP"), 2);
    EXPECT_TRUE(log.contains("in memory"));
}

}  // namespace
}  // namespace gloam::engine
