#include "engine/sqlite_store_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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
bool allRows(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back(text(stmt, 0));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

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
    std::vector<std::string> findings;
    if (!allRows(db, "PRAGMA integrity_check(100)", findings) || findings.empty()) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    // Rows that break the table's own rules (written with its checks off, or by a build with
    // other rules) are not damage: they are skipped when the content is read.
    const auto aboutOneRow = [](const std::string& finding) {
        return finding.starts_with("CHECK constraint failed in preferences") ||
               finding.starts_with("NULL value in preferences.");
    };
    if (findings.front() != "ok" && !std::all_of(findings.begin(), findings.end(), aboutOneRow)) {
        reason = "integrity check failed: " + findings.front();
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
    std::vector<Column> found;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(preferences)", -1, &stmt, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return failureVerdict(db);
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        found.push_back({text(stmt, 1), text(stmt, 2), sqlite3_column_int(stmt, 3),
                         sqlite3_column_int(stmt, 5)});
    sqlite3_finalize(stmt);
    // The key, its kind and its value are what the game reads and writes; columns a later build
    // adds beside them are left to it (the probe finds one the game's writes would break).
    const auto column = [&found](const char* name) {
        return std::find_if(found.begin(), found.end(),
                            [name](const Column& c) { return c.name == name; });
    };
    const auto key = column("key");
    const bool keyed =
        key != found.end() && key->pk == 1 &&
        std::count_if(found.begin(), found.end(), [](const Column& c) { return c.pk > 0; }) == 1;
    if (!keyed || column("kind") == found.end() || column("value") == found.end()) {
        reason = "the preferences table has another schema";
        return Verdict::Damaged;
    }
    return Verdict::Sound;
}

namespace {

// What the probe writes and expects to read back: a key, its kind and value as text.
struct Probe {
    const char* key;
    const char* kind;
    const char* value;
    StoreValue stored;
};

// A statement that gives nothing, or the error it gives.
std::optional<std::string> runStatement(sqlite3* db, const char* sql, const Probe* probe) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return std::string(sqlite3_errmsg(db));
    if (probe) {
        sqlite3_bind_text(stmt, 1, probe->key, -1, SQLITE_STATIC);
        bindValue(stmt, probe->stored);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return std::nullopt;
    return std::string(sqlite3_errmsg(db));
}

// The kind and value under a key as text, or none when the key is absent.
std::optional<std::string> readBack(sqlite3* db, const char* key) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT kind || ' ' || value FROM preferences WHERE key = ?1", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    std::optional<std::string> out;
    if (sqlite3_step(stmt) == SQLITE_ROW) out = text(stmt, 0);
    sqlite3_finalize(stmt);
    return out;
}

// One step of the probe in one transaction, as the store writes; gives what went wrong.
std::optional<std::string> probeStep(sqlite3* db, const char* what, const char* sql,
                                     const std::vector<Probe>& probes) {
    std::string error;
    if (!execOn(db, "BEGIN IMMEDIATE", error)) return std::string(what) + ": " + error;
    for (const Probe& probe : probes) {
        if (const auto failed = runStatement(db, sql, &probe)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return std::string(what) + ": " + *failed;
        }
    }
    if (probes.empty()) {
        if (const auto failed = runStatement(db, sql, nullptr)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return std::string(what) + ": " + *failed;
        }
    }
    if (!execOn(db, "COMMIT", error)) return std::string(what) + ": " + error;
    return std::nullopt;
}

// Makes the file's tables, indexes, views and triggers again in the probe's database; false
// when the preferences table itself cannot be made.
bool copySchema(sqlite3* from, sqlite3* to) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(from,
                           "SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name "
                           "NOT LIKE 'sqlite_%' ORDER BY CASE type WHEN 'table' THEN 0 WHEN "
                           "'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    bool made = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string sql = text(stmt, 1);
        // What this build cannot make (a module it lacks) is left out of the probe.
        const bool ok = sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (text(stmt, 0) == "preferences") made = ok;
    }
    sqlite3_finalize(stmt);
    return made;
}

}  // namespace

// A table can have the right columns and still not keep what the game writes (a damaged CHECK,
// a trigger of a tool's that refuses, ignores or rewrites writes), and then every frame would be
// lost. The file's schema is made again in memory and the game's own statements write there:
// every kind of value inserted, updated, deleted, and all deleted, each read back. The file
// itself is not touched. A probe that runs on past a second counts as not keeping it either.
bool refusesItsOwnValues(sqlite3* db, std::string& reason) {
    sqlite3* probe = nullptr;
    if (sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(probe);
        return false;
    }
    if (!copySchema(db, probe)) {
        sqlite3_close(probe);
        return false;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    auto late = [](void* at) {
        return std::chrono::steady_clock::now() >
                       *static_cast<std::chrono::steady_clock::time_point*>(at)
                   ? 1
                   : 0;
    };
    sqlite3_progress_handler(probe, 1000, late, &deadline);
    const std::vector<Probe> first = {{"int", "int", "1", std::int32_t{1}},
                                      {"float", "float", "0.5", 0.5f},
                                      {"text", "text", "x", std::string("x")}};
    const std::vector<Probe> second = {{"int", "int", "2", std::int32_t{2}},
                                       {"float", "float", "0.25", 0.25f},
                                       {"text", "text", "y", std::string("y")}};
    std::optional<std::string> problem;
    const auto kept = [&](const std::vector<Probe>& probes, const char* what) {
        for (const Probe& p : probes) {
            const auto back = readBack(probe, p.key);
            const std::string wanted = std::string(p.kind) + " " + p.value;
            if (back != wanted) {
                problem = std::string(what) + " of '" + p.key + "' gives " +
                          (back ? "'" + *back + "'" : std::string("nothing")) + ", not '" + wanted +
                          "'";
                return false;
            }
        }
        return true;
    };
    bool refuses = false;
    if ((problem = probeStep(probe, "an insert", kUpsert, first)) || !kept(first, "an insert") ||
        (problem = probeStep(probe, "an update", kUpsert, second)) || !kept(second, "an update") ||
        (problem = probeStep(probe, "a deletion", kRemove, {first[0]}))) {
        refuses = true;
    } else if (readBack(probe, "int")) {
        refuses = true;
        problem = "a deleted key is still there";
    } else if ((problem = probeStep(probe, "deleting all", kRemoveAll, {}))) {
        refuses = true;
    } else if (readBack(probe, "float") || readBack(probe, "text")) {
        refuses = true;
        problem = "keys are still there after deleting all";
    }
    if (refuses)
        reason = "the preferences table does not keep what the game writes (" + *problem + ")";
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

bool readValues(sqlite3* db, std::map<std::string, StoreValue>& values,
                std::vector<std::string>* skipped) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string kind = text(stmt, 1);
        const bool known = kind == "int" || kind == "float" || kind == "text";
        if (!known || sqlite3_column_type(stmt, 0) == SQLITE_NULL ||
            sqlite3_column_type(stmt, 2) == SQLITE_NULL) {
            if (skipped) {
                if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
                    skipped->emplace_back("a row without a key");
                } else {
                    std::string row(1, '\'');
                    row += text(stmt, 0);
                    row += known ? "' (no value)" : "' (kind '";
                    if (!known) row.append(kind).append("')");
                    skipped->push_back(std::move(row));
                }
            }
            continue;
        }
        if (kind == "int")
            values[text(stmt, 0)] = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 2));
        else if (kind == "float")
            values[text(stmt, 0)] = static_cast<float>(sqlite3_column_double(stmt, 2));
        else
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
