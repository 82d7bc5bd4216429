// What the preferences store does with an SQLite file as a whole: checks it before it trusts it,
// reads it, and writes a whole content into a new one.
// Shared by the store's opening and its writer; not a public interface of the engine.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store_change.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace gloam::engine::sqlite_store {

// The statements the store writes with; the probe writes with the same ones.
inline constexpr const char* kUpsert =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
inline constexpr const char* kRemoveAll = "DELETE FROM preferences";

// Damaged files are moved aside; an unavailable one (busy, locked, unreadable for now) is left
// alone, and the run goes on in memory.
enum class Verdict { Sound, Fresh, Damaged, Unavailable };

// The verdict of the connection's last error.
Verdict failureVerdict(sqlite3* db);
// Whether the file holds a sound preferences table, none yet, or something else.
Verdict inspect(sqlite3* db, std::string& reason);
// The table can have the right columns and still refuse what the game writes; see the cpp.
bool refusesItsOwnValues(sqlite3* db, std::string& reason);
// The whole content; false when the table cannot be read. A row that does not read (no key, no
// value, a kind the game does not know) is left out, and said in `skipped`.
bool readValues(sqlite3* db, std::map<std::string, StoreValue>& values,
                std::vector<std::string>* skipped = nullptr);

// Writes the whole content into a new store at `file` (one file, no write-ahead log beside it);
// false with the reason when it cannot.
bool writeWholeStore(const std::filesystem::path& file,
                     const std::map<std::string, StoreValue>& values, std::string& error);
// Binds a value's kind and value to parameters 2 and 3 of the upsert.
void bindValue(sqlite3_stmt* upsert, const StoreValue& value);

bool execOn(sqlite3* db, const char* sql, std::string& error);
std::optional<std::string> oneRow(sqlite3* db, const char* sql);
// The first column of every row; false when the statement fails.
bool allRows(sqlite3* db, const char* sql, std::vector<std::string>& rows);
std::string text(sqlite3_stmt* stmt, int column);

}  // namespace gloam::engine::sqlite_store
