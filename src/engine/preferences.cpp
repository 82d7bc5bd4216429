/*
 * Holds the installed preferences store and the in-memory kind, which serves as the starting
 * store, as the replacement for null and as the fallback when the file store can't be opened.
 * openInFolder only returns a store; it takes effect once it is passed to install.
 */
#include "engine/preferences.hpp"

#include "engine/log.hpp"
#include "engine/sqlite_preferences.hpp"

namespace gloam::engine {
namespace {

template <typename T>
std::optional<T> readAs(
    const std::map<std::string, std::variant<std::int32_t, float, std::string>>& m,
    const std::string& key) {
    const auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    // get_if gives null when the variant holds another kind, so a key set as an integer reads as
    // absent through getFloat, with no conversion.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

std::unique_ptr<PreferencesStore>& slot() {
    // Created on first access, and never null afterwards, so store() can dereference it unchecked.
    static std::unique_ptr<PreferencesStore> current = std::make_unique<MemoryPreferences>();
    return current;
}

}  // namespace

bool MemoryPreferences::hasKey(const std::string& key) {
    return values_.contains(key);
}
std::optional<std::int32_t> MemoryPreferences::getInt(const std::string& key) {
    return readAs<std::int32_t>(values_, key);
}
std::optional<float> MemoryPreferences::getFloat(const std::string& key) {
    return readAs<float>(values_, key);
}
std::optional<std::string> MemoryPreferences::getString(const std::string& key) {
    return readAs<std::string>(values_, key);
}
void MemoryPreferences::setInt(const std::string& key, std::int32_t value) {
    // A key has a single value whatever its kind: setting an integer over a text replaces the
    // text, and getString then finds nothing.
    values_[key] = value;
}
void MemoryPreferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
}
void MemoryPreferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
void MemoryPreferences::deleteKey(const std::string& key) {
    values_.erase(key);
}
void MemoryPreferences::deleteAll() {
    values_.clear();
}

PreferencesStore& Preferences::store() {
    return *slot();
}

std::unique_ptr<PreferencesStore> Preferences::install(std::unique_ptr<PreferencesStore> store) {
    if (!store) store = std::make_unique<MemoryPreferences>();
    // After the swap, store holds the replaced one, and the caller decides how long it lives.
    std::swap(slot(), store);
    return store;
}

std::unique_ptr<PreferencesStore> Preferences::openInFolder(const std::filesystem::path& folder,
                                                            const StoreOptions& options) {
    // A null result means the open failed; the caller still gets a usable store, and the error
    // line is the only sign that nothing will be saved.
    if (auto store = SqlitePreferences::open(folder / "preferences.sqlite3", options)) return store;
    Log::error("the preferences store could not be opened in " + folder.string() +
               "; this run keeps its settings and progress in memory only");
    return std::make_unique<MemoryPreferences>();
}

}  // namespace gloam::engine
