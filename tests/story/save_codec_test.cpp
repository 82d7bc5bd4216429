/*
 * Checks SaveCodec, which turns the keys of a preferences store into a PlayState and writes one
 * back. The tests fill a store through the game's own setters, load it, save the state to the same
 * or another store and compare both the states and the raw keys. The list of section ids passed to
 * load and save matters because visited marks are keys named by section id, and the codec is told
 * through it which ids to look for. The gallery sits in the same store but is not part of the
 * state.
 */
#include <gtest/gtest.h>

#include "engine/preferences.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/persistent_storage.hpp"
#include "story/save_codec.hpp"
#include "test_support.hpp"

namespace gloam::story {
namespace {

using PS = character::PersistentStorage;
using PSW = character::PersistentStorageWrapper;

// "Items" is in the list on purpose: it is also a key of the save, so it must not be taken for a
// visited section.
const std::vector<std::string> kSections = {"Awakening", "1", "12", "30", "Items"};

class SaveCodecTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
    }
    engine::PreferencesStore& store() { return engine::Preferences::store(); }

    // A game under way, written by the game's own operations, with one damaged dice record.
    void storeAGame() {
        PSW::setStrength(3);
        PSW::setAgility(2);
        PSW::setWill(4);
        PSW::setMaxHP(18);
        PSW::setHP(11);
        PSW::setMaxPsych(16);
        PSW::setPsych(9);
        PSW::setBullets(2);
        PSW::setCharacterCreated(true);
        PSW::AddItem("knife");
        PSW::AddItem("gun");
        PS::AddCodeWord("chandelier");
        PSW::SetDiceResult("12", {3, 4});
        // Written past the setter, which takes only numbers. The dereference needs the roll stored
        // just before, and the text becomes "12,3,4#30,x".
        store().setString(PSW::kDiceResult, *PSW::GetDiceResult() + "#30,x");
        PSW::SetDamageTaken("12", 5);
        PS::setActiveEpisode("30");
        PS::setLastActiveEpisode("12");
        PS::setEpisodeVisited("1");
        PS::setEpisodeVisited("12");
        PSW::SetGalleryImageSeen("12");
    }
};

TEST_F(SaveCodecTest, EveryPartReadsFromItsKeyAndKind) {
    storeAGame();
    const PlayState state = SaveCodec::load(store(), kSections);
    EXPECT_EQ(state.strength, 3);
    EXPECT_EQ(state.agility, 2);
    EXPECT_EQ(state.will, 4);
    EXPECT_EQ(state.hp, 11);
    EXPECT_EQ(state.maxHP, 18);
    EXPECT_EQ(state.psych, 9);
    EXPECT_EQ(state.maxPsych, 16);
    EXPECT_EQ(state.bullets, 2);
    EXPECT_EQ(state.characterCreated, 1);
    EXPECT_EQ(state.items, (std::vector<std::string>{"knife", "gun"}));
    EXPECT_EQ(state.codeWords, (std::vector<std::string>{"chandelier"}));
    using Records = std::vector<std::vector<std::string>>;
    EXPECT_EQ(state.diceRecords, (Records{{"12", "3", "4"}, {"30", "x"}}))
        << "a damaged record is kept as it stands";
    EXPECT_EQ(state.damageRecords, (Records{{"12", "5"}}));
    EXPECT_EQ(state.activeSection, "30");
    EXPECT_EQ(state.lastSection, "12");
    EXPECT_EQ(state.visited, (std::set<std::string>{"1", "12"}));
}

TEST_F(SaveCodecTest, AFreshSaveIsAnEmptyStateAndAnEmptyStateWritesNothing) {
    const PlayState state = SaveCodec::load(store(), kSections);
    // Absent keys leave their parts without a value instead of filling in 0 or an empty list, and
    // this is why saving the state again creates no keys.
    EXPECT_EQ(state, PlayState{});
    SaveCodec::save(state, store(), kSections);
    for (const auto& key : PS::fixedKeys())
        EXPECT_FALSE(store().hasKey(key)) << key;
    for (const auto& id : kSections)
        EXPECT_FALSE(store().hasKey(id)) << id;
}

