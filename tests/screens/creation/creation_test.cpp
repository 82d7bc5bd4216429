// Character creation, driven headless through the engine over the shipped assets: panels are
// left by tapping their links, statistics are rolled by tapping their toggles twice.
#include <gtest/gtest.h>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"
#include "game_fixture.hpp"
#include "screens/book/game_book_controller.hpp"
#include "screens/creation/rules_controller.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"
#include "ui/animation_helper.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/language_manager.hpp"
#include "ui/theme.hpp"

namespace gloam::dice {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;
using localisation::LanguageManager;

// Plays are counted by resource path, so these must match the paths the screen uses.
constexpr const char* kClick = "Audio/button_click";
constexpr const char* kDiceSound = "Audio/dice_roll";
constexpr const char* kPop = "Audio/dialog_pop";

class CreationTest : public test::GameScreensTest {
  protected:
    // Opens the screen; with faces, the roller finds them remembered for the active section,
    // so every roll that is stopped at once gives them.
    void openCreation(const std::string& language = "English",
                      std::vector<std::int32_t> faces = {}) {
        PersistentStorage::SetLanguage(language);
        // The long-lived language holder reads the stored language once, as the menu has it.
        if (auto* holder = LanguageManager::Instance()) holder->setLanguage(language);
        // Remembered rolls are kept by section, so the faces below must be stored under the
        // section that is active here.
        PersistentStorage::setActiveEpisode("7");
        if (!faces.empty()) PersistentStorageWrapper::SetDiceResult("7", faces);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with whatever
        // screen is open.
        ASSERT_TRUE(engine.loadScene("GameCreation"));
        frames(2);
        ASSERT_EQ(engine.currentSceneName(), "GameCreation");
        ASSERT_NE(rules(), nullptr);
    }
    // Looked up afresh at each call, because loading the screen again brings a new controller.
    // Null when there is no canvas or it carries no such controller, as on another screen.
    RulesController* rules() {
        engine::GameObject* canvas = engine.find("Canvas");
        return canvas ? canvas->getComponent<RulesController>() : nullptr;
    }
    // Index 0 is the introduction, 1 to 5 the statistics from Strength to Psych; at() throws for
    // an index beyond the list.
    engine::GameObject& panel(int index) {
        return *rules()->screens.at(static_cast<std::size_t>(index));
    }
    // Scrolling moves the object, so the layout is brought up to date before its centre is read;
    // otherwise the tap could land where the object used to be.
    void tapObject(engine::GameObject& object) {
        engine::scrollIntoView(object);
        engine.forceLayout();
        tapAt(object.rect().world.centre());
    }
    void tapLink(int index) { tapObject(*panel(index).findChild("Link")); }
    // Starts and stops the roll of the panel shown.
    void roll(engine::Toggle& toggle) {
        tapObject(toggle.gameObject());
        tapObject(toggle.gameObject());
    }
    engine::GameObject* dialog() { return engine.find("Modal_Panel"); }
    // A missing dialog, part or text gives "(none)", so a comparison fails with a readable message
    // instead of a crash on null.
    std::string dialogPart(const char* part) {
        auto* object = dialog() ? dialog()->findChild(std::string("Frame/") + part) : nullptr;
        auto* text = object ? object->getComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("(none)");
    }
    // Takes the panel's index. The introduction has no dice, so 0 gives null and must not be
    // passed to roll().
    engine::Toggle* toggle(int index) {
        RulesController& r = *rules();
        engine::Toggle* toggles[] = {nullptr,      r.toggleStrength, r.toggleAgility,
                                     r.toggleWill, r.toggleHP,       r.togglePsych};
        return toggles[index];
    }
    // Rolls every statistic and moves on after each, up to the last panel.
    void rollEverything() {
        // Expects the introduction to be showing. The link of panel 5 is left untapped, because it
        // stores the character and starts the story.
        tapLink(0);
        for (int index = 1; index <= 5; ++index) {
            ASSERT_EQ(rules()->currentScene(), index);
            roll(*toggle(index));
            if (index < 5) tapLink(index);
        }
    }
};

TEST_F(CreationTest, SentToTheBackgroundCreationKeepsItselfAsTheScreenToResume) {
    openCreation();
    // Another name is stored first, so that the one read back can come from the pause alone.
    PersistentStorage::setLastActiveScene("GameBook");
    engine.applicationPaused();
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameCreation");
}

TEST_F(CreationTest, TheScreenOpensOnTheIntroductionWithEveryValueAtZero) {
    openCreation();
    RulesController& r = *rules();
    EXPECT_EQ(r.currentScene(), 0);
    EXPECT_TRUE(panel(0).activeSelf());
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(panel(i).activeSelf()) << i;
    for (engine::Text* value :
         {r.strengthValue, r.agilityValue, r.willValue, r.hpValue, r.psychValue})
        EXPECT_EQ(value->text, "0");
    // The panels share one scroll view, whose content is switched to the panel shown.
    EXPECT_EQ(r.scrollView->getComponent<engine::ScrollView>()->content, &panel(0));
    EXPECT_TRUE(r.ValidateChoice()) << "the introduction can always be left";
    EXPECT_TRUE(engine.findAllWithTag("Dice").empty()) << "no dice are shown on the introduction";
}

TEST_F(CreationTest, DicePairsBecomeStatisticsThroughTheTableAndByAddingTen) {
    // The pair 3 and 5 makes 8: the table turns that into a statistic of 3, and adding ten gives a
    // vital value of 18. The statistics do not simply halve the sum, as 8 gives 3 but 4 gives 2.
    const struct {
        std::int32_t a, b;
        const char* sum;
        const char* stat;   // Strength, Agility, Will
        const char* vital;  // HP, Psych
    } cases[] = {{1, 1, "2", "1", "12"},
                 {3, 5, "8", "3", "18"},
                 {6, 6, "12", "5", "22"},
                 {2, 2, "4", "2", "14"},
                 {4, 6, "10", "4", "20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "+" + std::to_string(c.b));
        PersistentStorage::ClearStorage();  // a section keeps its first remembered roll
        openCreation("English", {c.a, c.b});
        // The active section does not change during creation, so all five rolls find the same
        // remembered pair.
        rollEverything();
        RulesController& r = *rules();
        for (engine::Text* sum : {r.strengthDiceResult, r.agilityDiceResult, r.willDiceResult,
                                  r.hpDiceResult, r.psychDiceResult})
            EXPECT_EQ(sum->text, c.sum);
        for (engine::Text* value : {r.strengthValue, r.agilityValue, r.willValue})
            EXPECT_EQ(value->text, c.stat);
        for (engine::Text* value : {r.hpValue, r.psychValue})
            EXPECT_EQ(value->text, c.vital);
        const std::int32_t stat = std::stoi(c.stat);
        const std::int32_t vital = std::stoi(c.vital);
        // The controller's numbers are checked apart from the texts, since it is the numbers that
        // StartGame has to store.
        EXPECT_EQ(r.strength(), stat);
        EXPECT_EQ(r.agility(), stat);
        EXPECT_EQ(r.will(), stat);
        EXPECT_EQ(r.hp(), vital);
        EXPECT_EQ(r.psych(), vital);
    }
}

TEST_F(CreationTest, TheRollerUsesTheTwoDiceOfThePanelShown) {
    openCreation("English", {2, 5});
    tapLink(0);
    // The search by tag finds the two dice of the visible panel alone, which is how the roller
    // gets the right pair. Their order matters too: the first die shows the first face.
    const auto dice = engine.findAllWithTag("Dice");
    ASSERT_EQ(dice.size(), 2u);
    for (engine::GameObject* die : dice)
        EXPECT_TRUE(panel(1).isAncestorOf(*die));
    roll(*rules()->toggleStrength);
    EXPECT_EQ(rules()->strengthDiceResult->text, "7");
    EXPECT_EQ(dice[0]->getComponent<engine::Image>()->sprite->name(), "die2");
    EXPECT_EQ(dice[1]->getComponent<engine::Image>()->sprite->name(), "die5");
}

TEST_F(CreationTest, MovingOnBeforeTheRollShowsTheErrorDialogAndStays) {
    openCreation();
    tapLink(0);
    ASSERT_EQ(rules()->currentScene(), 1) << "the introduction's link always leads to Strength";
    // Counted beforehand, so that the check below measures the one sound added by the refusal.
    const int pops = audio->playCount(kPop);
    tapLink(1);
    EXPECT_EQ(rules()->currentScene(), 1);
    EXPECT_TRUE(panel(1).activeSelf());
    EXPECT_FALSE(panel(2).activeSelf());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->parent(), &rules()->gameObject())
        << "the dialog opens on the controller's object";
    EXPECT_EQ(dialogPart("Modal_Title"), "Not so fast") << "the kind is the text of \"error\"";
    EXPECT_EQ(dialogPart("Modal_Content"), "Roll the dice before you go on.");
    EXPECT_EQ(audio->playCount(kPop), pops + 1);

    tapObject(*dialog()->findChild("Frame/Modal_Button"));
    frames(1);
    EXPECT_EQ(dialog(), nullptr) << "confirming only closes the dialog";
    EXPECT_EQ(rules()->currentScene(), 1);

    // Starting the story before the roll is refused the same way, and stores nothing.
    rules()->StartGame();
    EXPECT_NE(dialog(), nullptr);
    // The frame gives a change of screen the time to happen, so that still being here means the
    // start was refused.
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), "GameCreation");
    EXPECT_FALSE(engine::Preferences::store().hasKey("Strength"));
    EXPECT_FALSE(PersistentStorageWrapper::isCharacterCreated());
}

