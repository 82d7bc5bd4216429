#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/log.hpp"
#include "engine/pending_journal.hpp"

namespace gloam::engine {
namespace {

// A browser build without threads saves at the end of each frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
// How long a frame's end waits for another program's lock when it saves itself.
constexpr std::chrono::milliseconds kOnTheSpotWait{2};

// UTC time to the millisecond, so that names made one after the other differ.
std::string utcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(millis));
    return out;
}

int waitMillis(std::chrono::milliseconds wait) {
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

std::string text(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(bytes ? bytes : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// The columns an existing table must have: name, declared type, not-null flag, key position.
struct Column {
    std::string name;
    std::string type;
    int notNull;
    int pk;
};

// Damaged files are moved aside; an unavailable one (busy, locked, unreadable for now) is left
// alone, and the run goes on in memory.
enum class Verdict { Sound, Fresh, Damaged, Unavailable };

Verdict failureVerdict(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Verdict::Damaged
                                                           : Verdict::Unavailable;
}

// Runs a statement that gives one row and gives its first column as text.
std::optional<std::string> oneRow(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    if (sqlite3_step(stmt) == SQLITE_ROW) out = text(stmt, 0);
    sqlite3_finalize(stmt);
    return out;
}

Verdict inspect(sqlite3* db, std::string& reason) {
    // Reading anything is what reveals a file that is not a database; the check walks every page.
    const auto check = oneRow(db, "PRAGMA integrity_check(1)");
    if (!check) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    if (*check != "ok") {
        reason = "integrity check failed: " + *check;
        return Verdict::Damaged;
    }
    const auto pages = oneRow(db, "PRAGMA page_count");
    if (!pages) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    // SQLite's own tables (statistics of ANALYZE, key sequences), indexes and whatever else a
    // tool added beside the preferences table are left alone.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*), coalesce(sum(name = 'preferences' AND type = "
                           "'table'), 0) FROM sqlite_master",
                           -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        const Verdict verdict = failureVerdict(db);
        sqlite3_finalize(stmt);
        return verdict;
    }
    const int entries = sqlite3_column_int(stmt, 0);
    const bool hasTable = sqlite3_column_int(stmt, 1) > 0;
    sqlite3_finalize(stmt);
    if (!hasTable) {
        // Only a file without a single page is new; one with pages but no schema is damaged.
        if (entries == 0 && *pages == "0") return Verdict::Fresh;
        reason = entries == 0 ? "the file holds pages but no schema"
                              : "the file holds no preferences table";
        return Verdict::Damaged;
    }
    const std::vector<Column> expected = {
        {"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
    std::vector<Column> found;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        found.push_back({text(stmt, 1), text(stmt, 2), sqlite3_column_int(stmt, 3),
                         sqlite3_column_int(stmt, 5)});
    sqlite3_finalize(stmt);
    bool same = found.size() == expected.size();
    for (std::size_t i = 0; same && i < found.size(); ++i)
        same = found[i].name == expected[i].name && found[i].type == expected[i].type &&
               found[i].notNull == expected[i].notNull && found[i].pk == expected[i].pk;
    if (!same) {
        reason = "the preferences table has another schema";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

// A table can have the right columns and still refuse what the game writes (a damaged CHECK, a
// trigger of a tool's), and then every frame would be lost. The table and its triggers are made
// again in memory from their stored SQL and every kind of value is written there once: the file
// itself is not touched.
bool refusesItsOwnValues(sqlite3* db, std::string& reason) {
    std::vector<std::string> statements;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT sql FROM sqlite_master WHERE tbl_name = 'preferences' AND "
                           "type IN ('table', 'trigger') AND sql IS NOT NULL ORDER BY type = "
                           "'trigger'",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        statements.push_back(text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(probe);
        return false;
    }
    bool refuses = false;
    bool made = true;
    for (const std::string& sql : statements)
        made = made && sqlite3_exec(probe, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    char* message = nullptr;
    if (made &&
        (sqlite3_exec(probe,
                      "INSERT INTO preferences (key, kind, value) VALUES ('int', 'int', 1), "
                      "('float', 'float', 0.5), ('text', 'text', 'x')",
                      nullptr, nullptr, &message) &
         0xff) == SQLITE_CONSTRAINT) {
        refuses = true;
        reason = std::string("the preferences table refuses the values the game stores: ") +
                 (message ? message : sqlite3_errmsg(probe));
    }
    sqlite3_free(message);
    sqlite3_close(probe);
    return refuses;
}

bool execOn(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool readValues(sqlite3* db, std::map<std::string, SqlitePreferences::Value>& values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string kind = text(stmt, 1);
        if (kind == "int")
            values[text(stmt, 0)] = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 2));
        else if (kind == "float")
            values[text(stmt, 0)] = static_cast<float>(sqlite3_column_double(stmt, 2));
        else if (kind == "text")
            values[text(stmt, 0)] = text(stmt, 2);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// A file whose mode forbids its owner to write it is the player's wish to keep it as it is,
// even for a user the system would let write.
bool markedReadOnly(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    return (status.permissions() & std::filesystem::perms::owner_write) ==
           std::filesystem::perms::none;
}

struct Opened {
    sqlite3* db = nullptr;  // none for a file read but not to be written
    std::map<std::string, SqlitePreferences::Value> values;
    bool ok = false;
    bool damaged = false;
    bool readOnly = false;
    std::string reason;
};

// Opens the file, checks that it is a sound store and reads its content.
Opened openSound(const std::filesystem::path& file, const StoreOptions& options) {
    Opened out;
    const bool inMemory = file == ":memory:";
    out.readOnly = !inMemory && markedReadOnly(file);
    sqlite3* db = nullptr;
    const int flags =
        (out.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        out.reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return out;
    }
    if (sqlite3_db_readonly(db, "main") == 1) out.readOnly = true;
    sqlite3_busy_timeout(db, waitMillis(options.openWait));
    const Verdict verdict = inspect(db, out.reason);
    if (verdict == Verdict::Damaged || verdict == Verdict::Unavailable) {
        out.damaged = verdict == Verdict::Damaged;
        sqlite3_close(db);
        return out;
    }
    if (verdict == Verdict::Sound && !out.readOnly && refusesItsOwnValues(db, out.reason)) {
        out.damaged = true;
        sqlite3_close(db);
        return out;
    }
    std::string error;
    if (verdict == Verdict::Fresh && !out.readOnly) {
        // The table comes first, so that a file with pages always holds it.
        if (!execOn(db, SqlitePreferences::kSchema, error)) {
            out.reason = error;
            sqlite3_close(db);
            return out;
        }
    }
    if (!inMemory && !out.readOnly) {
        if (!execOn(db, "PRAGMA journal_mode=WAL", error)) {
            out.reason = error;
            out.damaged = failureVerdict(db) == Verdict::Damaged;
            sqlite3_close(db);
            return out;
        }
        // A frame is only reported saved once it is on disk.
        execOn(db, "PRAGMA synchronous=FULL", error);
    }
    if (verdict == Verdict::Sound && !readValues(db, out.values)) {
        out.reason = sqlite3_errmsg(db);
        out.damaged = failureVerdict(db) == Verdict::Damaged;
        out.values.clear();
        sqlite3_close(db);
        return out;
    }
    out.ok = true;
    if (out.readOnly)
        sqlite3_close(db);
    else
        out.db = db;
    return out;
}

// The first name of the form "<file>.damaged-<stamp>[-<n>]" that no file holds.
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) ||
                    std::filesystem::exists(target.string() + "-wal", ec);
         ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

void moveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const auto target = asideName(file);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::error("could not move the damaged store " + file.string() + " aside: " + ec.message());
        return;
    }
    Log::warning("moved the damaged preferences store aside as " + target.string());
    for (const char* suffix : {"-wal", "-shm", ".pending"}) {
        auto side = file;
        side += suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        auto sideTarget = target;
        sideTarget += suffix;
        std::filesystem::rename(side, sideTarget, ec);
    }
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& file,
                                                           const StoreOptions& options) {
    Opened opened = openSound(file, options);
    if (!opened.ok && opened.damaged) {
        Log::error("the preferences store " + file.string() + " cannot be used (" + opened.reason +
                   "); starting a fresh store");
        moveAside(file);
        opened = openSound(file, options);
    }
    if (!opened.ok) {
        Log::error("cannot open the preferences store " + file.string() + ": " + opened.reason);
        return nullptr;
    }
    if (opened.readOnly)
        Log::warning("the save " + file.string() +
                     " is read-only: this run goes on from its content and keeps its changes in "
                     "memory only");
    std::unique_ptr<SqlitePreferences> store(
        new SqlitePreferences(opened.db, file, std::move(opened.values), options));
    if (!store->db_) {
        store->takeJournal();
        return store;
    }
    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&store->upsert_,
         "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&store->remove_, "DELETE FROM preferences WHERE key = ?1"},
        {&store->removeAll_, "DELETE FROM preferences"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(store->db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) !=
            SQLITE_OK) {
            Log::error(std::string("cannot prepare a preferences statement: ") +
                       sqlite3_errmsg(store->db_));
            return nullptr;
        }
    }
    store->takeJournal();
    if (options.writerThread && kThreads) {
        try {
            store->writer_ = std::thread([raw = store.get()] { raw->writerLoop(); });
        } catch (const std::system_error& e) {
            Log::warning(std::string("the preferences store saves without a writer thread: ") +
                         e.what());
        }
    }
    return store;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::filesystem::path file,
                                     std::map<std::string, Value> values,
                                     const StoreOptions& options)
    : db_(db), file_(std::move(file)), options_(options), values_(std::move(values)) {}

SqlitePreferences::~SqlitePreferences() {
    endFrame();
    const bool saved = flush();
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
    if (!saved) journalPending();
    for (sqlite3_stmt* stmt : {upsert_, remove_, removeAll_})
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqlitePreferences::takeJournal() {
    if (file_ == ":memory:") return;
    const auto journal = PendingJournal::pathFor(file_);
    std::error_code ec;
    std::filesystem::remove(journal.string() + ".tmp", ec);  // a write the last run never ended
    std::string reason;
    auto change = PendingJournal::read(journal, reason);
    if (!change) {
        if (reason.empty()) return;
        auto aside = journal;
        aside += ".damaged-" + utcStamp();
        std::filesystem::rename(journal, aside, ec);
        Log::error("the journal " + journal.string() +
                   " of changes left by the last run does not "
                   "read (" +
                   reason + "); it is kept as " + aside.string() +
                   " and the save is read without it");
        return;
    }
    change->applyTo(values_);
    if (!db_) {
        Log::warning("the changes left by the last run in " + journal.string() +
                     " are read, and stay there: the save cannot be written");
        return;
    }
    std::unique_lock lock(mutex_);
    pending_.push_front(std::move(*change));
    journalUnsaved_ = true;
    sqlite3_busy_timeout(db_, waitMillis(options_.frameWait));
    if (saveFront(lock))
        Log::info("the changes left by the last run in " + journal.string() + " are saved");
}

void SqlitePreferences::journalPending() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    const std::size_t frames = pending_.size();
    Change all = std::move(pending_.front());
    pending_.pop_front();
    for (Change& later : pending_)
        all.absorb(std::move(later));
    pending_.clear();
    const auto journal = PendingJournal::pathFor(file_);
    std::string error;
    if (PendingJournal::write(journal, all, error)) {
        Log::warning("the last " + std::to_string(frames) +
                     " frame(s) of changes could not be saved into " + file_.string() +
                     " before closing; they wait in " + journal.string() +
                     " and are saved at the next start");
        return;
    }
    Log::error("the last " + std::to_string(frames) +
               " frame(s) of changes could not be saved before closing the preferences store " +
               file_.string() + ", nor kept in " + journal.string() + " (" + error + ")");
}

// Reads

namespace {
template <typename T>
std::optional<T> readAs(const std::map<std::string, SqlitePreferences::Value>& values,
                        const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}
}  // namespace

bool SqlitePreferences::hasKey(const std::string& key) {
    return values_.contains(key);
}
std::optional<std::int32_t> SqlitePreferences::getInt(const std::string& key) {
    return readAs<std::int32_t>(values_, key);
}
std::optional<float> SqlitePreferences::getFloat(const std::string& key) {
    return readAs<float>(values_, key);
}
std::optional<std::string> SqlitePreferences::getString(const std::string& key) {
    return readAs<std::string>(values_, key);
}

// Writes

void SqlitePreferences::set(const std::string& key, std::optional<Value> value) {
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    frame_.keys[key] = std::move(value);
    if (!inFrame_) endFrame();
}

void SqlitePreferences::setInt(const std::string& key, std::int32_t value) {
    set(key, value);
}
void SqlitePreferences::setFloat(const std::string& key, float value) {
    set(key, value);
}
void SqlitePreferences::setString(const std::string& key, const std::string& value) {
    set(key, value);
}
void SqlitePreferences::deleteKey(const std::string& key) {
    set(key, std::nullopt);
}
void SqlitePreferences::deleteAll() {
    values_.clear();
    frame_.clearsAll = true;
    frame_.keys.clear();
    if (!inFrame_) endFrame();
}

void SqlitePreferences::beginFrame() {
    inFrame_ = true;
}

void SqlitePreferences::endFrame() {
    inFrame_ = false;
    handOver();
}

void SqlitePreferences::handOver() {
    if (!db_) {
        // A read-only save: the changes live in memory only, as said when it opened.
        frame_ = Change{};
        return;
    }
    std::unique_lock lock(mutex_);
    if (!frame_.empty()) {
        pending_.push_back(std::move(frame_));
        frame_ = Change{};
    }
    if (pending_.empty()) return;
    if (!writer_.joinable()) {
        // Without a writer the frame's end saves, waiting for a lock only briefly.
        sqlite3_busy_timeout(db_, waitMillis(std::min(options_.frameWait, kOnTheSpotWait)));
        while (!pending_.empty() && saveFront(lock)) {
        }
        return;
    }
    retryNow_ = true;
    wake_.notify_one();
}

bool SqlitePreferences::flush() {
    return flush(options_.closeWait);
}

bool SqlitePreferences::flush(std::chrono::milliseconds within) {
    if (!db_) return true;
    std::unique_lock lock(mutex_);
    if (!writer_.joinable()) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        sqlite3_busy_timeout(db_, waitMillis(options_.frameWait));
        while (!pending_.empty()) {
            if (saveFront(lock)) continue;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lock.lock();
        }
        return true;
    }
    ++flushing_;
    wake_.notify_one();
    const bool saved =
        saved_.wait_for(lock, within, [this] { return pending_.empty() && !saving_; });
    --flushing_;
    return saved;
}

std::size_t SqlitePreferences::pendingFrames() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void SqlitePreferences::writerLoop() {
    // A locked file is tried again at the end of every frame, or after this pause between frames.
    constexpr auto kRetryPause = std::chrono::milliseconds(100);
    sqlite3_busy_timeout(db_, waitMillis(options_.frameWait));
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto due = [this] { return stopping_ || retryNow_ || flushing_ > 0; };
        if (troubled_)
            wake_.wait_for(lock, kRetryPause, due);
        else
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) return;
        retryNow_ = false;
        if (!pending_.empty()) saveFront(lock);
    }
}

