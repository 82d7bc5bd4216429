// The save under power cuts, the way SQLite tests itself: a file layer under SQLite records what
// each sync made durable, and at a chosen write the power goes: every write not yet made durable
// is lost and the write under way may be torn. The store then opens the files left on the disk
// and must hold exactly what some completed frame left, never half a frame, and never move the
// save aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/pending_journal.hpp"
#include "engine/sqlite_preferences.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

namespace fs = std::filesystem;

// The disk as a power cut leaves it: per file, the bytes its last sync made durable.
struct Disk {
    std::map<std::string, std::string> files;
};

// A file layer over the system's own that passes everything through and keeps, per file, the
// content as of its last sync. At write number `cutAt` the power goes: the disk left behind is
// the durable content plus a torn part of that write.
class PowerCutVfs {
  public:
    static PowerCutVfs& instance() {
        static PowerCutVfs vfs;
        return vfs;
    }

    // Makes the layer SQLite's default until stop; no cut when cutAt is 0.
    void start(long cutAt, std::size_t tornBytes) {
        cutAt_ = cutAt;
        torn_ = tornBytes;
        writes_ = 0;
        cut_.reset();
        durable_.files.clear();
        forgotten_.clear();
        sqlite3_vfs_register(&vfs_, 1);
    }
    void stop() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    long writes() const { return writes_.load(); }
    // The folder was deleted (and that reached the disk): its files are gone from it, and the
    // files still open in it write to nothing that a restart finds.
    void forget(const std::string& folder) {
        if (cut_) return;
        std::erase_if(durable_.files,
                      [&](const auto& entry) { return entry.first.starts_with(folder); });
        forgotten_ = folder;
        ++generation_;
    }
    // The disk at the cut, or none when the work ended first.
    const std::optional<Disk>& cut() const { return cut_; }

  private:
    struct File {
        sqlite3_file base;  // pMethods: ours
        std::string path;
        long generation = 0;  // the layer's generation when the file was opened
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    // A file opened before its folder was deleted: what it writes reaches no name on the disk.
    bool orphaned(const File& file) const {
        return !forgotten_.empty() && file.generation < generation_ &&
               file.path.starts_with(forgotten_);
    }

    PowerCutVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "gloam-power-cut";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) {
            auto* file = reinterpret_cast<File*>(f);
            const int rc = file->inner()->pMethods ? file->inner()->pMethods->xClose(file->inner())
                                                   : SQLITE_OK;
            file->path.~basic_string();
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xRead(in, p, n, at);
        };
        methods_.xWrite = &write;
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xTruncate(in, size);
        };
        methods_.xSync = &sync;
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xFileSize(in, size);
        };
        methods_.xLock = [](sqlite3_file* f, int level) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xLock(in, level);
        };
        methods_.xUnlock = [](sqlite3_file* f, int level) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xUnlock(in, level);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xCheckReservedLock(in, out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xFileControl(in, op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xSectorSize(in);
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xDeviceCharacteristics(in);
        };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                              void volatile** out) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xShmMap(in, page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xShmLock(in, offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            in->pMethods->xShmBarrier(in);
        };
        methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xShmUnmap(in, remove);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xFetch(in, at, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            auto* in = reinterpret_cast<File*>(f)->inner();
            return in->pMethods->xUnfetch(in, at, p);
        };
    }

    static PowerCutVfs& of(sqlite3_vfs* vfs) { return *static_cast<PowerCutVfs*>(vfs->pAppData); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto& self = of(vfs);
        auto* file = new (f) File{};
        file->base.pMethods = nullptr;
        if (name) file->path = name;
        file->generation = self.generation_;
        const int rc = self.base_->xOpen(self.base_, name, file->inner(), flags, outFlags);
        if (rc != SQLITE_OK) {
            file->path.~basic_string();
            return rc;
        }
        file->base.pMethods = &self.methods_;
        return rc;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto& self = of(vfs);
        if (!self.cut_) self.durable_.files.erase(name);
        return self.base_->xDelete(self.base_, name, syncDir);
    }

    // The file's whole content as it is now.
    static std::string contentOf(sqlite3_file* in) {
        sqlite3_int64 size = 0;
        in->pMethods->xFileSize(in, &size);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0) in->pMethods->xRead(in, bytes.data(), static_cast<int>(size), 0);
        return bytes;
    }

    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        auto* file = reinterpret_cast<File*>(f);
        auto& self = instance();
        if (!self.cut_ && ++self.writes_ == self.cutAt_) {
            Disk disk = self.durable_;
            const std::size_t kept =
                self.orphaned(*file)
                    ? 0
                    : std::min<std::size_t>(self.torn_, static_cast<std::size_t>(n));
            if (kept > 0) {
                std::string& bytes = disk.files[file->path];
                const auto end = static_cast<std::size_t>(at) + kept;
                if (bytes.size() < end) bytes.resize(end, '\0');
                std::memcpy(bytes.data() + at, p, kept);
            }
            self.cut_ = std::move(disk);
        }
        return file->inner()->pMethods->xWrite(file->inner(), p, n, at);
    }

    static int sync(sqlite3_file* f, int flags) {
        auto* file = reinterpret_cast<File*>(f);
        auto& self = instance();
        const int rc = file->inner()->pMethods->xSync(file->inner(), flags);
        if (!self.cut_ && rc == SQLITE_OK && !self.orphaned(*file))
            self.durable_.files[file->path] = contentOf(file->inner());
        return rc;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    long cutAt_ = 0;
    std::size_t torn_ = 0;
    std::atomic<long> writes_ = 0;  // the writer thread makes them
    Disk durable_;
    std::optional<Disk> cut_;
    std::string forgotten_;  // the folder deleted, if any
    long generation_ = 0;
};

