/*
 * Drives the character sheet screen through the engine loop and checks what a reader would see. A
 * test writes statistics, items or codewords into the preferences store, opens the scene with
 * openSheet(), then reads texts, bars and pictures off the controller found on the canvas. The
 * store links the two sides, so it has to be filled before the sheet opens, or the open sheet told
 * to fill itself again. Other tests look at what using the sheet writes back: the last active
 * screen and the menu flag. The bar arithmetic is checked through static functions, without a
 * scene.
 */
#include <gtest/gtest.h>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"
#include "game_fixture.hpp"
#include "screens/book/game_book_controller.hpp"
#include "screens/sheet/char_sheet_controller.hpp"
#include "story/persistent_storage.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"

namespace gloam::dice {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

// The character sheet screen over the shipped assets and a fresh store.
class CharSheetTest : public test::GameScreensTest {
  protected:
    // The language is stored after the base set-up, because the label tests start out expecting
    // English words.
    void SetUp() override {
        test::GameScreensTest::SetUp();
        PersistentStorage::SetLanguage("English");
    }

    // Strength, Agility and Will get three different fixed values, 9, 7 and 11, so a label bound
    // to the wrong statistic shows up. HP and Psych vary by case.
    static void storeCharacter(int hp, int maxHP, int psych, int maxPsych) {
        using W = PersistentStorageWrapper;
        W::setStrength(9);
        W::setAgility(7);
        W::setWill(11);
        W::setMaxHP(maxHP);
        W::setHP(hp);
        W::setMaxPsych(maxPsych);
        W::setPsych(psych);
        W::setCharacterCreated(true);
    }
    // Returns void because the ASSERT macros of gtest need that. The number of steps matters to
    // the fade test, which expects the opacity to have barely risen when this helper ends.
    void openSheet() {
        ASSERT_TRUE(engine.loadScene(shell::screens::kSheet));
        engine.step();
        engine.step();
        ASSERT_NE(controller(), nullptr);
    }
    // Looked up afresh on each call, so after another openSheet() it gives the controller of the
    // newly loaded scene. Null when the canvas or the component is absent.
    CharSheetController* controller() {
        engine::GameObject* canvas = engine.find("Canvas");
        return canvas ? canvas->getComponent<CharSheetController>() : nullptr;
    }
    // A missing label gives a marker text, so the comparison fails with a readable message instead
    // of dereferencing null.
    static std::string barText(const engine::Slider& bar) {
        const engine::Text* label = barLabel(bar);
        return label ? label->text : "<no label>";
    }
    // An empty string stands for a slot without a sprite, which lets the expected pictures be
    // plain strings in a table.
    static std::string picture(const engine::Image& slot) {
        return slot.sprite ? slot.sprite->resourcePath() : "";
    }
};

// The share lost is 100 minus the whole percentage left: 7 of 15 leaves 46, so 54 is lost, and 1
// of 3 leaves 33, so 67. A maximum of 0 gives 100 whatever the value, as there is nothing to
// divide by. The result is not clamped: -2 of 10 is -20 percent left, hence 120.
TEST(CharSheetBars, TheShareLostIsAWholeNumberAndNoMaximumReadsAsEmpty) {
    const struct {
        int value, maximum, lost;
        const char* label;
    } cases[] = {{18, 18, 0, "18/18"}, {9, 18, 50, "9/18"},   {0, 18, 100, "0/18"},
                 {7, 15, 54, "7/15"},  {1, 3, 67, "1/3"},     {0, 0, 100, "0/0"},
                 {5, 0, 100, "5/0"},   {-2, 10, 120, "-2/10"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CharSheetController::lostPercent(c.value, c.maximum), c.lost)
            << c.value << " of " << c.maximum;
        EXPECT_EQ(CharSheetController::valueLabel(c.value, c.maximum), c.label);
    }
}

// Opening the sheet already stores its own name, so another name is written over it first and the
// pause itself has to bring the sheet's name back.
TEST_F(CharSheetTest, SentToTheBackgroundTheSheetKeepsItselfAsTheScreenToResume) {
    openSheet();
    PersistentStorage::setLastActiveScene("GameBook");
    engine.applicationPaused();
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameSheet");
}

// Every row stores a character and opens the scene anew. The bars run by the share lost, so full
// health is 0 and 9 of 18 is 50, while the labels keep the plain value and maximum.
TEST_F(CharSheetTest, TheSheetShowsTheStoredStatisticsAndBars) {
    const struct {
        int hp, maxHP, psych, maxPsych;
        float hpBar, psychBar;
        const char *hpLabel, *psychLabel;
    } cases[] = {{18, 18, 15, 15, 0, 0, "18/18", "15/15"},
                 {9, 18, 0, 15, 50, 100, "9/18", "0/15"},
                 {0, 18, 7, 15, 100, 54, "0/18", "7/15"},
                 {0, 0, 0, 0, 100, 100, "0/0", "0/0"}};
    for (const auto& c : cases) {
        storeCharacter(c.hp, c.maxHP, c.psych, c.maxPsych);
        openSheet();
        auto& sheet = *controller();
        EXPECT_EQ(sheet.strength->text, "9");
        EXPECT_EQ(sheet.agility->text, "7");
        EXPECT_EQ(sheet.will->text, "11");
        EXPECT_FLOAT_EQ(sheet.hpBar->value(), c.hpBar) << c.hpLabel;
        EXPECT_FLOAT_EQ(sheet.psychBar->value(), c.psychBar) << c.psychLabel;
        EXPECT_EQ(barText(*sheet.hpBar), c.hpLabel);
        EXPECT_EQ(barText(*sheet.psychBar), c.psychLabel);
        EXPECT_FALSE(sheet.hpBar->isInteractable()) << "the bars only show";
    }
}

// With nothing stored, values and maxima read as 0. A maximum of 0 counts as everything lost,
// which puts the bar at kBarMax and not at 0.
TEST_F(CharSheetTest, WithoutACharacterTheBarsAreEmptyAndTheSlotsBare) {
    openSheet();
    auto& sheet = *controller();
    EXPECT_EQ(sheet.strength->text, "0");
    EXPECT_FLOAT_EQ(sheet.hpBar->value(), CharSheetController::kBarMax);
    EXPECT_EQ(barText(*sheet.hpBar), "0/0");
    EXPECT_EQ(barText(*sheet.psychBar), "0/0");
    for (const engine::Image* slot : sheet.items) {
        EXPECT_EQ(slot->sprite, nullptr);
        EXPECT_FLOAT_EQ(slot->color.a, 0);
    }
}

// Slots follow the position in the stored list, so the bullet count moves with its entry: for
// knife,bullets it appears at the second slot. Holding the entry with no bullets left still shows
// the picture, with 0/3.
TEST_F(CharSheetTest, EachHeldItemFillsItsSlotInOrderAndTheBulletsShowTheirCount) {
    const struct {
        const char* held;  // comma list as stored
        int bullets;
        std::vector<std::string> pictures;  // per slot; "" is bare and transparent
        std::vector<std::string> texts;
    } cases[] = {
        {"", 0, {"", "", "", "", ""}, {"", "", "", "", ""}},
        {"bullets", 2, {"Sprites/item_bullets", "", "", "", ""}, {"2/3", "", "", "", ""}},
        {"gun,bullets,knife",
         3,
         {"Sprites/item_gun", "Sprites/item_bullets", "Sprites/item_knife", "", ""},
         {"", "3/3", "", "", ""}},
        {"knife,bullets",
         0,
         {"Sprites/item_knife", "Sprites/item_bullets", "", "", ""},
         {"", "0/3", "", "", ""}},
        // A name the catalogue does not know keeps its slot bare; the next item takes the next.
        {"amulet,journal", 0, {"", "Sprites/item_journal", "", "", ""}, {"", "", "", "", ""}},
        {"gun,bullets,journal,knife,lighter",
         1,
         {"Sprites/item_gun", "Sprites/item_bullets", "Sprites/item_journal", "Sprites/item_knife",
          "Sprites/item_lighter"},
         {"", "1/3", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The list goes straight into the store and not through the rules' AddItem, which adds a
        // bullet for a bullets entry and would disturb the count set next.
        engine::Preferences::store().setString(PersistentStorageWrapper::kItems, c.held);
        PersistentStorageWrapper::setBullets(c.bullets);
        openSheet();
        auto& sheet = *controller();
        ASSERT_EQ(sheet.items.size(), 5u);
        ASSERT_EQ(sheet.itemSlots.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(c.held) + ", slot " + std::to_string(i + 1));
            EXPECT_EQ(picture(*sheet.items[i]), c.pictures[i]);
            EXPECT_FLOAT_EQ(sheet.items[i]->color.a, c.pictures[i].empty() ? 0.0f : 1.0f);
            EXPECT_EQ(sheet.itemSlots[i]->text, c.texts[i]);
        }
    }
}

// Six entries meet five slots: the knives fill them, repeats included, and the gun in sixth place
// is left out with a log line.
TEST_F(CharSheetTest, MoreItemsThanSlotsFillTheSlotsAndAreLogged) {
    engine::Preferences::store().setString(PersistentStorageWrapper::kItems,
                                           "knife,knife,knife,knife,knife,gun");
    openSheet();
    for (const engine::Image* slot : controller()->items)
        EXPECT_EQ(picture(*slot), "Sprites/item_knife");
    EXPECT_TRUE(log.contains("5 item slots"));
}

// Refills a sheet that is already open, without a reload, so whatever the first fill put into the
// slots is still there to be cleared.
TEST_F(CharSheetTest, FillingTheSheetAgainBaresTheSlotsOfItemsNoLongerHeld) {
    engine::Preferences::store().setString(PersistentStorageWrapper::kItems, "gun,bullets,knife");
    PersistentStorageWrapper::setBullets(2);
    openSheet();
    auto& sheet = *controller();
    engine::Preferences::store().setString(PersistentStorageWrapper::kItems, "lighter");
    sheet.UpdateCharSheetUI();
    EXPECT_EQ(picture(*sheet.items[0]), "Sprites/item_lighter");
    // The second and third slots held the bullets and the knife; the last two were never filled,
    // so the loop stops before them.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(sheet.items[i]->sprite, nullptr) << "slot " << i + 1;
        EXPECT_FLOAT_EQ(sheet.items[i]->color.a, 0) << "slot " << i + 1;
    }
    EXPECT_EQ(sheet.itemSlots[1]->text, "2/3")
        << "texts of slots beyond the items stay as they were";
}

TEST_F(CharSheetTest, TheLabelsFollowTheCurrentLanguageOnEveryVisit) {
    openSheet();
    // The controller is fetched inside the lambda, so the second call reads the reopened sheet and
    // not the one from before the language change.
    const auto labels = [this] {
        auto& s = *controller();
        return std::vector<std::string>{s.txt_Title->text,         s.txt_MainStatsLabel->text,
                                        s.txt_StrengthLabel->text, s.txt_AgilityLabel->text,
                                        s.txt_WillLabel->text,     s.txt_LifeLabel->text,
                                        s.txt_PsychLabel->text,    s.txt_InventoryLabel->text};
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Character Sheet", "Main Stats", "Strength",
                                                  "Agility", "Will", "HP", "Psych", "Inventory"}));
    EXPECT_NE(controller()->txt_StrengthLabel->style.font, localisation::FontHelper::kFrenchFont);

    // As the settings screen changes the language.
    PersistentStorage::SetLanguage("French");
    localisation::LanguageManager::Instance()->setLanguage("French");
    openSheet();
    const auto french = labels();
    EXPECT_EQ(french[2], "Force");
    EXPECT_EQ(french[5], "PV");
    for (const auto& label : french)
        EXPECT_FALSE(label.empty());
    EXPECT_EQ(controller()->txt_Title->style.font, localisation::FontHelper::kFrenchFont);
    EXPECT_EQ(controller()->txt_InventoryLabel->style.font, localisation::FontHelper::kFrenchFont);
}

