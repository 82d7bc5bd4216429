// The key-value preferences store: integer, float and text values under text keys.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace gloam::engine {

class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;

    virtual bool hasKey(const std::string& key) = 0;
    // A value of another kind than the one asked for reads as absent.
    virtual std::optional<std::int32_t> getInt(const std::string& key) = 0;
    virtual std::optional<float> getFloat(const std::string& key) = 0;
    virtual std::optional<std::string> getString(const std::string& key) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    // Between beginFrame and endFrame the writes are grouped and land together at endFrame;
    // outside a frame every write lands at once.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Waits until every ended frame is saved, at most for the store's close wait; gives whether
    // all is saved. Called before the app may be stopped: at exit, when the window closes and
    // when the app goes to the background.
    virtual bool flush() { return true; }
};

// How long the store on disk waits for another program that holds its file locked.
struct StoreOptions {
    // Opening, before the first frame: a file still locked after this is left alone.
    std::chrono::milliseconds openWait{2000};
    // One try of the writer at saving a frame: a file still locked after this keeps the writes
    // in memory, and they are tried again at the end of the next frame (or a moment later).
    std::chrono::milliseconds frameWait{50};
    // A flush (before the app may be stopped) and the last save when the store closes.
    std::chrono::milliseconds closeWait{2000};
    // The longest the store's close waits for its writer (a stalled disk, a slow trigger of a
    // tool's): what is not in the file by then is kept in the journal beside it, and the close
    // goes on.
    std::chrono::milliseconds closeLimit{5000};
    // Saves on a thread of the store, so that no frame waits for the disk. Without it (and in a
    // browser build without threads) each frame's end saves, waiting for a lock at most 2 ms.
    bool writerThread = true;
};

class MemoryPreferences final : public PreferencesStore {
  public:
    bool hasKey(const std::string& key) override;
    std::optional<std::int32_t> getInt(const std::string& key) override;
    std::optional<float> getFloat(const std::string& key) override;
    std::optional<std::string> getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

  private:
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

// The store the game reads and writes. Until one is installed, a fresh in-memory store.
class Preferences {
  public:
    static PreferencesStore& store();
    // Installs a store and gives back the one it replaces.
    static std::unique_ptr<PreferencesStore> install(std::unique_ptr<PreferencesStore> store);
    // Saves what the installed store holds back; the platform layers call it, from any thread,
    // before the app may be stopped or frozen.
    static bool flush() { return store().flush(); }
    // Opens "preferences.sqlite3" in the data folder, recovering from a damaged file, and falls
    // back to memory when the folder cannot be written.
    static std::unique_ptr<PreferencesStore> openInFolder(const std::filesystem::path& folder,
                                                          const StoreOptions& options = {});
};

}  // namespace gloam::engine