bool SqlitePreferences::saveFront(std::unique_lock<std::mutex>& lock) {
    // Frames the disk may fall behind by before the waiting ones are saved together.
    constexpr std::size_t kBacklog = 8;
    if (troubled_ || pending_.size() > kBacklog) {
        // What waits is folded into one change, in order, so a long wait or a slow disk costs
        // no more memory than the keys it touches; it still lands whole or not at all.
        while (pending_.size() > 1) {
            Change second = std::move(pending_[1]);
            pending_.erase(pending_.begin() + 1);
            pending_.front().absorb(std::move(second));
        }
    }
    saving_ = true;
    const Change& change = pending_.front();
    // The writer lets the game hand on frames while it saves; without it, saves of the game's
    // thread and of a flush from another thread take turns.
    const bool writer = writer_.joinable();
    if (writer) lock.unlock();
    const auto error = commit(change);
    if (writer) lock.lock();
    saving_ = false;
    if (error) {
        if (!troubled_)
            Log::warning("the save " + file_.string() + " cannot be written now (" + *error +
                         "); the game goes on and keeps its changes in memory until it can");
        troubled_ = true;
    } else {
        pending_.pop_front();
        if (journalUnsaved_) {
            PendingJournal::remove(PendingJournal::pathFor(file_));
            journalUnsaved_ = false;
        }
        if (troubled_) Log::info("the save " + file_.string() + " is written again");
        troubled_ = false;
    }
    saved_.notify_all();
    return !error;
}

std::optional<std::string> SqlitePreferences::commit(const Change& change) {
    std::string error;
    if (!execOn(db_, "BEGIN IMMEDIATE", error)) return error;
    const auto run = [this, &error](sqlite3_stmt* stmt) {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        if (!done) error = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return done;
    };
    bool ok = !change.clearsAll || run(removeAll_);
    for (auto it = change.keys.begin(); ok && it != change.keys.end(); ++it) {
        const std::string& key = it->first;
        const auto& value = it->second;
        sqlite3_stmt* stmt = value ? upsert_ : remove_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 2, "text", -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = run(stmt);
    }
    if (ok && execOn(db_, "COMMIT", error)) return std::nullopt;
    if (!sqlite3_get_autocommit(db_)) execOn(db_, "ROLLBACK", error);
    return error.empty() ? std::string(sqlite3_errmsg(db_)) : error;
}

}  // namespace gloam::engine
