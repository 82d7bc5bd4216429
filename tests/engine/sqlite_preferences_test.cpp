#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

// Reads the file with a connection of its own, as another tool would.
struct OtherReader {
    explicit OtherReader(const std::filesystem::path& file) {
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~OtherReader() { sqlite3_close(db); }
    std::string one(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* db = nullptr;
};

class SqlitePreferencesTest : public test::GameTest {
  protected:
    test::TempFolder folder;
    std::filesystem::path file() const { return folder.path() / "preferences.sqlite3"; }
};

TEST_F(SqlitePreferencesTest, ValuesSurviveAReopenWithTheirKinds) {
    {
        auto store = SqlitePreferences::open(file());
        ASSERT_TRUE(store);
        store->setInt("Strength", -4);
        store->setFloat("ScrollBarPosition", 0.25f);
        store->setString("Language", "Български");
        store->setString("it's \"quoted\"; DROP TABLE preferences;--", "safe");
    }
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Strength"), -4);
    EXPECT_FLOAT_EQ(store->getFloat("ScrollBarPosition").value_or(-1), 0.25f);
    EXPECT_EQ(store->getString("Language"), "Български");
    EXPECT_EQ(store->getString("it's \"quoted\"; DROP TABLE preferences;--"), "safe");
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT typeof(value) FROM preferences WHERE key='Strength'"), "integer");
    EXPECT_EQ(other.one("SELECT typeof(value) FROM preferences WHERE key='ScrollBarPosition'"),
              "real");
    EXPECT_EQ(other.one("SELECT kind FROM preferences WHERE key='Language'"), "text");
    EXPECT_EQ(other.one("SELECT sql FROM sqlite_master WHERE name='preferences'"),
              SqlitePreferences::kSchema);
    EXPECT_EQ(other.one("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferencesTest, AnotherKindReadsAsAbsent) {
    auto store = SqlitePreferences::open(":memory:");
    ASSERT_TRUE(store);
    store->setString("fontSize", "30");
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

TEST_F(SqlitePreferencesTest, WritesOfAFrameLandTogetherAtItsEnd) {
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    store->setInt("before", 1);
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='before'"), "1")
        << "outside a frame a write lands at once";
    store->beginFrame();
    store->setInt("HP", 3);
    store->setString("Active Episode", "17");
    EXPECT_EQ(store->getInt("HP"), 3) << "the game reads its own writes inside the frame";
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "<none>");
    store->endFrame();
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "3");
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Active Episode'"), "17");
}

TEST_F(SqlitePreferencesTest, EveryFrameOfARunOfFramesWithWritesLandsWithoutAnError) {
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    for (int frame = 0; frame < 5; ++frame) {
        store->beginFrame();
        store->setInt("HP", frame);
        store->setString("Visited " + std::to_string(frame), "yes");
        store->endFrame();
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    store.reset();
    OtherReader other(file());
    EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='HP'"), "4");
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(other.one("SELECT value FROM preferences WHERE key='Visited " +
                            std::to_string(frame) + "'"),
                  "yes")
            << frame;
}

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
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(SqlitePreferencesTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    const struct {
        const char* name;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const auto path = place.path() / "preferences.sqlite3";
        c.damage(path);
        log.clear();
        auto store = SqlitePreferences::open(path);
        ASSERT_TRUE(store);
        store->setInt("HP", 5);
        EXPECT_EQ(store->getInt("HP"), 5);
        int asides = 0;
        for (const auto& entry : std::filesystem::directory_iterator(place.path()))
            if (entry.path().filename().string().starts_with("preferences.sqlite3.damaged-"))
                ++asides;
        EXPECT_GE(asides, 1) << "the damaged file is kept aside, not deleted";
        EXPECT_TRUE(log.contains("moved the damaged preferences store aside"));
    }
}

TEST_F(SqlitePreferencesTest, ASoundSaveThatIsLockedIsLeftAloneAndTheRunGoesOnInMemory) {
    {
        auto store = SqlitePreferences::open(file());
        store->setString("Active Episode", "17");
    }
    sqlite3* other = nullptr;
    sqlite3_open(file().string().c_str(), &other);
    sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    auto fallback = Preferences::openInFolder(folder.path());
    ASSERT_TRUE(fallback);
    EXPECT_FALSE(fallback->getString("Active Episode").has_value()) << "this run is in memory";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "a locked save is not damaged";
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("Active Episode"), "17") << "the save survived";
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsANewStore) {
    writeFile(file(), "");
    auto store = SqlitePreferences::open(file());
    ASSERT_TRUE(store);
    store->setInt("x", 1);
    EXPECT_EQ(store->getInt("x"), 1);
}

TEST_F(SqlitePreferencesTest, AnUnwritablePlaceFallsBackToMemory) {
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
