#include "engine/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/log.hpp"

namespace gloam::engine {
namespace {

std::string utcStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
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

Verdict inspect(sqlite3* db, std::string& reason) {
    // Touching the schema is what reveals a file that is not a database.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM sqlite_master", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    bool hasTable = false;
    int others = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string n = name ? name : "";
        const std::string t = type ? type : "";
        if (n == "preferences" && t == "table")
            hasTable = true;
        else if (n.rfind("sqlite_autoindex_preferences", 0) != 0)
            ++others;
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        const Verdict verdict = failureVerdict(db);
        sqlite3_finalize(stmt);
        return verdict;
    }
    sqlite3_finalize(stmt);
    if (!hasTable && others == 0) return Verdict::Fresh;
    if (!hasTable || others != 0) {
        reason = "the file holds other tables than the preferences table";
        return Verdict::Damaged;
    }
    const std::vector<Column> expected = {
        {"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
    std::vector<Column> found;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Verdict::Damaged;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        found.push_back({name ? name : "", type ? type : "", sqlite3_column_int(stmt, 3),
                         sqlite3_column_int(stmt, 5)});
    }
    sqlite3_finalize(stmt);
    bool same = found.size() == expected.size();
    for (std::size_t i = 0; same && i < found.size(); ++i)
        same = found[i].name == expected[i].name && found[i].type == expected[i].type &&
               found[i].notNull == expected[i].notNull && found[i].pk == expected[i].pk;
    if (!same) {
        reason = "the preferences table has another schema";
        return Verdict::Damaged;
    }
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    std::string check;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        check = text ? text : "";
    } else {
        reason = sqlite3_errmsg(db);
        const Verdict verdict = failureVerdict(db);
        sqlite3_finalize(stmt);
        return verdict;
    }
    sqlite3_finalize(stmt);
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        return Verdict::Damaged;
    }
    return Verdict::Sound;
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

// Opens the file and makes it a sound store; null with the reason when it is not one.
sqlite3* openSound(const std::filesystem::path& file, bool& damaged, std::string& reason) {
    damaged = false;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    const Verdict verdict = inspect(db, reason);
    if (verdict == Verdict::Damaged || verdict == Verdict::Unavailable) {
        damaged = verdict == Verdict::Damaged;
        sqlite3_close(db);
        return nullptr;
    }
    std::string error;
    if (file != ":memory:" && !execOn(db, "PRAGMA journal_mode=WAL", error)) {
        reason = error;
        damaged = sqlite3_errcode(db) == SQLITE_NOTADB || sqlite3_errcode(db) == SQLITE_CORRUPT;
        sqlite3_close(db);
        return nullptr;
    }
    // A move is only reported done once it is on disk.
    execOn(db, "PRAGMA synchronous=FULL", error);
    if (verdict == Verdict::Fresh) {
        if (!execOn(db, SqlitePreferences::kSchema, error)) {
            reason = error;
            sqlite3_close(db);
            return nullptr;
        }
    }
    return db;
}

void moveAside(const std::filesystem::path& file) {
    const std::string stamp = utcStamp();
    std::error_code ec;
    auto target = file;
    target += ".damaged-" + stamp;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::error("could not move the damaged store " + file.string() + " aside: " + ec.message());
        return;
    }
    Log::warning("moved the damaged preferences store aside as " + target.string());
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = file;
        side += suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        auto sideTarget = target;
        sideTarget += suffix;
        std::filesystem::rename(side, sideTarget, ec);
    }
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& file) {
    bool damaged = false;
    std::string reason;
    sqlite3* db = openSound(file, damaged, reason);
    if (!db && damaged) {
        Log::error("the preferences store " + file.string() + " cannot be used (" + reason +
                   "); starting a fresh store");
        moveAside(file);
        db = openSound(file, damaged, reason);
    }
    if (!db) {
        Log::error("cannot open the preferences store " + file.string() + ": " + reason);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(db, file));
    if (!store->prepare()) return nullptr;
    return store;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePreferences::~SqlitePreferences() {
    endFrame();
    if (inTransaction_) {
        Log::error("the last writes could not be saved before closing the preferences store");
        exec("ROLLBACK");
    }
    for (sqlite3_stmt* stmt : {select_, exists_, upsert_, remove_, removeAll_})
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

bool SqlitePreferences::prepare() {
    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM preferences WHERE key = ?1 AND kind = ?2"},
        {&exists_, "SELECT 1 FROM preferences WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove_, "DELETE FROM preferences WHERE key = ?1"},
        {&removeAll_, "DELETE FROM preferences"},
    };
    for (const auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) !=
            SQLITE_OK) {
            Log::error(std::string("cannot prepare a preferences statement: ") +
                       sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

void SqlitePreferences::reportFailure(const char* what) {
    Log::error(std::string("preferences store: ") + what + " failed: " + sqlite3_errmsg(db_));
}

bool SqlitePreferences::exec(const char* sql) {
    std::string error;
    if (!execOn(db_, sql, error)) {
        Log::error("preferences store: " + error);
        return false;
    }
    return true;
}

void SqlitePreferences::ensureTransaction() {
    if (inFrame_ && !inTransaction_) inTransaction_ = exec("BEGIN IMMEDIATE");
}

void SqlitePreferences::beginFrame() {
    inFrame_ = true;
}

void SqlitePreferences::endFrame() {
    inFrame_ = false;
    if (!inTransaction_) return;
    if (exec("COMMIT")) {
        inTransaction_ = false;
        return;
    }
    const int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another program holds the file: the frame's writes stay pending and go in with the
        // next frame's.
        Log::warning("preferences store busy; this frame's writes are kept for the next frame");
        return;
    }
    Log::error(std::string("the writes of this frame could not be saved: ") + sqlite3_errmsg(db_));
    exec("ROLLBACK");
    inTransaction_ = false;
}

sqlite3_stmt* SqlitePreferences::lookup(const std::string& key, const char* kind) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(select_, 2, kind, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return select_;
    if (rc != SQLITE_DONE) reportFailure("reading a value");
    return nullptr;
}

bool SqlitePreferences::hasKey(const std::string& key) {
    sqlite3_reset(exists_);
    sqlite3_bind_text(exists_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportFailure("looking up a key");
    const bool found = rc == SQLITE_ROW;
    sqlite3_reset(exists_);
    return found;
}

std::optional<std::int32_t> SqlitePreferences::getInt(const std::string& key) {
    sqlite3_stmt* row = lookup(key, "int");
    if (!row) return std::nullopt;
    const auto value = static_cast<std::int32_t>(sqlite3_column_int64(row, 0));
    sqlite3_reset(row);
    return value;
}

std::optional<float> SqlitePreferences::getFloat(const std::string& key) {
    sqlite3_stmt* row = lookup(key, "float");
    if (!row) return std::nullopt;
    const auto value = static_cast<float>(sqlite3_column_double(row, 0));
    sqlite3_reset(row);
    return value;
}

std::optional<std::string> SqlitePreferences::getString(const std::string& key) {
    sqlite3_stmt* row = lookup(key, "text");
    if (!row) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    sqlite3_reset(row);
    return value;
}

void SqlitePreferences::write(const std::string& key, const char* kind,
                              const std::function<void(sqlite3_stmt*)>& bind) {
    ensureTransaction();
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
    bind(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE) reportFailure("writing a value");
    sqlite3_reset(upsert_);
}

void SqlitePreferences::setInt(const std::string& key, std::int32_t value) {
    write(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void SqlitePreferences::setFloat(const std::string& key, float value) {
    write(key, "float", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqlitePreferences::setString(const std::string& key, const std::string& value) {
    write(key, "text", [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void SqlitePreferences::deleteKey(const std::string& key) {
    ensureTransaction();
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) reportFailure("deleting a key");
    sqlite3_reset(remove_);
}

void SqlitePreferences::deleteAll() {
    ensureTransaction();
    sqlite3_reset(removeAll_);
    if (sqlite3_step(removeAll_) != SQLITE_DONE) reportFailure("deleting every key");
    sqlite3_reset(removeAll_);
}

}  // namespace gloam::engine