TEST_F(CreationTest, AfterTheRollTheLinkMovesOnWithAFadeOf25Frames) {
    openCreation("English", {4, 4});
    tapLink(0);
    roll(*rules()->toggleStrength);
    auto* view = rules()->scrollView->getComponent<engine::ScrollView>();
    // Moved off the top, so that the 1.0 below shows that the view was reset.
    view->setVerticalNormalizedPosition(0.3f);
    frames(30);  // the earlier panels' fades are over: the shared flag is this fade's
    tapLink(1);
    EXPECT_EQ(rules()->currentScene(), 2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(panel(1).activeSelf());
    EXPECT_TRUE(panel(2).activeSelf());
    EXPECT_EQ(view->content, &panel(2));
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f) << "each panel opens at its top";

    auto* group = panel(2).getComponent<engine::OpacityGroup>();
    // Each of the 25 steps adds 1 / 25 = 0.04. The tap's own frame makes the first, 23 more frames
    // bring it to 24 x 0.04 = 0.96, and the next reaches 1. The finished flag follows one frame
    // after that, so code waiting on it sees full opacity first.
    EXPECT_NEAR(group->alpha(), 0.04f, 1e-5f) << "the fade's first step is in the frame of the tap";
    EXPECT_FALSE(AnimationHelper::isFinished);
    frames(23);
    EXPECT_NEAR(group->alpha(), 0.96f, 1e-4f);
    frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(AnimationHelper::isFinished);
    frames(1);
    EXPECT_TRUE(AnimationHelper::isFinished);
}

