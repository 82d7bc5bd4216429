#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/file_identity.hpp"
#include "engine/log.hpp"
#include "engine/pending_journal.hpp"
#include "engine/sqlite_store_file.hpp"

namespace gloam::engine {

using namespace sqlite_store;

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
    std::map<std::string, StoreValue> values;
    bool ok = false;
    bool damaged = false;
    bool readOnly = false;
    std::vector<std::string> skipped;  // rows that do not read
    // Why a save that was read cannot be written now; empty when it can, or is read-only.
    std::string notWritable;
    std::string reason;
    int code = SQLITE_OK;  // SQLite's error when it did not open
};

bool makeTable(sqlite3* db, std::string& error) {
    std::string schema = SqlitePreferences::kSchema;
    schema.replace(0, std::string_view("CREATE TABLE ").size(), "CREATE TABLE IF NOT EXISTS ");
    if (execOn(db, "BEGIN IMMEDIATE", error) && execOn(db, schema.c_str(), error) &&
        execOn(db, "COMMIT", error))
        return true;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// SQLite does not wait for another connection's lock to change the journal mode (the wait could
// deadlock), so the switch is tried again for as long as opening waits for a lock.
bool switchToWal(sqlite3* db, std::chrono::milliseconds wait, std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (execOn(db, "PRAGMA journal_mode=WAL", error)) return true;
        if ((sqlite3_errcode(db) & 0xff) != SQLITE_BUSY ||
            std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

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
    Verdict verdict = inspect(db, out.reason);
    std::string error;
    if (verdict == Verdict::Fresh && !out.readOnly) {
        // The table comes first, so that a file with pages always holds it. Another copy of the
        // game may be making it at this very moment: it is made in a write transaction, which
        // waits for the other's, and only when it is not there by then.
        if (!makeTable(db, error)) {
            out.reason = error;
            sqlite3_close(db);
            return out;
        }
        verdict = inspect(db, out.reason);
    }
    if (verdict == Verdict::Damaged || verdict == Verdict::Unavailable) {
        out.damaged = verdict == Verdict::Damaged;
        out.code = sqlite3_errcode(db);
        sqlite3_close(db);
        return out;
    }
    if (verdict == Verdict::Sound && !out.readOnly && refusesItsOwnValues(db, out.reason)) {
        out.damaged = true;
        sqlite3_close(db);
        return out;
    }
    // The content is read before anything is written, so that a disk that takes no write does
    // not keep the save from being read.
    if (verdict == Verdict::Sound && !readValues(db, out.values, &out.skipped)) {
        out.reason = sqlite3_errmsg(db);
        out.code = sqlite3_errcode(db);
        out.damaged = failureVerdict(db) == Verdict::Damaged;
        out.values.clear();
        sqlite3_close(db);
        return out;
    }
    if (!inMemory && !out.readOnly) {
        if (!switchToWal(db, options.openWait, error)) {
            if (failureVerdict(db) == Verdict::Damaged) {
                out.reason = error;
                out.damaged = true;
                sqlite3_close(db);
                return out;
            }
            out.notWritable = error;
            out.readOnly = true;
        }
        // A frame is only reported saved once it is on disk.
        execOn(db, "PRAGMA synchronous=FULL", error);
    }
    out.ok = true;
    if (out.readOnly)
        sqlite3_close(db);
    else
        out.db = db;
    return out;
}

// Reads a sound save without writing anything, not even the shared index of its write-ahead log
// (kept in memory under an exclusive lock): a full disk can take no write at all.
Opened readWithoutWriting(const std::filesystem::path& file, const StoreOptions& options) {
    Opened out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        out.reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, waitMillis(options.openWait));
    std::string error;
    out.ok = execOn(db, "PRAGMA locking_mode=EXCLUSIVE", error) &&
             inspect(db, out.reason) == Verdict::Sound && readValues(db, out.values, &out.skipped);
    if (!out.ok) out.values.clear();
    out.readOnly = true;
    sqlite3_close(db);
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

struct SqlitePreferences::Writer {
    Writer(sqlite3* connection, std::filesystem::path path, const StoreOptions& opts)
        : db(connection), file(std::move(path)), options(opts) {}
    ~Writer() {
        for (sqlite3_stmt* stmt : {upsert, remove, removeAll})
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    bool prepare();
    void loop();
    // Saves the first pending change (the waiting ones folded into it while the file is in
    // trouble), with the lock held on entry and on return; gives whether it is in the file.
    bool saveFront(std::unique_lock<std::mutex>& lock);
    // One change in one transaction; gives the error, or none when it is in the file.
    std::optional<std::string> commit(const Change& change);
    // Everything that waits, folded into one change in order.
    Change allPending() const;
    // True once the file at the store's path is not the one it opened (a backup moved or copied
    // into place): the store lets go of it, so that nothing of this run is written into it.
    bool noticeReplaced();
    // Closes the file, leaving no write-ahead log of it at its name.
    void letGo();
    // A save deleted while the game runs (with its folder, often) is made again, to hold the
    // whole state; false when it cannot be.
    bool remakeIfGone();

    // Touched only by the thread that saves (the writer's, or the game's without one).
    sqlite3* db = nullptr;  // none for a save that may not be written
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    const std::filesystem::path file;
    const StoreOptions options;
    // The save and its write-ahead log as opened.
    std::optional<FileIdentity> identity;
    std::optional<FileIdentity> walIdentity;
    // What the file holds, as of the last commit.
    std::map<std::string, StoreValue> inFile;

    // Under the mutex.
    std::mutex mutex;
    std::condition_variable wake;     // something to save, a retry is due, or stop
    std::condition_variable saved;    // a try has ended
    std::condition_variable stopped;  // the writer's loop has ended
    std::deque<Change> pending;       // in order; the front is the one being saved
    bool threaded = false;
    bool saving = false;
    bool retryNow = false;
    int flushing = 0;
    // The file could not be written at the last try; said once until it can again.
    bool troubled = false;
    // The journal's changes wait at the front of `pending`: it goes once they are saved.
    bool journalUnsaved = false;
    bool stopping = false;
    bool loopEnded = false;
    // The close did not wait for the writer any longer: it touches nothing once its try ends.
    bool abandoned = false;
    // Another file took the save's place: the run is kept in memory and saved beside it.
    bool replaced = false;
    // When a flush first ran out of time since the last save.
    std::optional<std::chrono::steady_clock::time_point> unansweredSince;
};

void SqlitePreferences::Writer::letGo() {
    // SQLite leaves the write-ahead log of a file that moved when it closes, and the next start
    // would read it with the new file. Its frames go into the file that was opened, wherever it
    // is now, and the log is emptied; then its name goes if it is still this store's.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    const auto wal = file.string() + "-wal";
    const bool ownLog = walIdentity && fileAt(wal).identity == walIdentity;
    for (sqlite3_stmt** stmt : {&upsert, &remove, &removeAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
    std::error_code ec;
    if (ownLog && std::filesystem::file_size(wal, ec) == 0 && !ec) std::filesystem::remove(wal, ec);
}

bool SqlitePreferences::Writer::remakeIfGone() {
    if (!db || !identity || !fileAt(file).gone) return true;
    letGo();
    const auto folder = file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The log lived in the same folder.
    const auto logFile = Log::filePath();
    if (!logFile.empty() && logFile.parent_path() == folder && !std::filesystem::exists(logFile))
        Log::openFile(folder);
    std::string error;
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sqlite3_busy_timeout(db, waitMillis(options.frameWait));
        if (makeTable(db, error) && switchToWal(db, options.frameWait, error))
            execOn(db, "PRAGMA synchronous=FULL", error);
        else if (error.empty())
            error = sqlite3_errmsg(db);
    }
    if (error.empty() && !prepare()) error = sqlite3_errmsg(db);
    if (!error.empty()) {
        Log::error("the save " + file.string() +
                   " was deleted while the game ran and cannot be made again (" + error +
                   "); this run goes on in memory only");
        for (sqlite3_stmt** stmt : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
        pending.clear();
        return false;
    }
    identity = fileAt(file).identity;
    walIdentity.reset();
    // The new file holds nothing: the whole state goes into it, as one change.
    Change whole;
    whole.clearsAll = true;
    for (const auto& [key, value] : inFile)
        whole.keys[key] = value;
    for (Change& change : pending)
        whole.absorb(std::move(change));
    pending.clear();
    pending.push_back(std::move(whole));
    Log::warning("the save " + file.string() +
                 " was deleted while the game ran; it is made again with the whole of this run");
    return true;
}

bool SqlitePreferences::Writer::noticeReplaced() {
    if (replaced) return true;
    if (!db || !identity) return false;
    const FileAtPath now = fileAt(file);
    if (!now.identity || *now.identity == *identity) return false;
    replaced = true;
    Log::warning("the save " + file.string() +
                 " was replaced by another file while the game ran; the game does not write "
                 "into it: this run goes on in memory and is saved beside it when the game ends");
    letGo();
    return true;
}

bool SqlitePreferences::Writer::prepare() {
    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {{&upsert, kUpsert}, {&remove, kRemove}, {&removeAll, kRemoveAll}};
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) !=
            SQLITE_OK) {
            Log::error(std::string("cannot prepare a preferences statement: ") +
                       sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& file,
                                                           const StoreOptions& options) {
    Opened opened = openSound(file, options);
    if (!opened.ok && opened.damaged) {
        Log::error("the preferences store " + file.string() + " cannot be used (" + opened.reason +
                   "); starting a fresh store");
        moveAside(file);
        opened = openSound(file, options);
    }
    const int code = opened.code & 0xff;
    if (!opened.ok && code != SQLITE_BUSY && code != SQLITE_LOCKED && code != SQLITE_OK) {
        // A save that cannot be opened for writing (a full disk) is still read.
        Opened read = readWithoutWriting(file, options);
        if (read.ok) {
            read.notWritable = opened.reason;
            opened = std::move(read);
        }
    }
    if (!opened.ok) {
        Log::error("cannot open the preferences store " + file.string() + ": " + opened.reason);
        return nullptr;
    }
    if (!opened.skipped.empty()) {
        std::string rows;
        for (std::size_t i = 0; i < opened.skipped.size() && i < 5; ++i)
            rows += (i ? ", " : "") + opened.skipped[i];
        if (opened.skipped.size() > 5) rows += "…";
        Log::warning(std::to_string(opened.skipped.size()) + " row(s) of the save " +
                     file.string() + " do not read and are left as they are: " + rows);
    }
    if (!opened.notWritable.empty())
        Log::warning("the save " + file.string() + " cannot be written now (" + opened.notWritable +
                     "): this run goes on from its content and keeps its changes in memory only");
    else if (opened.readOnly)
        Log::warning("the save " + file.string() +
                     " is read-only: this run goes on from its content and keeps its changes in "
                     "memory only");
    auto writer = std::make_shared<Writer>(opened.db, file, options);
    if (writer->db && !writer->prepare()) return nullptr;
    if (writer->db && file != ":memory:") {
        writer->inFile = opened.values;
        writer->identity = fileAt(file).identity;
        writer->walIdentity = fileAt(file.string() + "-wal").identity;
    }
    std::unique_ptr<SqlitePreferences> store(
        new SqlitePreferences(writer, std::move(opened.values)));
    if (writer->db && options.writerThread && kThreads) {
        try {
            writer->threaded = true;
            store->thread_ = std::thread([writer] { writer->loop(); });
        } catch (const std::system_error& e) {
            writer->threaded = false;
            Log::warning(std::string("the preferences store saves without a writer thread: ") +
                         e.what());
        }
    }
    store->takeJournal();
    return store;
}

SqlitePreferences::SqlitePreferences(std::shared_ptr<Writer> writer,
                                     std::map<std::string, Value> values)
    : writer_(std::move(writer)), values_(std::move(values)) {}

const std::filesystem::path& SqlitePreferences::file() const {
    return writer_->file;
}

bool SqlitePreferences::readOnly() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->db == nullptr;
}

SqlitePreferences::~SqlitePreferences() {
    endFrame();
    Writer& w = *writer_;
    // The close's limit counts from the first flush that found the save not answering (the
    // game's own, as it shuts down), so that the waits do not add up.
    auto deadline = std::chrono::steady_clock::now() + w.options.closeLimit;
    {
        std::lock_guard lock(w.mutex);
        if (w.unansweredSince)
            deadline = std::min(deadline, *w.unansweredSince + w.options.closeLimit);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    flush(std::max(std::chrono::milliseconds(0), std::min(w.options.closeWait, left)));
    const bool stopped = stopWriter(deadline);
    std::lock_guard lock(w.mutex);
    if (stopped && w.noticeReplaced()) {
        saveBeside();
        return;
    }
    if (w.pending.empty()) return;
    const std::size_t frames = w.pending.size();
    const Change all = w.allPending();
    const auto journal = PendingJournal::pathFor(w.file);
    std::string error;
    if (PendingJournal::write(journal, all, error)) {
        Log::warning("the last " + std::to_string(frames) +
                     " frame(s) of changes could not be saved into " + w.file.string() +
                     " before closing; they wait in " + journal.string() +
                     " and are saved at the next start");
        return;
    }
    Log::error("the last " + std::to_string(frames) +
               " frame(s) of changes could not be saved before closing the preferences store " +
               w.file.string() + ", nor kept in " + journal.string() + " (" + error + ")");
}

bool SqlitePreferences::stopWriter(std::chrono::steady_clock::time_point deadline) {
    if (!thread_.joinable()) return true;
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    w.stopping = true;
    w.wake.notify_one();
    const auto ended = [&w] { return w.loopEnded; };
    if (!w.stopped.wait_until(lock, deadline, ended)) {
        // A statement that runs on and on (a trigger of a tool's) can be cut short; a disk that
        // does not answer cannot, and the writer is left to end on its own.
        sqlite3_interrupt(w.db);
        if (!w.stopped.wait_for(lock, std::chrono::milliseconds(200), ended)) {
            w.abandoned = true;
            lock.unlock();
            thread_.detach();
            Log::warning("the save " + w.file.string() +
                         " did not answer in time; the store closes without waiting for it");
            return false;
        }
    }
    lock.unlock();
    thread_.join();
    return true;
}

void SqlitePreferences::saveBeside() {
    const std::string base = file().string() + ".run-" + utcStamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    std::string error;
    if (writeWholeStore(target, values_, error))
        Log::warning("this run is saved as " + target.string() + ", beside the file that took " +
                     "the save's place; rename it to " + file().filename().string() +
                     " to go on from it");
    else
        Log::error("this run could not be saved beside the file that took the save's place (" +
                   error + ")");
}

void SqlitePreferences::takeJournal() {
    Writer& w = *writer_;
    if (w.file == ":memory:") return;
    const auto journal = PendingJournal::pathFor(w.file);
    std::error_code ec;
    std::filesystem::remove(journal.string() + ".tmp", ec);  // a write the last run never ended
    std::string reason;
    auto change = PendingJournal::read(journal, reason);
    if (!change) {
        if (reason.empty()) return;
        auto aside = journal;
        aside += ".damaged-" + utcStamp();
        std::filesystem::rename(journal, aside, ec);
        Log::error("the journal " + journal.string() + " of changes left by the last run does " +
                   "not read (" + reason + "); it is kept as " + aside.string() +
                   " and the save is read without it");
        return;
    }
    change->applyTo(values_);
    if (!w.db) {
        Log::warning("the changes left by the last run in " + journal.string() +
                     " are read, and stay there: the save cannot be written");
        return;
    }
    // Saved like a frame: by the writer, or at once without one.
    Log::info("applying the changes left by the last run in " + journal.string());
    std::unique_lock lock(w.mutex);
    w.pending.push_front(std::move(*change));
    w.journalUnsaved = true;
    lock.unlock();
    handOver();
}

SqlitePreferences::Change SqlitePreferences::Writer::allPending() const {
    Change all;
    for (const Change& change : pending) {
        Change copy = change;
        all.absorb(std::move(copy));
    }
    return all;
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
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    if (!w.db) {
        // A read-only save, or one another file replaced: the changes live in memory only, as
        // said when that was found.
        frame_ = Change{};
        w.pending.clear();
        return;
    }
    if (!frame_.empty()) {
        w.pending.push_back(std::move(frame_));
        frame_ = Change{};
    }
    if (w.pending.empty()) return;
    if (!w.threaded) {
        // Without a writer the frame's end saves, waiting for a lock only briefly.
        sqlite3_busy_timeout(w.db, waitMillis(std::min(w.options.frameWait, kOnTheSpotWait)));
        while (!w.pending.empty() && w.saveFront(lock)) {
        }
        return;
    }
    w.retryNow = true;
    w.wake.notify_one();
}

bool SqlitePreferences::flush() {
    return flush(writer_->options.closeWait);
}

bool SqlitePreferences::flush(std::chrono::milliseconds within) {
    Writer& w = *writer_;
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(w.mutex);
    if (!w.db) return true;
    bool saved = true;
    if (!w.threaded) {
        const auto deadline = start + within;
        sqlite3_busy_timeout(w.db, waitMillis(w.options.frameWait));
        while (saved && !w.pending.empty()) {
            if (w.saveFront(lock)) continue;
            if (std::chrono::steady_clock::now() >= deadline) {
                saved = false;
            } else {
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                lock.lock();
            }
        }
    } else {
        ++w.flushing;
        w.wake.notify_one();
        saved = w.saved.wait_for(lock, within, [&w] { return w.pending.empty() && !w.saving; });
        --w.flushing;
    }
    if (!saved && !w.unansweredSince) w.unansweredSince = start;
    return saved;
}

std::size_t SqlitePreferences::pendingFrames() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->pending.size();
}

void SqlitePreferences::Writer::loop() {
    // A locked file is tried again at the end of every frame, or after this pause between frames.
    constexpr auto kRetryPause = std::chrono::milliseconds(100);
    sqlite3_busy_timeout(db, waitMillis(options.frameWait));
    std::unique_lock lock(mutex);
    for (;;) {
        const auto due = [this] { return stopping || retryNow || flushing > 0; };
        if (troubled)
            wake.wait_for(lock, kRetryPause, due);
        else
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
        if (stopping || abandoned || !db) break;
        retryNow = false;
        if (!pending.empty()) saveFront(lock);
    }
    loopEnded = true;
    stopped.notify_all();
}

bool SqlitePreferences::Writer::saveFront(std::unique_lock<std::mutex>& lock) {
    // Frames the disk may fall behind by before the waiting ones are saved together.
    constexpr std::size_t kBacklog = 8;
    if (troubled || pending.size() > kBacklog) {
        // What waits is folded into one change, in order, so a long wait or a slow disk costs
        // no more memory than the keys it touches; it still lands whole or not at all.
        while (pending.size() > 1) {
            Change second = std::move(pending[1]);
            pending.erase(pending.begin() + 1);
            pending.front().absorb(std::move(second));
        }
    }
    if (!remakeIfGone() || noticeReplaced()) {
        pending.clear();
        saved.notify_all();
        return false;
    }
    saving = true;
    const Change& change = pending.front();
    // The writer lets the game hand on frames while it saves; without it, saves of the game's
    // thread and of a flush from another thread take turns.
    if (threaded) lock.unlock();
    const auto error = commit(change);
    if (threaded) lock.lock();
    saving = false;
    if (abandoned) return false;
    if (error) {
        if (!troubled)
            Log::warning("the save " + file.string() + " cannot be written now (" + *error +
                         "); the game goes on and keeps its changes in memory until it can");
        troubled = true;
    } else {
        pending.front().applyTo(inFile);
        pending.pop_front();
        unansweredSince.reset();
        // The log exists once something was written in the file's write-ahead mode.
        if (!walIdentity) walIdentity = fileAt(file.string() + "-wal").identity;
        if (journalUnsaved) {
            PendingJournal::remove(PendingJournal::pathFor(file));
            journalUnsaved = false;
        }
        if (troubled) Log::info("the save " + file.string() + " is written again");
        troubled = false;
    }
    saved.notify_all();
    return !error;
}

std::optional<std::string> SqlitePreferences::Writer::commit(const Change& change) {
    std::string error;
    if (!execOn(db, "BEGIN IMMEDIATE", error)) return error;
    const auto run = [this, &error](sqlite3_stmt* stmt) {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        if (!done) error = sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return done;
    };
    bool ok = !change.clearsAll || run(removeAll);
    for (auto it = change.keys.begin(); ok && it != change.keys.end(); ++it) {
        const std::string& key = it->first;
        const auto& value = it->second;
        sqlite3_stmt* stmt = value ? upsert : remove;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            bindValue(stmt, *value);
        }
        ok = run(stmt);
    }
    if (ok && execOn(db, "COMMIT", error)) return std::nullopt;
    if (!sqlite3_get_autocommit(db)) execOn(db, "ROLLBACK", error);
    return error.empty() ? std::string(sqlite3_errmsg(db)) : error;
}

}  // namespace gloam::engine
