// The preferences store in an SQLite file, readable by other tools:
//   CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,
//     kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)
//
// The whole content is read into memory when the store opens; reads are served from memory and
// see every write at once. The writes of a frame are handed, as one change, to a writer thread
// of the store that saves the changes in order, each in one transaction (WAL, synchronous=FULL):
// a frame never waits for the disk, and a crash loses at most the frames not yet saved, never
// part of one. While the file is locked by another program or cannot be written, the changes
// wait in memory and are tried again at the end of every frame: nothing is dropped. What still
// waits when the store closes goes to the pending journal beside the save (PendingJournal), which
// the next start applies before anything reads the store; the close waits for the writer at
// most StoreOptions::closeLimit. Before each commit the store checks that the file at its path is
// still the one it opened: one deleted (with its folder) is made again with the whole state, one
// replaced by another file is never written into, and the run is saved beside it at close.
// Without the writer thread (see StoreOptions) the frame's end saves the same way itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/preferences.hpp"
#include "engine/store_change.hpp"

namespace gloam::engine {

class SqlitePreferences final : public PreferencesStore {
  public:
    // Opens or creates the store (safe against another copy creating it at the same moment),
    // then applies the pending journal a run left beside it. A file that is not a database,
    // fails its integrity check, has no preferences table with key, kind and value, or does not
    // keep what the game writes is moved aside (with its journal) as "<file>.damaged-<UTC time>"
    // (with a counter when that name is taken) and a fresh store is made in its place; rows
    // that do not read are skipped (logged) and left in the file. A file that may not be
    // written (read-only, a full disk) is read and the run goes on in memory from its content.
    // Gives null (logged) when no store can be made at that place. ":memory:" opens a private
    // in-memory database.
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
    bool flush() override;
    // A flush that waits at most `within`.
    bool flush(std::chrono::milliseconds within);

    const std::filesystem::path& file() const;
    // The file may not be written: this run's changes stay in memory.
    bool readOnly() const;
    // Changes handed to the writer that are not in the file yet.
    std::size_t pendingFrames() const;

    static constexpr const char* kSchema =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind "
        "IN ('int','float','text')), value NOT NULL)";

    using Value = StoreValue;
    using Change = StoreChange;

  private:
    // What the writer thread shares with the store. It lives as long as either: a writer that
    // does not finish by the close's limit is left to end on its own.
    struct Writer;

    SqlitePreferences(std::shared_ptr<Writer> writer, std::map<std::string, Value> values);
    void set(const std::string& key, std::optional<Value> value);
    // Hands the current frame's change to the writer.
    void handOver();
    // Saves the whole run under a new name beside a file that took the save's place.
    void saveBeside();
    // Applies the journal a run left beside the save, before anything reads the store.
    void takeJournal();
    // Stops the writer, waiting at most until `deadline`; gives whether it stopped.
    bool stopWriter(std::chrono::steady_clock::time_point deadline);

    std::shared_ptr<Writer> writer_;
    std::thread thread_;
    // Touched only by the thread that reads and writes the store.
    std::map<std::string, Value> values_;
    Change frame_;
    bool inFrame_ = false;
};

}  // namespace gloam::engine