// A codeword stored twice is listed once, at its first place: saltmark,mercy,saltmark,chandelier
// gives three entries. An empty list shows a phrase in the reader's language. The last row has to
// stay English, because the label check after the loop reads the sheet that row opened.
TEST_F(CharSheetTest, EachItemIsNamedUnderItsPictureAndTheCodewordsAreListedInTheReadersWords) {
    const struct {
        const char* language;
        const char* held;
        const char* codewords;  // as stored
        std::vector<std::string> names;
        std::string list;
    } cases[] = {
        {"English",
         "gun,bullets,lighter",
         "saltmark,mercy,saltmark,chandelier",
         {"Revolver", "Bullets", "Lighter", "", ""},
         "Salted palm · Mercy · The chandelier pin"},
        {"French",
         "journal,knife",
         "deadtide,bellrope",
         {"Journal", "Couteau", "", "", ""},
         "La marée morte · La cloche muette"},
        {"Bulgarian", "knife,bullets", "", {"Нож", "Патрони", "", "", ""}, "Още няма записани"},
        // A codeword no language file names is shown as the story wrote it; an unknown item keeps
        // its slot bare and unnamed.
        {"English",
         "amulet,knife",
         "ferryman,mercy",
         {"", "Knife", "", "", ""},
         "ferryman · Mercy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.held + " / " + c.codewords);
        PersistentStorage::SetLanguage(c.language);
        // The null check lets a row run even when no manager exists yet; the stored language is
        // set either way.
        if (auto* languages = localisation::LanguageManager::Instance())
            languages->setLanguage(c.language);
        engine::Preferences::store().setString(PersistentStorageWrapper::kItems, c.held);
        engine::Preferences::store().setString(PersistentStorage::kCodeWords, c.codewords);
        openSheet();
        auto& sheet = *controller();
        ASSERT_EQ(sheet.itemNames.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(sheet.itemNames[i]->text, c.names[i]) << "slot " << i + 1;
        ASSERT_NE(sheet.codewords, nullptr);
        std::string shown = sheet.codewords->text;
        // A no-break space takes two bytes in UTF-8, so two bytes give way to one plain space, and
        // the loop ends once none is left. The table can then use ordinary spaces.
        for (std::size_t at; (at = shown.find("\u00A0")) != std::string::npos;)
            shown.replace(at, 2, " ");
        EXPECT_EQ(shown, c.list);
        // Searches the unconverted text: a plain space between the two words would be found here,
        // so the codeword has to be joined by a no-break space.
        EXPECT_EQ(sheet.codewords->text.find("The chandelier"), std::string::npos)
            << "no line break inside a codeword";
    }
    EXPECT_EQ(controller()->txt_CodewordsLabel->text, "Codewords");
}

TEST_F(CharSheetTest, TheSheetFadesInKeepsTheScreenAwakeAndIsRememberedWhenLeft) {
    storeCharacter(10, 12, 8, 9);
    openSheet();
    EXPECT_TRUE(platform->keepScreenAwake());
    auto* group = engine.find("CharSheet")->getComponent<engine::OpacityGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 0.2f) << "the fade has just begun";
    frames(30);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    EXPECT_EQ(PersistentStorage::getLastActiveScene(), shell::screens::kSheet)
        << "stored as soon as the sheet starts, so Resume comes back after a kill";
    // Another screen's name replaces the value stored at the start, so the last check passes only
    // through a second write.
    PersistentStorage::setLastActiveScene(shell::screens::kMenu);
    engine.loadScene(shell::screens::kSettings);
    engine.step();
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), shell::screens::kSheet)
        << "and stored again when left";
}

// The flag is read before the tap as well, so a bar that was open on arrival cannot pass for one
// opened by the tap.
TEST_F(CharSheetTest, ATapOnTheScreenGoesToTheControlBar) {
    openSheet();
    EXPECT_FALSE(character::PersistentStorage::isMenuOpened());
    tapAt({540, 120});  // below the cards, where no control is
    EXPECT_TRUE(character::PersistentStorage::isMenuOpened()) << "the control bar slid in";
}

}  // namespace
}  // namespace gloam::dice
