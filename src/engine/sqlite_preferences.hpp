// The preferences store in an SQLite file, readable by other tools:
//   CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,
//     kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)
//
// The whole content is read into memory when the store opens; reads are served from memory and
// see every write at once. The writes of a frame are saved together in one transaction at the
// frame's end. While the file is locked by another program or cannot be written, the writes wait
// in memory, in order, and are tried again at the end of every frame: nothing is dropped and no
// frame waits longer than the frame wait of the options.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace gloam::engine {

class SqlitePreferences final : public PreferencesStore {
  public:
    // Opens or creates the store. A file that is not a database, fails its integrity check or has
    // no sound preferences table is moved aside as "<file>.damaged-<UTC time>" (with a counter
    // when that name is taken) and a fresh store is made in its place. A file that may not be
    // written is read and the run goes on in memory from its content. Gives null (logged) when
    // no store can be made at that place. ":memory:" opens a private in-memory database.
    static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& file,
                                                   const StoreOptions& options = {});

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
    // The file may not be written: this run's changes stay in memory.
    bool readOnly() const { return db_ == nullptr; }
    // Frames whose writes are not in the file yet.
    std::size_t pendingFrames() const { return pending_.size(); }

    static constexpr const char* kSchema =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind "
        "IN ('int','float','text')), value NOT NULL)";

    using Value = std::variant<std::int32_t, float, std::string>;
    // What one frame changed: every key when `clearsAll`, then each key set to a value or, for
    // none, deleted.
    struct Change {
        bool clearsAll = false;
        std::map<std::string, std::optional<Value>> keys;
        bool empty() const { return !clearsAll && keys.empty(); }
        // Folds a later change into this one, as if both had been applied in order.
        void absorb(Change&& later);
    };

  private:
    SqlitePreferences(sqlite3* db, std::filesystem::path file, std::map<std::string, Value> values,
                      const StoreOptions& options);
    void set(const std::string& key, std::optional<Value> value);
    // Writes the pending frames to the file, waiting at most `wait` for a lock; gives whether
    // nothing is left pending.
    bool save(std::chrono::milliseconds wait);
    // One change in one transaction; gives the error, or none when it is in the file.
    std::optional<std::string> commit(const Change& change);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::filesystem::path file_;
    StoreOptions options_;
    std::map<std::string, Value> values_;
    Change frame_;
    std::deque<Change> pending_;
    bool inFrame_ = false;
    // The file could not be written at the last try; said once until it can again.
    bool troubled_ = false;
};

}  // namespace gloam::engine
