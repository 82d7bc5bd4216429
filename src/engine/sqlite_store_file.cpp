#include "engine/sqlite_store_file.hpp"

#include <sqlite3.h>

#include <vector>

#include "engine/sqlite_preferences.hpp"

namespace gloam::engine::sqlite_store {

std::string text(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(bytes ? bytes : "",
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

namespace {

// The columns an existing table must have: name, declared type, not-null flag, key position.
struct Column {
    std::string name;
    std::string type;
    int notNull;
    int pk;
};

}  // namespace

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

bool readValues(sqlite3* db, std::map<std::string, StoreValue>& values) {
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

void bindValue(sqlite3_stmt* upsert, const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(upsert, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, "text", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

bool writeWholeStore(const std::filesystem::path& file,
                     const std::map<std::string, StoreValue>& values, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                        nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* upsert = nullptr;
    bool ok = execOn(db, "PRAGMA synchronous=FULL", error) &&
              execOn(db, "BEGIN IMMEDIATE", error) &&
              execOn(db, SqlitePreferences::kSchema, error) &&
              sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        sqlite3_bind_text(upsert, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        bindValue(upsert, it->second);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
    }
    if (!ok && error.empty()) error = sqlite3_errmsg(db);
    sqlite3_finalize(upsert);
    ok = ok && execOn(db, "COMMIT", error);
    sqlite3_close(db);
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::filesystem::remove(file.string() + "-journal", ec);
    }
    return ok;
}

}  // namespace gloam::engine::sqlite_store