using Value = std::variant<std::int32_t, float, std::string>;
using State = std::map<std::string, Value>;

// A game's worth of frames: a character made, sections read, marks set, a reset, more play.
std::vector<std::vector<std::pair<std::string, std::optional<Value>>>> frames() {
    std::vector<std::vector<std::pair<std::string, std::optional<Value>>>> out;
    out.push_back({{"Language", std::string("English")}, {"music", 1}, {"fontSize", 30}});
    out.push_back({{"Strength", 7},
                   {"Agility", 5},
                   {"Will", 6},
                   {"HP", 9},
                   {"MaxHP", 9},
                   {"Psych", 8},
                   {"MaxPsych", 8},
                   {"isCharacterCreated", 1},
                   {"Active Episode", std::string("1")}});
    for (int section = 2; section < 12; ++section) {
        const std::string id = std::to_string(section);
        out.push_back({{"Active Episode", id},
                       {id, 1},
                       {"HP", 9 - section / 3},
                       {"Gallery", std::string(std::size_t(section), 'g')},
                       {"ScrollBarPosition", 1.0f / static_cast<float>(section)},
                       {"DiceResult", id + ",4,6#" + std::string(200, 'x')}});
    }
    out.push_back(
        {{"Items", std::nullopt}, {"3", std::nullopt}, {"Active Scene", std::string("GameBook")}});
    return out;
}

void apply(PreferencesStore& store, State& state,
           const std::vector<std::pair<std::string, std::optional<Value>>>& frame,
           bool waitForTheDisk) {
    store.beginFrame();
    for (const auto& [key, value] : frame) {
        if (!value) {
            store.deleteKey(key);
            state.erase(key);
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&*value)) store.setInt(key, *i);
        if (const auto* f = std::get_if<float>(&*value)) store.setFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&*value)) store.setString(key, *s);
        state[key] = *value;
    }
    store.endFrame();
    if (waitForTheDisk) store.flush();
}

bool holds(PreferencesStore& store, const State& state, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        const auto it = state.find(key);
        if (it == state.end()) {
            if (store.hasKey(key)) return false;
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&it->second); i && store.getInt(key) != *i)
            return false;
        if (const auto* f = std::get_if<float>(&it->second); f && store.getFloat(key) != *f)
            return false;
        if (const auto* s = std::get_if<std::string>(&it->second); s && store.getString(key) != *s)
            return false;
    }
    return true;
}