TEST_F(CreationTest, AStatisticIsRolledOnceAndItsToggleLocks) {
    openCreation("English", {6, 6});
    tapLink(0);
    engine::Toggle& strength = *rules()->toggleStrength;
    tapObject(strength.gameObject());
    EXPECT_TRUE(strength.isOn());
    // The roll runs between the two taps: the first switches the toggle on, the second ends the
    // roll, writes the value and locks the toggle. Faces 6 and 6 make 12, which gives 5.
    EXPECT_TRUE(rules()->diceM->isRolling());
    EXPECT_EQ(audio->playCount(kClick), 1);
    tapObject(strength.gameObject());
    EXPECT_FALSE(rules()->diceM->isRolling());
    EXPECT_EQ(audio->playCount(kDiceSound), 1);
    EXPECT_FALSE(strength.interactable);
    EXPECT_EQ(rules()->strengthValue->text, "5");
    auto* splat = engine.find("Splat")->getComponent<engine::Animation>();
    EXPECT_TRUE(splat->isPlaying("BloodSplat"));

    // Neither a tap nor a call starts another roll.
    tapObject(strength.gameObject());
    // The direct call goes past the toggle's own refusal of taps, so the controller has to turn it
    // down as well.
    rules()->RollDice("strength");
    EXPECT_FALSE(strength.isOn());
    EXPECT_FALSE(rules()->diceM->isRolling());
    EXPECT_EQ(audio->playCount(kDiceSound), 1);
    EXPECT_EQ(rules()->strengthValue->text, "5");
    EXPECT_EQ(rules()->strength(), 5);
}

TEST_F(CreationTest, AnUnknownKeyRollsWithTheStrengthToggleAndOnlyPlaysTheSplat) {
    openCreation("English", {3, 4});
    tapLink(0);
    auto* splat = engine.find("Splat")->getComponent<engine::Animation>();
    EXPECT_FALSE(splat->isPlaying());
    // Called without a tap, with the toggle off, so the roll ends at once and the splat and sound
    // can be checked straight away.
    rules()->RollDice("luck");
    EXPECT_EQ(rules()->rollType(), "luck");
    EXPECT_TRUE(splat->isPlaying("BloodSplat"));
    EXPECT_EQ(audio->playCount(kDiceSound), 1);
    EXPECT_FALSE(rules()->toggleStrength->interactable) << "the strength toggle took the roll";
    RulesController& r = *rules();
    // Faces 3 and 4 would show a sum of 7, so the zeros prove that no field was written for the
    // unknown key. ValidateChoice still refuses to move on, because Strength has no value.
    for (engine::Text* text : {r.strengthDiceResult, r.strengthValue, r.agilityValue, r.willValue,
                               r.hpValue, r.psychValue})
        EXPECT_EQ(text->text, "0");
    EXPECT_EQ(r.strength(), 0);
    EXPECT_EQ(r.hp(), 0);
    EXPECT_FALSE(r.ValidateChoice());
}

