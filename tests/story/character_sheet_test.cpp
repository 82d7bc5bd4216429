/*
 * Checks the rules behind the story's links: statistic changes, items, codewords, bullets, dice
 * and damage. Two copies of the character are in play, the preferences store and the mirror, which
 * is the sheet's own fields filled by start(). Some rules read the store and others the mirror, so
 * many tests give the two different values to prove which one counts. Numbers arrive as text and
 * pass through parseNumber, which throws RuleFailure on bad input. Dice and damage are kept in the
 * store as records per section, and the first readable one for a section is used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"
#include "test_support.hpp"

namespace gloam::character {
namespace {

using CS = CharacterSheet;
using PS = PersistentStorage;
using PSW = PersistentStorageWrapper;

// The rules against the real SQLite store, on a sheet of the fixture's (its mirror zeroed).
class RulesTest : public test::GameTest {
  protected:
    // A ":memory:" database starts empty and is private to its connection, so no test sees what
    // another stored. It is installed after the base set-up, so it is the store the test then
    // works on.
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
    }
    // Tests that need the mirror set these fields by hand or call start(); until then the sheet
    // does not follow the store.
    CharacterSheet sheet;
    // Writes the list directly, so a test can hold duplicates or a bullets entry without the side
    // effects of AddItem. An empty list is left to ResetItems() instead of being stored as an
    // empty text.
    static void holdItems(const std::string& list) {
        PSW::ResetItems();
        if (!list.empty()) engine::Preferences::store().setString(PSW::kItems, list);
    }
};

// Space, tab, carriage return and newline are accepted around the number, but vertical tab and
// form feed are not. One sign may stand directly before the digits, so "- 2" and "+-5" fail.
// Values have to fit 32 bits: 2147483647 is accepted and 2147483648 is not. The smallest value is
// written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
TEST(ParseNumber, AcceptsSignedDecimalsWithBlanksAndRejectsTheRest) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {" -2 ", -2},
        {"+3", 3},
        {"\t7\t", 7},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2x", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"- 2", std::nullopt},
        {"1 2", std::nullopt},
        {"0x1A", std::nullopt},
        {"1.5", std::nullopt},
        {"++1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"\n3", 3},
        {"\n    -2\n  ", -2},
        {"\r\n5\r\n", 5},
        {"\v3", std::nullopt},
        {"\f3", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        if (c.value) {
            EXPECT_EQ(parseNumber(c.text, "value"), *c.value);
        } else {
            // Caught by hand and not with EXPECT_THROW, because the message is checked too: it has
            // to name the argument and quote the rejected text, or an author could not find the
            // faulty link.
            try {
                parseNumber(c.text, "hardness");
                ADD_FAILURE() << "accepted";
            } catch (const RuleFailure& failure) {
                const std::string message = failure.what();
                EXPECT_NE(message.find("hardness"), std::string::npos) << message;
                EXPECT_NE(message.find(std::string("\"") + c.text + "\""), std::string::npos)
                    << message;
            }
        }
    }
}

// The seven stored values all differ, so a field loaded from the wrong key is noticed.
TEST_F(RulesTest, StartLoadsTheMirrorFromTheStore) {
    PSW::setStrength(7);
    PSW::setAgility(8);
    PSW::setWill(9);
    PSW::setMaxHP(14);
    PSW::setHP(11);
    PSW::setMaxPsych(13);
    PSW::setPsych(12);
    BaseCharacterSheet& base = sheet;
    base.start();
    EXPECT_EQ(sheet.strength, 7);
    EXPECT_EQ(sheet.agility, 8);
    EXPECT_EQ(sheet.will, 9);
    EXPECT_EQ(sheet.HP, 11);
    EXPECT_EQ(sheet.maxHP, 14);
    EXPECT_EQ(sheet.psych, 12);
    EXPECT_EQ(sheet.maxPsych, 13);
    // The store goes from 7 to 12 while the mirror stays at 7, so code that needs the new value
    // from the mirror has to run start() again.
    sheet.ChangeStats("Strength", "5");
    EXPECT_EQ(sheet.strength, 7) << "the rules write the store only; the mirror waits for a start";
    EXPECT_EQ(PSW::getStrength(), 12);
}

// "greater" means at least the value and "less" means strictly below it, so for these two words
// exactly one holds: with HP 5, a value of 5 is "greater" and 6 is "less". Any other word, or
// another case of the same word, gives false. An unknown statistic reads as 0, which is why Luck
// passes "0 greater" and hp passes "1 less".
TEST_F(RulesTest, CheckStatsComparesTheStoredValue) {
    PSW::setHP(5);
    PSW::setStrength(2);
    sheet.strength = 10;  // the mirror is not consulted
    const struct {
        const char* stats;
        const char* value;
        const char* word;
        bool expected;
    } cases[] = {
        {"HP", "5", "greater", true},    {"HP", "5", "less", false},
        {"HP", "6", "less", true},       {"HP", "6", "greater", false},
        {"HP", "5", "Greater", false},   {"HP", "5", "", false},
        {"HP", "4", "more", false},      {"HP", " +5 ", "greater", true},
        {"Strength", "5", "less", true}, {"Strength", "3", "greater", false},
        {"Luck", "0", "greater", true},  {"Luck", "1", "greater", false},
        {"hp", "1", "less", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stats) + " " + c.value + " " + c.word);
        EXPECT_EQ(sheet.CheckStats(c.stats, c.value, c.word), c.expected);
    }
    EXPECT_THROW(sheet.CheckStats("HP", "five", "greater"), RuleFailure);
}

// HP and Psych stop at 0 and at their maximum: 4 - 9 gives 0, and 4 + 3 with a maximum of 6 gives
// 6. A maximum of 0 means no cap, so the same +3 then gives 7. Strength, Agility and Will have no
// floor, so 4 - 9 is stored as -5.
TEST_F(RulesTest, ChangeStatsFloorsAndCapsHpAndPsych) {
    const struct {
        const char* stats;
        std::int32_t before;
        std::int32_t max;
        const char* delta;
        std::int32_t after;
    } cases[] = {
        {"HP", 4, 0, "-9", 0},        {"HP", 4, 6, "+3", 6},    {"HP", 4, 0, "+3", 7},
        {"HP", 4, 10, "-4", 0},       {"HP", 4, 10, "-3", 1},   {"Psych", 2, 0, "-5", 0},
        {"Psych", 5, 8, "10", 8},     {"Psych", 5, 8, "0", 5},  {"Strength", 4, 0, "-9", -5},
        {"Agility", 1, 0, " +2 ", 3}, {"Will", 0, 0, "-1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stats) + " " + std::to_string(c.before) + " max " +
                     std::to_string(c.max) + " by " + c.delta);
        // Wipes the maximum left by the row before, which could otherwise cap this one.
        engine::Preferences::store().deleteAll();
        const std::string stats = c.stats;
        if (stats == "HP") {
            PSW::setMaxHP(c.max);
            PSW::setHP(c.before);
        } else if (stats == "Psych") {
            PSW::setMaxPsych(c.max);
            PSW::setPsych(c.before);
        } else {
            // The statistic's name is also its key in the store, which lets the result be read
            // back the same way for all five.
            engine::Preferences::store().setInt(c.stats, c.before);
        }
        sheet.ChangeStats(c.stats, c.delta);
        EXPECT_EQ(engine::Preferences::store().getInt(c.stats), c.after);
    }
}

// The number is parsed even when the statistic is unknown, so a typing error in it throws either
// way. The last check shows that a failed call leaves HP as it was.
TEST_F(RulesTest, ChangeStatsOfAnUnknownStatisticChangesNothingButStillParses) {
    PSW::setHP(4);
    sheet.ChangeStats("Luck", "3");
    sheet.ChangeStats("hp", "3");
    EXPECT_EQ(PSW::getHP(), 4);
    EXPECT_FALSE(engine::Preferences::store().hasKey("Luck"));
    EXPECT_THROW(sheet.ChangeStats("Luck", "3x"), RuleFailure);
    EXPECT_THROW(sheet.ChangeStats("HP", ""), RuleFailure);
    EXPECT_EQ(PSW::getHP(), 4);
}

// A created hero is dead when either HP or Psych is 0 or lower. Before creation both may well be 0
// without meaning death, as in the first row.
TEST_F(RulesTest, HeroIsDeadOnlyOnceCreated) {
    const struct {
        bool created;
        std::int32_t hp;
        std::int32_t psych;
        bool dead;
    } cases[] = {
        {false, 0, 0, false}, {true, 0, 5, true},  {true, 5, 0, true},
        {true, 1, 1, false},  {true, -3, 4, true}, {false, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.created << " HP " << c.hp << " Psych " << c.psych);
        PSW::setCharacterCreated(c.created);
        PSW::setHP(c.hp);
        PSW::setPsych(c.psych);
        sheet.HP = sheet.psych = 9;  // the mirror is not consulted
        EXPECT_EQ(sheet.isHeroDead(), c.dead);
    }
}

// Reads the mirror, so the 99 in the store has no effect. HP and Psych give 0 although the mirror
// holds 6 and 7, and so does any name it does not know, including will in lower case.
TEST_F(RulesTest, GetCharStatsByNameKnowsOnlyTheMirroredThree) {
    sheet.strength = 3;
    sheet.agility = 4;
    sheet.will = 5;
    sheet.HP = 6;
    sheet.psych = 7;
    PSW::setStrength(99);
    const struct {
        const char* name;
        std::int32_t value;
    } cases[] = {{"Strength", 3}, {"Agility", 4}, {"Will", 5}, {"HP", 0},
                 {"Psych", 0},    {"will", 0},    {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sheet.GetCharStatsByName(c.name), c.value) << c.name;
}

// Flag 1 asks that the name is held and flag 0 that it is not; with the name held, another number
// such as 2 gives false. Names are matched as whole entries and by case, so kni and Knife do not
// match knife. The same table runs through items and codewords because both follow one rule.
TEST_F(RulesTest, CheckItemAndCheckCodeWordWithTheMustHaveFlag) {
    const struct {
        const char* list;
        const char* name;
        const char* flag;
        bool expected;
    } cases[] = {
        {"", "knife", "0", true},
        {"", "knife", "1", false},
        {"gun,knife", "knife", "1", true},
        {"gun,knife", "knife", "0", false},
        {"gun,knife", "knife", "2", false},
        {"gun,knife", "gun", "1", true},
        {"gun,knife", "Knife", "1", false},
        {"gun,knife", "kni", "1", false},
        {"gun,knife", "knife", " 1 ", true},
        {"gun,knife", "", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.name + " / " + c.flag);
        holdItems(c.list);
        EXPECT_EQ(sheet.CheckItem(c.name, c.flag), c.expected);
        engine::Preferences::store().deleteKey(PS::kCodeWords);
        // For an empty list the key stays deleted, so the codeword test also covers a store that
        // has none yet.
        if (*c.list) engine::Preferences::store().setString(PS::kCodeWords, c.list);
        EXPECT_EQ(sheet.CheckCodeWord(c.name, c.flag), c.expected);
    }
    EXPECT_THROW(sheet.CheckItem("knife", "yes"), RuleFailure);
    EXPECT_THROW(sheet.CheckCodeWord("knife", ""), RuleFailure);
}

// Unlike items, a codeword gained twice is stored twice. Code that shows or counts them has to
// drop the repeats itself.
TEST_F(RulesTest, CodewordsAreAppendedWithoutADuplicateTest) {
    sheet.AddCodeWord("chandelier");
    sheet.AddCodeWord("chandelier");
    sheet.AddCodeWord("tide");
    EXPECT_EQ(PS::GetCodeWords(), "chandelier,chandelier,tide");
    EXPECT_TRUE(sheet.CheckCodeWord("tide", "1"));
}

// Each pick-up of bullets raises the count until it stands at three, while the list keeps a single
// entry for them. The fourth pick-up changes neither.
TEST_F(RulesTest, PickingUpBulletsAddsABulletUpToTheLimitAndOneEntry) {
    const std::int32_t expected[] = {1, 2, 3, 3};
    for (const std::int32_t bullets : expected) {
        sheet.AddItem("bullets");
        EXPECT_EQ(sheet.getBullets(), bullets);
    }
    EXPECT_EQ(PSW::GetItems(), "bullets");
    sheet.AddItem("knife");
    sheet.AddItem("knife");
    EXPECT_EQ(PSW::GetItems(), "bullets,knife") << "an item is never listed twice";
}

// Five additions stop at 3, one shot leaves 2, and four removals stop at 0, where a further shot
// changes nothing. The argument of Shoot has no influence on the count.
TEST_F(RulesTest, BulletsStayBetweenZeroAndThree) {
    for (int i = 0; i < 5; ++i)
        sheet.AddBullet();
    EXPECT_EQ(sheet.getBullets(), 3);
    sheet.Shoot("anything");
    EXPECT_EQ(sheet.getBullets(), 2);
    for (int i = 0; i < 4; ++i)
        sheet.RemoveBullet();
    EXPECT_EQ(sheet.getBullets(), 0);
    sheet.Shoot("");
    EXPECT_EQ(sheet.getBullets(), 0);
    PSW::setBullets(7);  // only a damaged store holds more; the rules do not add to it
    sheet.AddBullet();
    EXPECT_EQ(sheet.getBullets(), 7);
}

// The list is emptied and the entries that stay are added again, so a bullets entry that stays
// brings one more bullet: 2 becomes 3, even when the name to remove was not in the list. At 3 the
// limit holds. Removing bullets itself skips that addition and leaves the count at 2, not 0.
// Rebuilding also merges duplicates, so gun,gun,lighter becomes gun,lighter, and each copy of the
// removed name goes.
TEST_F(RulesTest, RemoveItemRebuildsTheListThroughAddItem) {
    const struct {
        const char* before;
        std::int32_t bulletsBefore;
        const char* removed;
        const char* after;
        std::int32_t bulletsAfter;
    } cases[] = {
        {"gun,bullets,knife", 2, "knife", "gun,bullets", 3},
        {"gun,bullets,knife", 2, "journal", "gun,bullets,knife", 3},
        {"gun,bullets,knife", 3, "journal", "gun,bullets,knife", 3},
        {"gun,bullets,knife", 2, "bullets", "gun,knife", 2},
        {"knife,gun,knife", 0, "knife", "gun", 0},
        {"gun,gun,lighter", 0, "knife", "gun,lighter", 0},
        {"knife", 1, "knife", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " without " + c.removed);
        holdItems(c.before);
        PSW::setBullets(c.bulletsBefore);
        sheet.RemoveItem(c.removed);
        EXPECT_EQ(PSW::GetItems(), c.after);
        EXPECT_EQ(sheet.getBullets(), c.bulletsAfter);
    }
}

// The names come straight from the stored list, known or not, and asking for them does not fill
// sheet.items; getPlayerItems() does. The catalogue is initialised first so that there is
// something to look the names up in.
TEST_F(RulesTest, PlayerItemsComeFromTheCatalogue) {
    sheet.catalogue.InitItems();
    holdItems("knife,amulet,gun");
    EXPECT_EQ(sheet.getPlayerItemNames(), (std::vector<std::string>{"knife", "amulet", "gun"}));
    EXPECT_FALSE(sheet.items.has_value());
    // The result keeps the order and length of the stored list, so callers have to test an entry
    // for null before using it.
    const auto list = sheet.getPlayerItems();
    ASSERT_EQ(list.size(), 3u);
    ASSERT_TRUE(list[0] && list[2]);
    EXPECT_EQ(list[0]->name(), "knife");
    EXPECT_EQ(list[1], nullptr) << "a name without catalogue item has an empty entry";
    EXPECT_EQ(list[2]->name(), "gun");
    ASSERT_TRUE(sheet.items.has_value());
    EXPECT_EQ(sheet.items->size(), 3u);
    holdItems("");
    EXPECT_TRUE(sheet.getPlayerItemNames().empty());
    EXPECT_TRUE(sheet.getPlayerItems().empty());
}

// Despite its name, the check is true when the gun is held and there are at least as many bullets
// as asked for. Without the gun it is false even for a quantity of 0; with the gun, 0 bullets
// satisfy 0.
TEST_F(RulesTest, CheckGunEmptyNeedsTheGunAndEnoughBullets) {
    const struct {
        const char* items;
        std::int32_t bullets;
        const char* qty;
        bool expected;
    } cases[] = {
        {"gun", 2, "2", true},  {"gun", 1, "2", false}, {"knife", 3, "2", false},
        {"", 3, "0", false},    {"gun", 0, "0", true},  {"bullets,gun", 3, "1", true},
        {"Gun", 3, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " " << c.bullets << " >= " << c.qty);
        holdItems(c.items);
        PSW::setBullets(c.bullets);
        EXPECT_EQ(sheet.CheckGunEmpty(c.qty), c.expected);
    }
    // The gun is held here, so the unreadable quantity is the one thing wrong with the call.
    holdItems("gun");
    EXPECT_THROW(sheet.CheckGunEmpty("two"), RuleFailure);
}

// The gun counts as loaded when it is held with at least one bullet, and the flag then picks the
// rule. With gun,knife and flag 0, two bullets give false because the knife is held, yet no
// bullets give true. With flag 2 a missing knife passes the first item's test, so the loaded gun
// makes it true.
TEST_F(RulesTest, CheckTwoItemsWithTheGun) {
    const struct {
        const char* items;
        std::int32_t bullets;
        const char* flag;
        bool expected;
    } cases[] = {
        // flag 1: the loaded gun alone decides
        {"gun", 1, "1", true},
        {"gun,knife", 1, "1", true},
        {"gun,knife", 0, "1", false},
        {"knife", 3, "1", false},
        // flag 0 without a loaded gun
        {"gun,knife", 0, "0", true},
        {"knife", 2, "0", true},
        // flag 0 with a loaded gun: true when the first item is not held
        {"gun", 2, "0", true},
        {"gun,knife", 2, "0", false},
        // any other number: the first item's test and a loaded gun
        {"gun", 2, "2", true},
        {"gun,knife", 2, "2", false},
        {"gun", 0, "2", false},
        {"", 0, "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.items << ", " << c.bullets << " bullets, flag " << c.flag);
        holdItems(c.items);
        PSW::setBullets(c.bullets);
        EXPECT_EQ(sheet.CheckTwoItems("knife", "gun", c.flag), c.expected);
    }
}

// Without the gun bullets play no part, and the flag is applied to both items: flag 1 needs both
// held, flag 0 needs neither. Holding one of them fails either way.
TEST_F(RulesTest, CheckTwoItemsWithoutTheGunNeedsBoth) {
    const struct {
        const char* items;
        const char* flag;
        bool expected;
    } cases[] = {
        {"knife,lighter", "1", true}, {"knife", "1", false},
        {"lighter", "1", false},      {"", "0", true},
        {"knife", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.items) + " flag " + c.flag);
        holdItems(c.items);
        EXPECT_EQ(sheet.CheckTwoItems("knife", "lighter", c.flag), c.expected);
    }
    EXPECT_THROW(sheet.CheckTwoItems("knife", "gun", "x"), RuleFailure);
}

// Agility 1 or 2 costs three bullets, 3 costs two, and the other values tried with bullets in
// hand, -1, 0 and 5, cost one. The count stops at 0, so agility 3 with one bullet leaves none.
TEST_F(RulesTest, WasteBulletsByTheMirrorsAgility) {
    const struct {
        std::int32_t agility;
        std::int32_t before;
        std::int32_t after;
    } cases[] = {{2, 2, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 1}, {3, 1, 0},
                 {5, 2, 1}, {0, 3, 2}, {4, 0, 0}, {-1, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "agility " << c.agility << ", " << c.before);
        sheet.agility = c.agility;
        PSW::setAgility(3);  // the store's agility is not consulted
        PSW::setBullets(c.before);
        sheet.WasteBullets("Agility");
        EXPECT_EQ(sheet.getBullets(), c.after);
    }
}

// Section 170 is stored ahead of 17 so that a search by prefix would return the wrong dice. A
// second roll for 17 does not displace the first: 4 and 6 stay, with a sum of 10. Section names
// are compared exactly, so "17 " with a blank finds nothing.
TEST_F(RulesTest, SavedDiceAreReadFromTheFirstRecordOfTheSection) {
    EXPECT_FALSE(sheet.GetSavedDiceResult("17").has_value());
    EXPECT_FALSE(sheet.IsRolled("17"));
    PSW::SetDiceResult("170", {6, 6});
    PSW::SetDiceResult("17", {4, 6});
    PSW::SetDiceResult("44", {5});
    PSW::SetDiceResult("17", {1, 1});
    const struct {
        const char* section;
        std::optional<std::vector<std::int32_t>> faces;
        std::int32_t sum;
    } cases[] = {
        {"17", std::vector<std::int32_t>{4, 6}, 10},
        {"170", std::vector<std::int32_t>{6, 6}, 12},
        {"44", std::vector<std::int32_t>{5}, 5},
        {"1", std::nullopt, 0},
        {"17 ", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(sheet.GetSavedDiceResult(c.section), c.faces);
        EXPECT_EQ(sheet.GetSavedDiceSum(c.section), c.sum);
        EXPECT_EQ(sheet.IsRolled(c.section), c.faces.has_value());
    }
}

// Records are separated by # and hold the section followed by its faces. A face that is no number,
// is empty or does not fit 32 bits spoils its record, and the reader goes on to the next one of
// that section: 8,x,2#8,6,6 reads as 6 and 6. A new roll drops the spoiled record and is appended
// at the end, which moves section 8 behind 44 in the second row.
TEST_F(RulesTest, ADamagedDiceRecordCountsAsNotRolledAndTheNextRollReplacesIt) {
    const struct {
        const char* stored;
        std::optional<std::vector<std::int32_t>> before;  // the faces read for section 8
        std::vector<std::int32_t> roll;                   // stored only when not rolled
        const char* after;
    } cases[] = {
        {"8,x,2", std::nullopt, {3, 4}, "8,3,4"},
        {"17,4,6#8,,2#44,3", std::nullopt, {1, 5}, "17,4,6#44,3#8,1,5"},
        {"8,x,2#8,6,6", std::vector<std::int32_t>{6, 6}, {}, "8,x,2#8,6,6"},
        {"8,2,2#8,x", std::vector<std::int32_t>{2, 2}, {}, "8,2,2#8,x"},
        {"8,9999999999", std::nullopt, {6}, "8,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Preferences::store().setString(PSW::kDiceResult, c.stored);
        EXPECT_EQ(sheet.GetSavedDiceResult("8"), c.before);
        EXPECT_EQ(sheet.IsRolled("8"), c.before.has_value());
        // Rows with a readable roll write nothing, so their text has to come out unchanged.
        if (!c.before) {
            EXPECT_EQ(sheet.GetSavedDiceSum("8"), 0);
            PSW::SetDiceResult("8", c.roll);
            EXPECT_EQ(sheet.GetSavedDiceResult("8"), c.roll);
        }
        EXPECT_EQ(PSW::GetDiceResult(), c.after);
        // The run's own record of a roll does the same as the store's.
        engine::Preferences::store().setString(PSW::kDiceResult, c.stored);
        if (!c.before) sheet.rememberRoll("8", c.roll);
        EXPECT_EQ(PSW::GetDiceResult(), c.after) << "remembered through the sheet's run";
    }
    EXPECT_TRUE(log.contains("the remembered roll of section '8' does not read"));
}

// Mirror and store hold very different strengths, 3 and 50, so a roll that read the store would
// miss its expected total by 47. Section 17 is the active one, whose dice the rolls look up.
class RollTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        sheet.strength = 3;
        PSW::setStrength(50);  // the rolls read the mirror
        PS::setActiveEpisode("17");
    }
};

// The total is the mirrored strength plus the dice, 3 + 4 + 6 = 13. "greater" includes the value
// itself and "less" does not. The range check leaves out both ends, so 12 to 14 holds while 12 to
// 13 and 13 to 14 do not, and swapped limits hold for nothing.
TEST_F(RollTest, RollChecksAfterTheRoll) {
    PSW::SetDiceResult("17", {4, 6});
    EXPECT_EQ(sheet.RollAbility("Strength"), 13);
    EXPECT_EQ(sheet.RollAbility("HP"), 10) << "HP is not a mirrored statistic";
    const struct {
        const char* operation;
        const char* a;
        const char* b;
        bool expected;
    } cases[] = {
        {"check", "13", "greater", true}, {"check", "13", "less", false},
        {"check", "14", "less", true},    {"check", "14", "greater", false},
        {"check", "13", "Less", false},   {"between", "12", "13", false},
        {"between", "12", "14", true},    {"between", "13", "14", false},
        {"between", "14", "12", false},   {"between", "-5", "+100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.a + " " + c.b);
        const bool got = std::string(c.operation) == "check"
                             ? sheet.RollAbilityCheck("Strength", c.a, c.b)
                             : sheet.RollAbilityCheckBetween("Strength", c.a, c.b);
        EXPECT_EQ(got, c.expected);
    }
}

// Until the active section has a roll, both directions give false, so neither the success nor the
// failure link opens early. The limits are so wide that the bare strength of 3 would pass the
// ability checks if they went by the number alone.
TEST_F(RollTest, RollChecksBeforeTheRollHoldForNeitherLink) {
    PSW::SetDiceResult("18", {6, 6});  // another section's roll does not count
    EXPECT_EQ(sheet.RollAbility("Strength"), 3) << "the statistic alone before a roll";
    EXPECT_FALSE(sheet.RollAbilityCheck("Strength", "0", "greater"));
    EXPECT_FALSE(sheet.RollAbilityCheck("Strength", "100", "less"));
    EXPECT_FALSE(sheet.RollAbilityCheckBetween("Strength", "-100", "100"));
    EXPECT_FALSE(sheet.SaveThrowCheck("Strength", "0", "greater"));
    EXPECT_FALSE(sheet.SaveThrowCheck("Strength", "0", "less"));
}

// The ability checks take a dice sum of 0 as no roll yet, while the save goes by whether a record
// exists. The save then compares 0 + 1 with strength 3 and finds it less.
TEST_F(RollTest, ARollThatSumsToZeroCountsForSavesButNotForAbilityChecks) {
    PSW::SetDiceResult("17", {0, 0});
    EXPECT_TRUE(sheet.IsRolled("17"));
    EXPECT_FALSE(sheet.RollAbilityCheck("Strength", "-10", "greater"));
    EXPECT_FALSE(sheet.RollAbilityCheckBetween("Strength", "-10", "10"));
    EXPECT_TRUE(sheet.SaveThrowCheck("Strength", "1", "less"));
}

// The bonus is 2 and needs both the codeword and the section text exactly 96: 3 + 10 + 2 = 15. The
// spelling 096 gets 13, as the section is compared as text and not as a number.
TEST_F(RollTest, SectionNinetySixGivesTheChandelierBonus) {
    const struct {
        const char* section;
        bool codeword;
        std::int32_t roll;
    } cases[] = {{"96", true, 15}, {"96", false, 13}, {"17", true, 13}, {"096", true, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " codeword " << c.codeword);
        // Clears the codeword and dice of the row before. The section is set again after the wipe,
        // and the strength of 3 survives because it is held in the sheet.
        engine::Preferences::store().deleteAll();
        PS::setActiveEpisode(c.section);
        PSW::SetDiceResult(c.section, {4, 6});
        if (c.codeword) sheet.AddCodeWord("chandelier");
        EXPECT_EQ(sheet.RollAbility("Strength"), c.roll);
        EXPECT_EQ(sheet.RollAbilityCheck("Strength", "15", "greater"), c.roll >= 15);
    }
}

// The throw is the dice plus the modifier, 5 + 2 = 7, and the statistic's name does not enter it,
// so an unknown one is harmless there. The check compares that total with the mirrored value.
TEST_F(RollTest, SaveThrowComparesWithTheMirroredStatistic) {
    PS::setActiveEpisode("44");
    PSW::SetDiceResult("44", {5});
    EXPECT_EQ(sheet.SaveThrow("ignored", "2"), 7);
    EXPECT_EQ(sheet.SaveThrow("Will", "-5"), 0);
    // A tie goes to "less" here, unlike in the ability checks: a total of 7 against will 7 is
    // "less", and "greater" needs a will of 6 or lower.
    const struct {
        std::int32_t will;
        const char* word;
        bool expected;
    } cases[] = {{6, "greater", true}, {6, "less", false}, {7, "greater", false},
                 {7, "less", true},    {8, "less", true},  {6, "other", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "will " << c.will << " " << c.word);
        sheet.will = c.will;
        PSW::setWill(0);
        EXPECT_EQ(sheet.SaveThrowCheck("Will", "2", c.word), c.expected);
    }
    EXPECT_THROW(sheet.SaveThrow("Will", "2+"), RuleFailure);
    EXPECT_THROW(sheet.SaveThrowCheck("Will", "", "less"), RuleFailure);
}

// Section 80 is stored before 8 to catch a match by prefix. For section 8 the first record counts,
// so the answer is 4, neither the later 2 nor the sum 6. A section without a record gives 0.
TEST_F(RulesTest, DamageBySectionReadsTheFirstRecord) {
    EXPECT_EQ(sheet.GetDamageBySection("8"), 0);
    PSW::SetDamageTaken("80", 9);
    PSW::SetDamageTaken("8", 4);
    PSW::SetDamageTaken("8", 2);
    const struct {
        const char* section;
        std::int32_t damage;
    } cases[] = {{"8", 4}, {"80", 9}, {"9", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sheet.GetDamageBySection(c.section), c.damage) << c.section;
}

// Each kind's damage, drawn through the seeded generator.
TEST_F(RulesTest, RandomDamageByKind) {
    // The strength kind subtracts the mirrored strength from a draw of 2 to 12 and deals at least
    // 1: with 5 the most is 12 - 5 = 7, with 20 it is the floor of 1, and with -3 the range shifts
    // to 5 to 15. The will kind deals 3 when the draw is no higher than the will, otherwise 6, so
    // will 6 or 0 fixes the result. Kinds are matched by case, and an unknown one deals 0.
    const struct {
        const char* kind;
        std::int32_t strength;
        std::int32_t will;
        std::int32_t low;
        std::int32_t high;
        float drawLow;  // the range of the uniform draw, 0 when there is none
        float drawHigh;
    } cases[] = {
        {"2d6", 0, 0, 2, 12, 2, 12},
        {"1d4", 0, 0, 1, 4, 1, 4},
        {"1d5", 0, 0, 1, 5, 1, 5},
        {"1d6", 0, 0, 1, 6, 1, 6},
        // a draw just above the strength still deals the floor of one point, never 0
        {"2d6Strength", 5, 0, 1, 7, 0, 0},
        {"2d6Strength", 20, 0, 1, 1, 0, 0},
        {"2d6Strength", -3, 0, 5, 15, 0, 0},
        {"1d6Will", 0, 6, 3, 3, 0, 0},
        {"1d6Will", 0, 0, 6, 6, 0, 0},
        {"3d6", 0, 0, 0, 0, 0, 0},
        {"2D6", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        sheet.strength = c.strength;
        sheet.will = c.will;
        // Both start far outside any possible damage, so the first draw replaces them.
        std::int32_t seenLow = 1000;
        std::int32_t seenHigh = -1000;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            // Without the wipe, the lookup by section would keep returning the damage of the first
            // seed. It also leaves no maximum HP, so the 100 set below is not capped and is far
            // too high for the floor at 0 to hide a wrong amount.
            engine::Preferences::store().deleteAll();
            PS::setActiveEpisode("12");
            PSW::setHP(100);
            std::optional<std::int32_t> truncatedDraw;
            // Makes the same draw beforehand to know the exact result. Even 2d6 is one uniform
            // real from 2 to 12 cut to a whole number, not the sum of two dice: a draw of 7.9
            // deals 7.
            if (c.drawHigh > 0) {
                engine::Random::seed(seed);
                truncatedDraw = static_cast<std::int32_t>(
                    std::trunc(engine::Random::rangeReal(c.drawLow, c.drawHigh)));
            }
            // Seeding again replays the same draw for the rule. This works only while the rule
            // makes that draw before any other from the generator; an extra one ahead of it would
            // break the comparison.
            engine::Random::seed(seed);
            sheet.ChangeStatsAtRandom("HP", c.kind);
            const std::int32_t damage = sheet.GetDamageBySection("12");
            // Compares the whole stored text, which shows that one call writes exactly one record,
            // for a damage of 0 as well.
            ASSERT_EQ(PSW::GetDamageTaken(), "12," + std::to_string(damage));
            ASSERT_EQ(PSW::getHP(), 100 - damage);
            ASSERT_GE(damage, c.low);
            ASSERT_LE(damage, c.high);
            if (truncatedDraw) {
                ASSERT_EQ(damage, *truncatedDraw) << "seed " << seed;
            }
            seenLow = std::min(seenLow, damage);
            seenHigh = std::max(seenHigh, damage);
        }
        // Narrow ranges are left out, as a fixed result has no spread to test. The margin of one
        // point allows for the top value, which a truncated draw reaches only at the very end of
        // its range.
        if (c.high - c.low >= 3) {
            EXPECT_LT(seenLow, c.low + 2) << "the draws reach the bottom of the range";
            EXPECT_GT(seenHigh, c.high - 2) << "the draws reach the top of the range";
        }
    }
}

// The starting Psych of 10 is more than the highest damage of 6, so the floor at 0 does not get in
// the way of the subtraction.
TEST_F(RulesTest, OneDieAgainstWillDealsThreeOrSix) {
    sheet.will = 4;
    bool seen[2] = {false, false};
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Preferences::store().deleteAll();
        PS::setActiveEpisode("5");
        PSW::setPsych(10);
        engine::Random::seed(seed);
        // The draw is compared with the will before any rounding: 4.3 against will 4 deals 6,
        // although it would deal 3 if it were cut to 4 first.
        const float y = engine::Random::rangeReal(1, 6);
        engine::Random::seed(seed);
        sheet.ChangeStatsAtRandom("Psych", "1d6Will");
        const std::int32_t expected = y <= 4.0f ? 3 : 6;
        ASSERT_EQ(sheet.GetDamageBySection("5"), expected) << "seed " << seed;
        ASSERT_EQ(PSW::getPsych(), 10 - expected);
        // Index 0 marks a damage of 3 and index 1 a damage of 6, so the check after the loop fails
        // if the seeds produced just one outcome.
        seen[expected == 6] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// Three calls in one section leave three records, while the lookup keeps returning the first. The
// stored strength drops from 4 by that first damage alone; the mirror's 9 differs so that a
// subtraction from it would show.
TEST_F(RulesTest, EveryRandomDamageIsRecordedAndTheFirstIsShown) {
    PS::setActiveEpisode("40");
    PSW::setStrength(4);
    sheet.strength = 9;
    engine::Random::seed(7);
    sheet.ChangeStatsAtRandom("Strength", "1d4");
    const std::int32_t first = sheet.GetDamageBySection("40");
    sheet.ChangeStatsAtRandom("Strength", "unknown kind");
    sheet.ChangeStatsAtRandom("Luck", "1d6");
    const std::string records = *PSW::GetDamageTaken();
    EXPECT_EQ(records.substr(0, records.find('#')), "40," + std::to_string(first));
    // The middle record is the 0 of the unknown kind, and the section mark after it proves that
    // the call for Luck was recorded too, although it changed no statistic.
    EXPECT_NE(records.find("#40,0#40,"), std::string::npos) << records;
    EXPECT_EQ(PSW::getStrength(), 4 - first) << "the unknown kind deals 0, Luck changes nothing";
    EXPECT_EQ(sheet.GetDamageBySection("40"), first);
}

}  // namespace
}  // namespace gloam::character
