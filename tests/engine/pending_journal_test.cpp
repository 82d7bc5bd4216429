/*
 * Takes a StoreChange through PendingJournal in two stages. The first tests work on text alone:
 * what encode writes must come back equal from decode, and damaged texts must be refused with a
 * reason. The last goes through the disk in a temporary folder, where write, read and remove act
 * on the path that pathFor derives from the save's path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/pending_journal.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

TEST(PendingJournal, AChangeComesBackWholeWhateverItsKeysAndTextsHold) {
    StoreChange change;
    change.clearsAll = true;
    change.keys["Language"] = std::string("Български");
    // Both strings imitate the journal's own syntax, a length with a colon and an end line, so
    // decoding must go by the stated lengths and not search for separators.
    change.keys["with a\nline feed: and 12:colons "] = std::string("end\nend 3\n");
    change.keys[""] = std::string("");
    change.keys["HP"] = std::int32_t{-2147483647 - 1};
    change.keys["ScrollBarPosition"] = 0.1f;
    // Below the smallest normal float, and compared exactly like 0.1f, so the text form may
    // neither round it nor flush it to zero.
    change.keys["tiny"] = 1.0e-40f;
    change.keys["gone"] = std::nullopt;
    std::string reason;
    const auto back = PendingJournal::decode(PendingJournal::encode(change), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_TRUE(back->clearsAll);
    EXPECT_EQ(back->keys, change.keys);
}

TEST(PendingJournal, ATextThatIsNotAWholeJournalIsRefused) {
    StoreChange change;
    change.keys["HP"] = std::int32_t{4};
    change.keys["Items"] = std::string("gun,knife");
    const std::string whole = PendingJournal::encode(change);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another file", "hello\n"},
        {"cut before its end", whole.substr(0, whole.size() - 6)},
        {"cut inside a text", whole.substr(0, whole.find("gun") + 2)},
        {"a line lost", whole.substr(0, whole.find("int")) + whole.substr(whole.find("text"))},
        {"a length that runs past the end",
         "gloamreach pending changes 1\ntext 2:HP 900:x\nend 1\n"},
        {"an integer out of range", "gloamreach pending changes 1\nint 2:HP 99999999999\nend 1\n"},
        {"an unknown line", "gloamreach pending changes 1\nbool 2:HP 1\nend 1\n"},
        {"something after its end", whole + "int 1:x 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(PendingJournal::decode(c.text, reason));
        EXPECT_FALSE(reason.empty());
    }
}

TEST(PendingJournal, AWriteReplacesTheJournalAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    const auto journal = PendingJournal::pathFor(folder.path() / "preferences.sqlite3");
    EXPECT_EQ(journal.filename(), "preferences.sqlite3.pending");
    std::string reason;
    EXPECT_FALSE(PendingJournal::read(journal, reason));
    EXPECT_TRUE(reason.empty()) << "no journal is not an error";
    // The second round writes over an existing journal: reading 2 back shows that the old content
    // was replaced.
    for (const int hp : {1, 2}) {
        StoreChange change;
        change.keys["HP"] = std::int32_t{hp};
        std::string error;
        ASSERT_TRUE(PendingJournal::write(journal, change, error)) << error;
        const auto back = PendingJournal::read(journal, reason);
        ASSERT_TRUE(back) << reason;
        EXPECT_EQ(back->keys.at("HP"), StoreValue(std::int32_t{hp}));
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 1);
    std::string error;
    EXPECT_FALSE(PendingJournal::write(folder.path() / "no such folder" / "x.pending", {}, error));
    EXPECT_FALSE(error.empty());
    PendingJournal::remove(journal);
    EXPECT_FALSE(std::filesystem::exists(journal));
}

}  // namespace
}  // namespace gloam::engine