TEST_F(CreationTest, TheLastLinkStoresTheCharacterAndOpensSectionOne) {
    // A position left over from another screen; starting the story must replace it with the top.
    PersistentStorage::setScrollBarPosition(0.4f);
    openCreation("English", {3, 5});
    rollEverything();
    ASSERT_EQ(rules()->currentScene(), 5);
    const int clicks = audio->playCount(kClick);
    tapLink(5);
    EXPECT_EQ(audio->playCount(kClick), clicks + 1);
    // The values are already stored when the tap returns, before the frame below completes the
    // change of screen. The faces 3 and 5 make 8, hence 3 for the statistics and 18 for HP and
    // Psych, which also become the maximums.
    EXPECT_EQ(PersistentStorageWrapper::getStrength(), 3);
    EXPECT_EQ(PersistentStorageWrapper::getAgility(), 3);
    EXPECT_EQ(PersistentStorageWrapper::getWill(), 3);
    EXPECT_EQ(PersistentStorageWrapper::getHP(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getMaxHP(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getPsych(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getMaxPsych(), 18);
    // Creation ran with section 7 active, so starting the story has to set section 1 itself.
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "1");
    EXPECT_TRUE(PersistentStorageWrapper::isCharacterCreated());
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), "GameBook");
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameBook")
        << "the story stores its own name as soon as it starts";
    EXPECT_FLOAT_EQ(PersistentStorage::getScrollBarPosition(), 1.0f)
        << "the story opens at the top";
}

