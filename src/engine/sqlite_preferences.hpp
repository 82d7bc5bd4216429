// The preferences store in an SQLite file, readable by other tools:
//   CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,
//     kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace gloam::engine {

class SqlitePreferences final : public PreferencesStore {
  public:
    // Opens or creates the store. A file that is not a database, is damaged or has another
    // schema is moved aside as "<file>.damaged-<UTC time>" and a fresh store is made in its place.
    // Gives null (logged) when no store can be made at that place. ":memory:" opens a private
    // in-memory database.
    static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& file);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool hasKey(const std::string& key) override;
    std::optional<std::int32_t> getInt(const std::string& key) override;
    std::optional<float> getFloat(const std::string& key) override;
    std::optional<std::string> getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

    void beginFrame() override;
    void endFrame() override;

    const std::filesystem::path& file() const { return file_; }

    static constexpr const char* kSchema =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind "
        "IN ('int','float','text')), value NOT NULL)";

  private:
    SqlitePreferences(sqlite3* db, std::filesystem::path file);
    bool prepare();
    void ensureTransaction();
    bool exec(const char* sql);
    sqlite3_stmt* lookup(const std::string& key, const char* kind);
    void write(const std::string& key, const char* kind,
               const std::function<void(sqlite3_stmt*)>& bind);
    void reportFailure(const char* what);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool inFrame_ = false;
    bool inTransaction_ = false;
};

}  // namespace gloam::engine