// What a save holds is written back exactly: another store given the state reads the same
// values under the same keys, in the same kinds.
TEST_F(SaveCodecTest, AStateWrittenToAnotherStoreReadsTheSame) {
    storeAGame();
    const PlayState state = SaveCodec::load(store(), kSections);
    auto copy = engine::SqlitePreferences::open(":memory:");
    SaveCodec::save(state, *copy, kSections);
    EXPECT_EQ(SaveCodec::load(*copy, kSections), state);
    for (const auto& key : PS::fixedKeys()) {
        if (key == PS::kGallery) continue;  // beside the run, not in it
        // Each key is read both as a number and as text, so a value that was copied in the wrong
        // kind shows up.
        EXPECT_EQ(copy->getInt(key), store().getInt(key)) << key;
        EXPECT_EQ(copy->getString(key), store().getString(key)) << key;
    }
    for (const auto& id : kSections)
        EXPECT_EQ(copy->getInt(id), store().getInt(id)) << id;
    EXPECT_FALSE(copy->hasKey(PS::kGallery));
}

TEST_F(SaveCodecTest, PuttingBackAnEarlierStateUndoesWhatCameAfter) {
    storeAGame();
    const PlayState earlier = SaveCodec::load(store(), kSections);
    PSW::setHP(2);
    PSW::AddItem("lighter");
    PS::AddCodeWord("cellar");
    PSW::SetDamageTaken("30", 3);
    PS::setActiveEpisode("Awakening");
    PS::setEpisodeVisited("30");
    PSW::SetGalleryImageSeen("30");
    // Loaded again to prove that the changes reach the state; otherwise the comparison after the
    // restore would pass without showing anything.
    const PlayState later = SaveCodec::load(store(), kSections);
    EXPECT_NE(later, earlier);

    // Saving has to remove as well as write: the visited mark of 30 is not in the earlier state,
    // so its key must go. The damage list likewise shrinks from "12,5#30,3" to "12,5".
    SaveCodec::save(earlier, store(), kSections);
    EXPECT_EQ(SaveCodec::load(store(), kSections), earlier);
    EXPECT_EQ(PSW::getHP(), 11);
    EXPECT_EQ(PSW::GetItems(), "knife,gun");
    EXPECT_EQ(PS::GetCodeWords(), "chandelier");
    EXPECT_EQ(*PSW::GetDamageTaken(), "12,5");
    EXPECT_EQ(PS::getActiveEpisode(), "30");
    EXPECT_FALSE(PS::IsEpisodeVisited("30"));
    EXPECT_EQ(PS::getGallery(), "12,30") << "the gallery outlives what is put back";
}

TEST_F(SaveCodecTest, ValuesOfAnotherKindAndFixedKeysAreLeftAlone) {
    store().setString(PSW::kStrength, "strong");
    store().setInt(PSW::kItems, 4);
    store().setInt("Items", 4);  // a section id that is also a key of the save
    const PlayState state = SaveCodec::load(store(), kSections);
    EXPECT_FALSE(state.strength) << "a text where a number belongs reads as none";
    EXPECT_FALSE(state.items);
    EXPECT_FALSE(state.visited.contains("Items"));
    SaveCodec::save(state, store(), kSections);
    // The loaded state has no strength, yet the text under that key survives the save. An absent
    // part clears a value of its own kind, as with the visited mark above, but not one of another
    // kind.
    EXPECT_EQ(store().getString(PSW::kStrength), "strong");
    EXPECT_EQ(store().getInt(PSW::kItems), 4);
}

TEST_F(SaveCodecTest, ListsKeepEmptyEntriesAndTheEmptyList) {
    // An empty list that is present has to come back as an empty text, not as a missing key.
    store().setString(PSW::kItems, "");
    store().setString(PS::kCodeWords, "a,,b");
    // Splitting at # gives three records, the middle one empty. Dropping it would join the text
    // again as "12,1#30,2", and the save would no longer match.
    store().setString(PSW::kDamageTaken, "12,1##30,2");
    const PlayState state = SaveCodec::load(store(), kSections);
    auto copy = engine::SqlitePreferences::open(":memory:");
    SaveCodec::save(state, *copy, kSections);
    EXPECT_EQ(copy->getString(PSW::kItems), "");
    EXPECT_EQ(copy->getString(PS::kCodeWords), "a,,b");
    EXPECT_EQ(copy->getString(PSW::kDamageTaken), "12,1##30,2");
}

}  // namespace
}  // namespace gloam::story