TEST_F(CreationTest, ARolledAgainCharacterIsNotCappedByTheEarlierMaximum) {
    // An earlier character with a maximum of 12. If the new HP were stored before its new maximum,
    // a cap at the old one would turn 18 into 12, so the order of the writes in StartGame matters.
    PersistentStorageWrapper::setMaxHP(12);
    PersistentStorageWrapper::setHP(12);
    PersistentStorageWrapper::setMaxPsych(12);
    PersistentStorageWrapper::setPsych(12);
    openCreation("English", {3, 5});
    rollEverything();
    tapLink(5);
    EXPECT_EQ(PersistentStorageWrapper::getHP(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getMaxHP(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getPsych(), 18);
    EXPECT_EQ(PersistentStorageWrapper::getMaxPsych(), 18);
}

TEST_F(CreationTest, ReopenedCreationStartsAtTheTopOfItsFirstPanel) {
    // With these two values a plain restore would open the view at 0.3; creation opens at the top
    // whatever was stored.
    PersistentStorage::setLastActiveScene("GameCreation");
    PersistentStorage::setScrollBarPosition(0.3f);
    openCreation();
    auto* view = engine.find("ScrollView")->getComponent<engine::ScrollView>();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
}

TEST_F(CreationTest, LeavingByOtherMeansStoresNoRollsButTheScreenName) {
    openCreation("English", {2, 3});
    tapLink(0);
    roll(*rules()->toggleStrength);
    // The screen is left without StartGame, which alone writes the character. The rolled Strength
    // is lost with the screen, while its name is still kept as the one to resume.
    engine.loadScene("Help");
    frames(1);
    EXPECT_FALSE(engine::Preferences::store().hasKey("Strength"));
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameCreation");
}

TEST_F(CreationTest, ATapThatNoControlTakesGoesToTheControlBar) {
    openCreation();
    EXPECT_FALSE(PersistentStorage::isMenuOpened());
    // Nothing at this point handles a tap, so it falls through to the bar, which toggles. The open
    // state lives in PersistentStorage and is read from there.
    tapAt({540, 900});  // on the first figure's text
    EXPECT_TRUE(PersistentStorage::isMenuOpened()) << "the bar opened";
    tapObject(*panel(0).findChild("Figure_1"));
    EXPECT_FALSE(PersistentStorage::isMenuOpened()) << "and closed again";
    // The bar is closed at this point, so if the link let its tap through, the bar would open
    // again.
    tapLink(0);
    EXPECT_FALSE(PersistentStorage::isMenuOpened()) << "a link takes its tap";
}

TEST_F(CreationTest, TextsFiguresAndFacesFollowTheLanguage) {
    using localisation::FontHelper;
    // The screen is opened anew for each language in the same engine, so texts or sprites kept
    // from the language before would be caught here.
    for (const char* language : {"English", "French", "Bulgarian"}) {
        SCOPED_TRACE(language);
        openCreation(language);
        RulesController& r = *rules();
        const std::string lang = language;
        const auto slug = [](const char* name) { return LanguageManager::text(name); };
        // A missing text would be empty on both sides of the comparisons below and let them pass,
        // so one is checked to exist first.
        ASSERT_FALSE(slug("rules").empty());
        EXPECT_EQ(r.txt_Heading->text, slug("rules"));
        EXPECT_EQ(r.txt_Panel_1_Figure_1->text, slug("figure_1"));
        EXPECT_EQ(r.txt_Panel_1_Figure_2_Body->text, slug("figure_2_body"));
        EXPECT_EQ(r.txt_Panel_1_Link->text, slug("tap_to_continue"));
        // The language's name is the end of the sprite's path, so a new language needs pictures
        // under its own name.
        EXPECT_EQ(r.figure1->sprite->resourcePath(), "Sprites/fig_1_main_stats_" + lang);
        EXPECT_EQ(r.figure2->sprite->resourcePath(), "Sprites/figure_2_hp_psych_" + lang);
        // Put together from two texts, with the statistic's name in italics between tags.
        EXPECT_EQ(r.txt_Panel_3_Body->text,
                  slug("roll_two_dice") + " <i>" + slug("agility") + "</i>");
        EXPECT_EQ(r.txt_Panel_5_HPLabel->text,
                  slug("your_stats") + " " + slug("hp") + slug("label_colon"));
        EXPECT_EQ(r.txt_Panel_6_DiceLabel->text, slug("dice_result"));
        EXPECT_EQ(r.txt_Panel_6_Link->text, slug("continue"));
        for (engine::Toggle* t : {r.toggleStrength, r.togglePsych}) {
            EXPECT_EQ(t->gameObject().getComponent<engine::Image>()->sprite->resourcePath(),
                      "Sprites/btn_dice_normal_" + lang);
            // The toggle holds its graphic as a base type, hence the cast. Bulgarian has a hover
            // picture of its own, and the other two languages share one.
            EXPECT_EQ(
                dynamic_cast<engine::Image*>(t->graphic)->sprite->resourcePath(),
                lang == "Bulgarian" ? "Sprites/btn_dice_hover" : "Sprites/btn_dice_hover_alt");
        }

        const bool french = lang == "French";
        // French replaces the faces of headings, labels and links with a single font; in the other
        // languages they keep the face listed for them below.
        EXPECT_EQ(r.txt_Heading->style.font,
                  french ? FontHelper::kFrenchFont : theme::kDisplay);
        const struct {
            engine::Text* label;
            const char* ownFace;
        } labels[] = {{r.txt_Panel_2_DiceLabel, theme::kDisplayRegular},
                      {r.txt_Panel_4_WillLabel, theme::kDisplayRegular},
                      {r.txt_Panel_1_Link, theme::kSerif},
                      {r.txt_Panel_6_Link, theme::kSerif},
                      {r.txt_Panel_1_Figure_1, theme::kDisplay}};
        for (const auto& l : labels)
            EXPECT_EQ(l.label->style.font, french ? FontHelper::kFrenchFont : l.ownFace)
                << l.label->text;
        // Bodies are left out of that replacement, so they stay in the serif face in French too.
        EXPECT_EQ(r.txt_Panel_1_Figure_1_Body->style.font, theme::kSerif)
            << "bodies keep their face";
        EXPECT_EQ(r.txt_Panel_1_Link->style.size, FontHelper::unitsForPoints(30))
            << "links take the reading size";
    }
    // Bulgarian was the last language of the loop and is still showing. The literal text ties the
    // result to real words, where the loop compared texts with their own source.
    EXPECT_EQ(rules()->txt_Panel_2_StrengthLabel->text, "Твоето ниво на Сила:");
}

TEST_F(CreationTest, EnglishReadsAsWritten) {
    openCreation();
    RulesController& r = *rules();
    EXPECT_EQ(r.txt_Heading->text, "Your Character");
    EXPECT_EQ(r.txt_Panel_2_Body->text, "Roll two dice to find your <i>Strength</i>");
    // Whole strings are spelled out here, so a lost space or colon shows: the label is the
    // "your_stats" text, a space, the "hp" text and the colon.
    EXPECT_EQ(r.txt_Panel_5_HPLabel->text, "Your HP:");
    EXPECT_EQ(r.txt_Panel_4_DiceLabel->text, "Dice roll:");
}

}  // namespace
}  // namespace gloam::dice
