// The preferences store opened on arbitrary file contents. A sound save is used as it is, with
// every value kept; a file that is moved aside keeps its bytes; a file the store leaves alone (or
// only reads) is not touched; and whatever store opens to write, the writes of a frame are there
// after a reopen.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/sqlite_preferences.hpp"
#include "fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;
using gloam::engine::SqlitePreferences;
using gloam::fuzz::check;

struct Row {
    std::string kind;
    int type = 0;  // SQLite's storage class of the value
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

// The rows of a file that SQLite itself finds sound and whose only object of ours is the
// preferences table as the game makes it; none for anything else. The file is a copy: a read-only
// connection would not check the table's constraints.
std::optional<std::map<std::string, Row>> soundRows(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    auto single = [&](const char* sql) -> std::optional<std::string> {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = t ? t : "";
        }
        sqlite3_finalize(stmt);
        return out;
    };
    std::optional<std::map<std::string, Row>> rows;
    const auto integrity = single("PRAGMA integrity_check");
    const auto schema = single(
        "SELECT group_concat(type || ':' || name || ':' || coalesce(sql, ''), '|') FROM "
        "sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    const std::string wanted = std::string("table:preferences:") + SqlitePreferences::kSchema;
    const auto badKinds =
        single("SELECT count(*) FROM preferences WHERE kind NOT IN ('int', 'float', 'text')");
    if (integrity == "ok" && schema == wanted && badKinds == "0") {
        rows.emplace();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                Row r;
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                r.kind = kind ? kind : "";
                r.type = sqlite3_column_type(stmt, 2);
                r.integer = sqlite3_column_int64(stmt, 2);
                r.real = sqlite3_column_double(stmt, 2);
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                r.text.assign(text ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                if (key) (*rows)[key] = r;
            }
        } else {
            rows.reset();
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The moved-aside copy of the save, if there is one.
std::optional<fs::path> movedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".damaged-") != std::string::npos && !side) return entry.path();
    }
    return std::nullopt;
}

// The values a kind reads back as, for a row whose value is stored as that kind.
void checkKept(SqlitePreferences& store, const std::map<std::string, Row>& rows) {
    for (const auto& [key, row] : rows) {
        if (row.kind == "int" && row.type == SQLITE_INTEGER &&
            row.integer == static_cast<std::int32_t>(row.integer))
            check(store.getInt(key) == static_cast<std::int32_t>(row.integer),
                  "a stored integer is kept");
        if (row.kind == "text" && row.type == SQLITE_TEXT)
            check(store.getString(key) == row.text, "a stored text is kept");
        check(store.hasKey(key), "a stored key is kept");
    }
}

// One frame of writes, then a reopen: the writes are there and the file is not moved aside.
void checkFramePersists(const fs::path& file, const fs::path& folder, std::size_t size) {
    {
        auto store = SqlitePreferences::open(file);
        check(store != nullptr, "a store that opened once opens again");
        store->beginFrame();
        store->setInt("fuzz int", static_cast<std::int32_t>(size));
        store->setString("fuzz text", "size " + std::to_string(size));
        store->setFloat("fuzz float", 0.5f);
        store->deleteKey("Active Episode");
        store->endFrame();
    }
    const auto before = movedAside(folder);
    auto store = SqlitePreferences::open(file);
    check(store != nullptr, "the store reopens after a frame");
    check(movedAside(folder) == before, "the store's own file is never moved aside");
    check(store->getInt("fuzz int") == static_cast<std::int32_t>(size),
          "a frame's integer persists");
    check(store->getString("fuzz text") == "size " + std::to_string(size),
          "a frame's text persists");
    check(store->getFloat("fuzz float") == 0.5f, "a frame's float persists");
    check(!store->hasKey("Active Episode"), "a frame's deletion persists");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gloam::fuzz::quietSetup();
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
        return base / ("gloam-fuzz-store-" + std::to_string(::getpid()));
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "preferences.sqlite3";
    const std::string original(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << original;
    }
    const fs::path copy = folder / "oracle" / "preferences.sqlite3";
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    const auto rows = soundRows(copy);
    fs::remove_all(copy.parent_path());
    const bool opened = [&] {
        auto store = SqlitePreferences::open(file);
        const auto aside = movedAside(folder);
        if (rows) {
            check(store != nullptr, "a sound save opens");
            check(!aside, "a sound save is never moved aside");
            checkKept(*store, *rows);
        }
        if (aside) check(bytesOf(*aside) == original, "a file moved aside keeps its bytes");
        // A store that cannot write its file runs in memory and leaves it as it was.
        const bool writes = store && !store->readOnly();
        if (!writes && !aside) check(bytesOf(file) == original, "a file left alone is not touched");
        return writes;
    }();
    if (opened) checkFramePersists(file, folder, size);
    fs::remove_all(folder);
    return 0;
}