fs::path scratchBase() {
    // A memory file system keeps the syncs cheap; the layer above models what they make durable.
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

class PowerCutTest : public test::GameTest {
  protected:
    struct Tally {
        int tried = 0;
        int reached = 0;  // the work made that many writes
        int passed = 0;
    };

    // Plays the frames again and again, cutting the power at writes drawn with a fixed seed.
    // With waitForTheDisk each frame is flushed before the next, so every run makes the same
    // writes and a frame is known durable once its flush returned; without it the writer thread
    // may save waiting frames together, and any completed frame may be what a cut leaves.
    // With `deleteAfter`, the save's folder is deleted after that frame, as a player may: the
    // store makes it again at the next commit, and a cut before that finds no save at all.
    Tally cuts(bool waitForTheDisk, int count, std::optional<std::size_t> deleteAfter = {}) {
        const auto work = frames();
        std::vector<std::string> keys;
        for (const auto& frame : work)
            for (const auto& [key, value] : frame)
                keys.push_back(key);
        std::vector<State> states{State{}};
        std::vector<long> durableAfter{0};  // writes after which each frame is on the disk
        long deletedAt = -1;                // writes when the folder was deleted
        const fs::path base = scratchBase() / ("gloam-power-cut-" + std::to_string(::getpid()));
        auto& vfs = PowerCutVfs::instance();
        auto play = [&](long cutAt, std::size_t torn) {
            fs::remove_all(base);
            fs::create_directories(base / "live");
            vfs.start(cutAt, torn);
            {
                auto store = SqlitePreferences::open(base / "live" / "preferences.sqlite3");
                EXPECT_TRUE(store);
                State state;
                const bool first = states.size() == 1;
                for (std::size_t f = 0; f < work.size(); ++f) {
                    apply(*store, state, work[f], waitForTheDisk);
                    if (deleteAfter && f == *deleteAfter) {
                        // Between frames, the writer idle: the layer's model stays exact.
                        store->flush();
                        if (first) deletedAt = vfs.writes();
                        fs::remove_all(base / "live");
                        vfs.forget((base / "live").string());
                    }
                    if (!first) continue;
                    states.push_back(state);
                    durableAfter.push_back(store->pendingFrames() == 0 ? vfs.writes() : -1);
                }
            }
            vfs.stop();
        };
        play(0, 0);
        const long total = vfs.writes();
        EXPECT_GT(total, 10);

        Tally tally;
        std::mt19937 random(waitForTheDisk ? 15 : 16);
        for (int k = 0; k < count; ++k) {
            const long cutAt = std::uniform_int_distribution<long>(1, total)(random);
            const std::size_t torn = std::uniform_int_distribution<std::size_t>(0, 4096)(random);
            SCOPED_TRACE("cut at write " + std::to_string(cutAt) + " of " + std::to_string(total) +
                         ", " + std::to_string(torn) + " bytes of it kept");
            ++tally.tried;
            play(cutAt, torn);
            const auto& disk = vfs.cut();
            if (waitForTheDisk) {
                EXPECT_TRUE(disk) << "the same work makes the same writes";
            }
            if (!disk) continue;
            ++tally.reached;

            const fs::path after = base / "after";
            fs::remove_all(after);
            fs::create_directories(after);
            for (const auto& [path, bytes] : disk->files) {
                if (path.size() >= 4 && path.substr(path.size() - 4) == "-shm") continue;
                std::ofstream(after / fs::path(path).filename(), std::ios::binary) << bytes;
            }
            log.clear();
            auto store = SqlitePreferences::open(after / "preferences.sqlite3");
            EXPECT_TRUE(store);
            if (!store) continue;
            EXPECT_FALSE(store->readOnly());
            bool aside = false;
            for (const auto& entry : fs::directory_iterator(after))
                aside |= entry.path().filename().string().find(".damaged-") != std::string::npos;
            EXPECT_FALSE(aside) << "the save was moved aside";

            // The latest frame known to be on the disk before the cut, or a later one.
            std::size_t earliest = 0;
            if (waitForTheDisk)
                for (std::size_t f = 0; f < durableAfter.size(); ++f)
                    if (durableAfter[f] >= 0 && durableAfter[f] < cutAt) earliest = f;
            // After the folder was deleted, what was saved before is gone with it.
            if (deleteAfter && deletedAt >= 0 && cutAt > deletedAt) earliest = 0;
            std::optional<std::size_t> found;
            for (std::size_t f = earliest; f < states.size() && !found; ++f)
                if (holds(*store, states[f], keys)) found = f;
            EXPECT_TRUE(found) << "the store holds no completed frame from frame " << earliest;
            if (found && !aside) ++tally.passed;
        }
        fs::remove_all(base);
        return tally;
    }
};

TEST_F(PowerCutTest, AfterEveryCutTheStoreHoldsExactlyTheStateOfACompletedFrame) {
    const Tally waiting = cuts(true, 300);
    const Tally ahead = cuts(false, 100);
    RecordProperty("cuts", waiting.tried + ahead.tried);
    RecordProperty("passed", waiting.passed + ahead.passed);
    std::printf("power cuts, each frame saved before the next: %d tried, %d passed\n",
                waiting.tried, waiting.passed);
    std::printf("power cuts, frames ahead of the disk: %d tried, %d reached a write, %d passed\n",
                ahead.tried, ahead.reached, ahead.passed);
}

// The data folder deleted mid-play: the save made again holds the state of a completed frame
// after any cut, or nothing when the cut came before it was made again; never half a frame.
TEST_F(PowerCutTest, AfterTheFolderIsDeletedTheSaveMadeAgainHoldsACompletedFrame) {
    const Tally waiting = cuts(true, 150, 5);
    const Tally ahead = cuts(false, 60, 5);
    std::printf("power cuts around a deleted folder: %d tried, %d passed\n",
                waiting.tried + ahead.tried, waiting.passed + ahead.passed);
}

// The journal of changes a locked save could not take at close is written into a temporary file,
// synced and renamed: a cut while it is written leaves the journal before the write (or none)
// and a torn temporary file, which the next start ignores.
TEST_F(PowerCutTest, ACutWhileTheJournalIsWrittenLeavesTheJournalBeforeIt) {
    StoreChange older;
    older.keys["Active Episode"] = std::string("12");
    older.keys["HP"] = std::int32_t{4};
    StoreChange newer = older;
    newer.keys["Active Episode"] = std::string("13");
    newer.keys["12"] = std::int32_t{1};
    const std::string torn = PendingJournal::encode(newer);
    const struct {
        const char* name;
        bool olderJournal;
        std::size_t tornBytes;
    } cases[] = {
        {"no journal yet, nothing of the new one synced", false, 0},
        {"no journal yet, half of the new one", false, torn.size() / 2},
        {"no journal yet, all but its last line", false, torn.size() - 6},
        {"an older journal, half of the new one", true, torn.size() / 2},
        {"an older journal, all but its last byte", true, torn.size() - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        const fs::path file = place.path() / "preferences.sqlite3";
        {
            auto store = SqlitePreferences::open(file);
            ASSERT_TRUE(store);
            store->setString("Active Episode", "11");
            store->setInt("HP", 5);
        }
        const fs::path journal = PendingJournal::pathFor(file);
        std::string error;
        if (c.olderJournal) {
            ASSERT_TRUE(PendingJournal::write(journal, older, error)) << error;
        }
        std::ofstream(journal.string() + ".tmp", std::ios::binary) << torn.substr(0, c.tornBytes);
        log.clear();
        auto store = SqlitePreferences::open(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getString("Active Episode"), c.olderJournal ? "12" : "11");
        EXPECT_EQ(store->getInt("HP"), c.olderJournal ? 4 : 5);
        EXPECT_FALSE(store->hasKey("12"));
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_FALSE(fs::exists(journal.string() + ".tmp"));
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(fs::exists(journal)) << "applied and saved";
    }
}

}  // namespace
}  // namespace gloam::engine
