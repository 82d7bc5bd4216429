/*
 * Drives the story screen in a running engine and compares what the player sees with what is
 * stored. A case usually prepares stored state, opens a section or taps a link, then reads the
 * header, text, links or dice panel together with the saved records. That order matters, because
 * visits, health and remembered rolls shape a section as it is shown. The dice cases build on the
 * same fixture, so they start with the same hero, and add helpers that press the roll toggle and
 * read the panel. Header formatting is checked apart, as a plain function.
 */
#include <gtest/gtest.h>

#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "reading_fixture.hpp"
#include "screens/book/dice_controller.hpp"
#include "story/character_sheet.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/rate_prompt.hpp"

namespace gloam::reading {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

class GameBookTest : public test::ReadingTest {
  protected:
    // The base fixture must be up before a character can be stored. Later expectations rest on
    // these numbers: a Strength of 3 is added to the dice, and Psych starts at 15.
    void SetUp() override {
        test::ReadingTest::SetUp();
        createCharacter(3, 3, 3, 15, 15);
    }
    // k counts from 1, like linkCaption and tapLink, so linkGroup(2) looks at links()[1].
    engine::OpacityGroup* linkGroup(std::size_t k) {
        return links().at(k - 1)->getComponent<engine::OpacityGroup>();
    }
    engine::Button* linkButton(std::size_t k) {
        return links().at(k - 1)->getComponent<engine::Button>();
    }
    // Gives an empty string when no section text is on screen. header() has no such fallback and
    // needs a section to be shown already.
    std::string shownText() {
        auto* text = engine.findWithTag("Episode_Text");
        return text ? text->getComponent<engine::RichText>()->text : std::string();
    }
    std::string header() {
        return engine.findWithTag("Episode_Number")->getComponent<engine::RichText>()->text;
    }
};

TEST(SectionHeader, NumbersShowTheGameNameAndOtherIdsThemselves) {
    // An id counts as a number with at most one sign before its digits, and spaces around it are
    // ignored: " 42 " and "-5" give the game name, "+-5" and "17a" show themselves. 99999999999 is
    // all digits but too large for a 32-bit integer, whose maximum is 2147483647, and it is shown
    // as it stands. An empty id leaves just the full stop.
    const struct {
        const char* id;
        const char* header;
    } cases[] = {{"17", "Gloamreach."},
                 {"+5", "Gloamreach."},
                 {" 42 ", "Gloamreach."},
                 {"Awakening", "Awakening."},
                 {"17a", "17a."},
                 {"+-5", "+-5."},
                 {"-+5", "-+5."},
                 {"++5", "++5."},
                 {"--5", "--5."},
                 {"-5", "Gloamreach."},
                 {"+", "+."},
                 {"99999999999", "99999999999."},
                 {"", "."}};
    for (const auto& c : cases)
        EXPECT_EQ(sectionHeader(c.id, "Gloamreach"), c.header) << c.id;
}

TEST_F(GameBookTest, ASectionShowsItsHeaderTextAndNumberedLinks) {
    openAt("1");
    EXPECT_EQ(section(), "1");
    EXPECT_EQ(header(), "Gloamreach.");
    EXPECT_EQ(shownText(), "The first street. <b>Run!</b>");
    ASSERT_EQ(links().size(), 3u);
    EXPECT_EQ(linkCaption(1), "Down the steps");
    const auto& episode = *controller()->currentEpisode;
    for (std::size_t p = 0; p < episode.links.size(); ++p)
        EXPECT_EQ(episode.links[p].id, std::to_string(p + 1)) << "links are numbered by position";
    // Sibling indexes start at 0, so the last child's index plus 1 equals the child count.
    EXPECT_EQ(engine.find("EmptyBufferPanel")->siblingIndex() + 1,
              static_cast<int>(engine.find("Content")->childCount()))
        << "the buffer stays last";
    openAt("Awakening");
    EXPECT_EQ(header(), "Awakening.");
}

TEST_F(GameBookTest, AMoveRunsTheLinksEventsBeforeTheTargetsFirstVisit) {
    openAt("1");
    tapLink(1);
    EXPECT_EQ(section(), "2");
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "2");
    // The order of the words is the proof: "link" was added by the link's event, "target" by
    // section 2's first visit after it.
    EXPECT_EQ(PersistentStorage::GetCodeWords(), "link,target");
    EXPECT_TRUE(PersistentStorage::IsEpisodeVisited("2"));
    // The first tap goes back to section 1 and the second takes the same link to 2 again. That
    // link's event runs once more and adds another "link", while 2, now visited, adds no second
    // "target".
    tapLink(1);
    tapLink(1);
    EXPECT_EQ(section(), "2");
    EXPECT_EQ(PersistentStorage::GetCodeWords(), "link,target,link")
        << "a visited section's own events do not run again";
    EXPECT_EQ(PersistentStorage::getGallery(), "1,2") << "the gallery records first visits only";
    EXPECT_EQ(PersistentStorageWrapper::GetItems(), "knife");
}

TEST_F(GameBookTest, FailedRequirementsGreyTheLinkAndItCannotBeTaken) {
    openAt("1");
    EXPECT_FLOAT_EQ(linkGroup(2)->alpha(), 0.7f);
    EXPECT_FALSE(linkButton(2)->interactable);
    const auto images = links()[1]->getComponentsInChildren<engine::Image>(true);
    // The disabled sprite is looked for on the second image, so there must be two before images[1]
    // is read.
    ASSERT_GE(images.size(), 2u);
    ASSERT_TRUE(images[1]->sprite);
    EXPECT_EQ(images[1]->sprite->resourcePath(), "Sprites/btn_link_disabled");
    EXPECT_FLOAT_EQ(linkGroup(1)->alpha(), 1.0f);
    EXPECT_TRUE(linkButton(1)->interactable);
    tapLink(2);
    EXPECT_EQ(section(), "1");
}

TEST_F(GameBookTest, AHeroWhoDiesOutsideADeathSectionGetsTheGameOverLink) {
    // Health and Psych are emptied in turn, then together. With both at 0 the wounds take
    // precedence, giving the caption and target of the health case.
    const struct {
        int hp;
        int psych;
        const char* caption;
        const char* target;
    } cases[] = {{15, 0, "Your mind breaks", "20"},
                 {0, 15, "Your wounds win", "10"},
                 {0, 0, "Your wounds win", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The passes share one preference store, so what the previous pass left under this key is
        // removed first. The character is made before the two setters run, since creating it
        // afterwards would put both values back to 15.
        engine::Preferences::store().deleteKey("11");
        createCharacter(3, 3, 3, 15, 15);
        PersistentStorageWrapper::setHP(c.hp);
        PersistentStorageWrapper::setPsych(c.psych);
        openAt("13");
        ASSERT_EQ(links().size(), 1u);
        EXPECT_EQ(linkCaption(1), c.caption);
        tapLink(1);
        EXPECT_EQ(section(), c.target);
        // The hero is still dead here. Without the exception for death sections, this page would
        // offer the game-over link again and the player could never reach the menu.
        EXPECT_EQ(links().size(), 1u) << "a death section shows its own links";
        EXPECT_EQ(linkCaption(1), "To the menu");
    }
}

TEST_F(GameBookTest, DeathIsNoticedAfterTheTargetsFirstVisitEvents) {
    openAt("1");
    PersistentStorage::setEpisodeVisited("1");
    // The hero arrives with full values, so the game-over link can appear only if section 11's
    // first-visit events ran before the check for death. Checking first would show the section's
    // ordinary links.
    openAt("11");
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(linkCaption(1), "Your wounds win");
}

TEST_F(GameBookTest, DyingIntoADeathSectionShowsItsOwnLinks) {
    openAt("12");
    // Both links of section 12 lead to a dead hero, but to different kinds of section: 76 is a
    // death section and keeps its own two links, while 13 is not, and its links give way to the
    // single game-over link.
    tapLink(1);
    EXPECT_EQ(section(), "76");
    ASSERT_EQ(links().size(), 2u);
    EXPECT_EQ(linkCaption(2), "Wake again");
    // The first move left the hero dead, so a new one is needed for the second link to be judged
    // by itself.
    createCharacter(3, 3, 3, 15, 15);
    openAt("12");
    tapLink(2);
    EXPECT_EQ(section(), "13");
    ASSERT_EQ(links().size(), 1u);
    EXPECT_EQ(linkCaption(1), "Your mind breaks");
}

TEST_F(GameBookTest, TheHelpScreenLeavesTheStorysStateAlone) {
    openAt("2");
    PersistentStorageWrapper::setHP(0);
    engine.loadScene("Help");
    frames(2);
    // A marker that differs from the help screen's name. If help stored itself as the last screen,
    // on leaving or before, the final check would find the marker replaced.
    PersistentStorage::setLastActiveScene("GameCreation");
    EXPECT_EQ(section(), "Rules");
    ASSERT_EQ(links().size(), 1u) << "a dead hero still sees the help's links";
    EXPECT_EQ(linkCaption(1), "More");
    tapLink(1);
    EXPECT_EQ(section(), "More Rules");
    // Help marks its own sections as visited but leaves the active episode at 2, so the story can
    // go on from where it was.
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "2");
    EXPECT_TRUE(PersistentStorage::IsEpisodeVisited("Rules"));
    engine.loadScene("GameSettings");
    frames(2);
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameCreation")
        << "leaving help stores no last screen";
}

TEST_F(GameBookTest, DamageShownOnEveryShowingIsTheFirstVisitsRecord) {
    // A fixed seed makes the damage the same on each run. The test still takes the number from the
    // stored record, so it does not depend on which value the seed yields.
    engine::Random::seed(3);
    openAt("5");
    const int damage = run().GetDamageBySection("5");
    EXPECT_GE(damage, 1);
    const std::string expected = "You lose " + std::to_string(damage) + " points of Psych. Yes, " +
                                 std::to_string(damage) + ". You lose two bullets.";
    EXPECT_EQ(shownText(), expected);
    // This link leads from section 5 back to itself, which shows it a second time. With a damage
    // of 2, both showings read "You lose 2 points of Psych. Yes, 2." and Psych ends at 13, not 11.
    tapLink(1);
    EXPECT_EQ(section(), "5");
    EXPECT_EQ(shownText(), expected);
    EXPECT_EQ(PersistentStorageWrapper::getPsych(), 15 - damage) << "damage is taken once";
}

TEST_F(GameBookTest, TheRatePromptShowsAtTheEnding) {
    openAt("1");
    auto* prompt = engine.find("Canvas")->getComponentInChildren<RatePrompt>(true);
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->IsVisible());
    EXPECT_EQ(prompt->title->text, "Rate us");
    openAt("100");
    // Looked up again rather than reusing the pointer from before the move, which may no longer
    // belong to the screen now shown.
    prompt = engine.find("Canvas")->getComponentInChildren<RatePrompt>(true);
    EXPECT_TRUE(prompt->IsVisible());
}

TEST_F(GameBookTest, TheRatePromptComesOncePerFinishedRun) {
    // Opens a section and tells whether the prompt is visible there. It finds the prompt afresh on
    // each call, so no pointer is held from one opening to the next.
    const auto promptAt = [this](const std::string& section) {
        openAt(section);
        return engine.find("Canvas")->getComponentInChildren<RatePrompt>(true)->IsVisible();
    };
    EXPECT_TRUE(promptAt("100"));
    // Going through section 1 makes the next opening a return to the ending; the one after it
    // opens the ending twice in a row. Neither may ask again.
    EXPECT_FALSE(promptAt("1"));
    EXPECT_FALSE(promptAt("100")) << "a second visit to the ending in the same run";
    EXPECT_FALSE(promptAt("100")) << "nor a third";
    // Resetting the game state is what lets the prompt come back. It removes the hero as part of
    // the run, so a new one is made before the ending is opened.
    PersistentStorage::ResetGameState();
    createCharacter(3, 3, 3, 15, 15);
    EXPECT_TRUE(promptAt("100")) << "a new game's ending asks again";
}

TEST_F(GameBookTest, LeavingTheStoryStoresItsScreenAndCharacterCreationStartsAtTheTop) {
    openAt("Awakening");
    tapLink(1);
    // A scroll position of 1 is the top of the page, where character creation has to begin.
    EXPECT_FLOAT_EQ(PersistentStorage::getScrollBarPosition(), 1.0f);
    EXPECT_EQ(PersistentStorage::GetCodeWords(), "") << "the creation link runs no events";
    EXPECT_EQ(engine.currentSceneName(), "GameCreation");
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameCreation")
        << "creation stores its own name as soon as it starts";
}

TEST_F(GameBookTest, SentToTheBackgroundTheStoryKeepsItselfAsTheScreenToResume) {
    // A page that is hidden may be closed without another word: the screen to resume is kept
    // then, as on closing the screen.
    openAt("2");
    // Storing another screen's name first makes the check below meaningful: "GameBook" can then
    // have come only from the pause. For help the same marker is set again and has to survive.
    PersistentStorage::setLastActiveScene("GameCreation");
    engine.applicationPaused();
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameBook");
    EXPECT_EQ(engine.currentSceneName(), "GameBook") << "the screen goes on";
    engine.loadScene("Help");
    frames(2);
    PersistentStorage::setLastActiveScene("GameCreation");
    engine.applicationPaused();
    EXPECT_EQ(PersistentStorage::getLastActiveScene(), "GameCreation") << "help keeps no screen";
}

// Dice checks.

class DiceCheckTest : public GameBookTest {
  protected:
    // Finds the panel by name at each call and gives null when the section has none. toggle(),
    // roll() and panelText() use the result without checking it, so a test must be on a section
    // with a panel before calling them.
    engine::GameObject* panel() { return engine.find("DicePrefab"); }
    engine::Toggle* toggle() { return panel()->getComponentInChildren<engine::Toggle>(true); }
    // The first tap starts the dice turning and the second, 15 frames later, ends the roll; the
    // last two frames let the result reach the panel and the links. On a locked toggle both taps
    // do nothing, which the tests use to show that a roll cannot be repeated.
    void roll() {
        tapObject(toggle()->gameObject());
        frames(15);
        tapObject(toggle()->gameObject());
        frames(2);
    }
    std::string panelText(const char* name) {
        auto* object = panel()->findChild(name);
        if (!object) object = engine.find(name);
        auto* text = object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string("<none>");
    }
};

TEST_F(DiceCheckTest, OnePanelForTheFirstCheckAndItsLinksWaitForTheRoll) {
    openAt("7");
    ASSERT_TRUE(panel());
    EXPECT_EQ(engine.findAll("DicePrefab").size(), 1u);
    EXPECT_EQ(panel()->getComponent<dice::DiceRollHelper>()->numberOfDice, 2)
        << "the first check (RollAbility) decides";
    EXPECT_EQ(engine.findAll("tag:DiceContainer").size(), 2u);
    // The panel has to come directly after the section's text among its siblings, which places it
    // ahead of the links.
    EXPECT_EQ(panel()->siblingIndex(), engine.findWithTag("Episode_Text")->siblingIndex() + 1);
    EXPECT_EQ(panelText("DiceSum/DiceValue"), "0");
    EXPECT_EQ(panelText("Final/FinalValue"), "0");
    EXPECT_EQ(panelText("StatsLabel"), "Your Strength:");
    EXPECT_EQ(panelText("StatsValue"), "3");
    EXPECT_FALSE(linkButton(1)->interactable);
    EXPECT_FALSE(linkButton(2)->interactable);
}

TEST_F(DiceCheckTest, ARollIsMadeOnceAndTheLinksFollowIt) {
    engine::Random::seed(11);
    openAt("7");
    // Kept to show that rolling updates the existing panel instead of building another.
    engine::GameObject* before = panel();
    roll();
    const auto faces = run().GetSavedDiceResult("7");
    ASSERT_TRUE(faces);
    ASSERT_EQ(faces->size(), 2u);
    const int sum = (*faces)[0] + (*faces)[1];
    EXPECT_EQ(panel(), before) << "the rolled section keeps its panel";
    EXPECT_EQ(panelText("DiceSum/DiceValue"), std::to_string(sum));
    EXPECT_EQ(panelText("Final/FinalValue"), std::to_string(sum + 3));
    EXPECT_FALSE(toggle()->interactable);
    // The check needs 10 with the hero's Strength of 3, so the dice must add up to at least 7.
    // Faces 3 and 5 give 8 + 3 = 11 and open the first link; faces 2 and 4 give 6 + 3 = 9 and open
    // the second. One link is open in either case.
    const bool high = sum + 3 >= 10;
    EXPECT_EQ(linkButton(1)->interactable, high);
    EXPECT_EQ(linkButton(2)->interactable, !high);
    EXPECT_EQ(PersistentStorage::GetCodeWords().find("x"), std::string::npos)
        << "the roll wrote no codeword";
    // The toggle is locked by now, so this second attempt must leave both the record and the sound
    // count as they were. The record is the section id followed by the faces, separated by commas.
    roll();
    EXPECT_EQ(PersistentStorageWrapper::GetDiceResult(),
              "7," + std::to_string((*faces)[0]) + "," + std::to_string((*faces)[1]))
        << "a locked toggle stores nothing";
    EXPECT_EQ(audio->playCount("Audio/dice_roll"), 1);
}

TEST_F(DiceCheckTest, TheResultSitsUnderItsLabelAndNothingIsDrawnOverTheRollButton) {
    engine::Random::seed(5);
    openAt("7");
    frames(30);  // the section's fade-in has ended
    // Both passes use the same open section, so the unrolled state has to come first: a roll
    // cannot be undone.
    for (const bool rolled : {false, true}) {
        SCOPED_TRACE(rolled ? "rolled" : "before the roll");
        if (rolled) {
            roll();
            frames(30);  // the splat's animation has ended
        }
        // Brings the rectangles up to date before they are read; positions from before the roll
        // could otherwise be compared.
        engine.forceLayout();
        const engine::Rect button = toggle()->gameObject().rect().world;
        // Rectangles that merely share an edge have an intersection of zero width or height and do
        // not count as overlapping.
        const auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
            const engine::Rect both = a.intersect(b);
            return both.width > 0 && both.height > 0;
        };
        // How strongly an object is really drawn: its own alpha times the opacity it gets from the
        // hierarchy. Either factor at 0 hides it, so checking the colour alone would miss a faded
        // parent. An object without a graphic counts as unseen.
        const auto seen = [](engine::GameObject& object) {
            const auto* graphic = object.getComponent<engine::Graphic>();
            return (graphic ? graphic->color.a : 0.0f) * engine::effectiveOpacity(object);
        };
        // The shown texts of the card: each value under its own label, none over the button.
        const struct {
            const char* label;
            const char* value;
        } tiles[] = {{"Stats/StatsLabel", "Stats/StatsValue"},
                     {"DiceSum/DiceLabel", "DiceSum/DiceValue"},
                     {"Final/FinalLabel", "Final/FinalValue"}};
        for (const auto& t : tiles) {
            SCOPED_TRACE(t.value);
            engine::GameObject* label = panel()->findChild(t.label);
            engine::GameObject* value = panel()->findChild(t.value);
            ASSERT_TRUE(label && value);
            const engine::Rect l = label->rect().world;
            const engine::Rect v = value->rect().world;
            // World y grows upwards, so the top edge of the number must lie below the middle of
            // its label. The next check allows less than one unit of sideways offset between their
            // centres.
            EXPECT_LT(v.max().y, l.centre().y) << "the number is under its label";
            EXPECT_LT(std::abs(v.centre().x - l.centre().x), 1.0f);
            for (const engine::Rect& r : {l, v})
                EXPECT_FALSE(overlaps(r, button)) << "clear of the roll button";
            EXPECT_GT(seen(*value), 0.99f) << "the number can be seen";
        }
        EXPECT_EQ(panelText("Final/FinalLabel"), "Result:");
        if (!rolled) {
            EXPECT_EQ(panelText("Final/FinalValue"), "0");
        }
        // The splat is drawn before (behind) the dice, and nothing after the button covers it.
        engine::GameObject* splat = panel()->findChild("Splat");
        ASSERT_TRUE(splat);
        for (auto* die : engine.findAll("tag:DiceContainer"))
            EXPECT_LT(splat->siblingIndex(), die->siblingIndex());
        EXPECT_EQ(splat->getComponentInChildren<engine::Text>(true), nullptr)
            << "the splat carries no number";
        for (auto* child : panel()->children()) {
            // Later siblings are drawn over earlier ones, so children up to and including the
            // button cannot cover it and are skipped.
            if (child->siblingIndex() <= toggle()->gameObject().siblingIndex()) continue;
            for (auto* text : child->getComponentsInChildren<engine::Text>(true))
                EXPECT_FALSE(overlaps(text->gameObject().rect().world, button))
                    << text->gameObject().name();
        }
        EXPECT_NEAR(seen(*splat), rolled ? 1.0f : 0.0f, 1e-3f) << "the splat shows once rolled";
    }
}

TEST_F(DiceCheckTest, ALongFrameChangesTheFacesOnceAndTheRemainderChangesThemOnTheNext) {
    openAt("7");
    tapObject(toggle()->gameObject());  // the roll starts; its first step gathers that frame
    auto* roller = panel()->getComponent<dice::DiceRollHelper>();
    ASSERT_TRUE(roller->isRolling());
    // Time gathered: 1/60 s, then after each frame below (a face change takes 0.1 s off).
    const struct {
        float seconds;
        int changes;
    } steps[] = {{0.25f, 1},   // 0.267: one change only, 0.167 carried
                 {0.001f, 1},  // 0.168: the carried time changes the faces again
                 {0.001f, 0},  // 0.069
                 {0.05f, 1}};  // 0.119
    for (const auto& s : steps) {
        SCOPED_TRACE(s.seconds);
        // The faces a change would draw, from the same random state.
        const auto before = engine::Random::generator();
        std::vector<std::string> expected;
        for (auto* die : engine.findAll("tag:DiceContainer"))
            expected.push_back(die->child(0)->getComponent<engine::Image>()->sprite->name());
        for (int change = 0; change < s.changes; ++change)
            for (auto& face : expected)
                face = "die" + std::to_string(engine::Random::range(0, 5) + 1);
        const auto after = engine::Random::generator();
        engine::Random::generator() = before;

        engine.step(s.seconds);
        // Comparing generator states catches a missing or extra draw even when the faces happen to
        // come out alike.
        EXPECT_TRUE(engine::Random::generator() == after)
            << "the frame drew faces for exactly " << s.changes << " change(s)";
        std::vector<std::string> shown;
        for (auto* die : engine.findAll("tag:DiceContainer"))
            shown.push_back(die->child(0)->getComponent<engine::Image>()->sprite->name());
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DiceCheckTest, ARolledSectionShowsItsRememberedRollAfterARestart) {
    // Visit and roll are stored before the section opens, as a restart would find them. Faces 3
    // and 5 add up to 8, and Strength 3 makes 11, which reaches 10 and opens the first link.
    PersistentStorage::setEpisodeVisited("7");
    PersistentStorageWrapper::SetDiceResult("7", {3, 5});
    openAt("7");
    ASSERT_TRUE(panel());
    std::vector<std::string> shown;
    for (auto* die : engine.findAll("tag:DiceContainer"))
        shown.push_back(die->child(0)->getComponent<engine::Image>()->sprite->name());
    EXPECT_EQ(shown, (std::vector<std::string>{"die3", "die5"}));
    EXPECT_EQ(panel()->getComponent<dice::DiceRollHelper>()->getDiceResult(),
              (std::vector<std::int32_t>{3, 5}));
    EXPECT_FALSE(toggle()->interactable);
    EXPECT_EQ(panelText("DiceSum/DiceValue"), "8");
    EXPECT_EQ(panelText("Final/FinalValue"), "11");
    EXPECT_EQ(engine.find("Splat")->getComponent<engine::Image>()->color, engine::Color::white());
    EXPECT_TRUE(linkButton(1)->interactable);
    EXPECT_FALSE(linkButton(2)->interactable);
}

TEST_F(DiceCheckTest, ADamagedRememberedRollIsLoggedAndTheSectionStillShows) {
    PersistentStorage::setEpisodeVisited("7");
    // The "x" stands where a face should be, so the whole record is refused rather than read in
    // part. The section then behaves as if it had not been rolled: sum 0 and an open toggle.
    engine::Preferences::store().setString("DiceResult", "7,x,3");
    openAt("7");
    EXPECT_EQ(section(), "7");
    ASSERT_TRUE(panel());
    EXPECT_EQ(panelText("DiceSum/DiceValue"), "0");
    EXPECT_TRUE(log.contains("the remembered roll of section '7'"));
    EXPECT_EQ(links().size(), 2u);
    ASSERT_TRUE(toggle()->interactable) << "a record that does not read is no roll";
    roll();
    const auto faces = run().GetSavedDiceResult("7");
    ASSERT_TRUE(faces);
    EXPECT_EQ(PersistentStorageWrapper::GetDiceResult(),
              "7," + std::to_string((*faces)[0]) + "," + std::to_string((*faces)[1]))
        << "the new roll takes the damaged record's place";
    EXPECT_FALSE(toggle()->interactable);
    EXPECT_EQ(panelText("DiceSum/DiceValue"), std::to_string((*faces)[0] + (*faces)[1]));
}

TEST_F(DiceCheckTest, APanelStaysOnlyWithTheSectionItWasMadeFor) {
    PersistentStorage::setEpisodeVisited("7");
    PersistentStorageWrapper::SetDiceResult("7", {6, 6});
    // Section 8 gets a roll of its own, so having a remembered roll is not enough to keep the
    // panel; it must belong to the section shown.
    PersistentStorageWrapper::SetDiceResult("8", {1, 1});
    openAt("7");
    engine::GameObject* seven = panel();
    ASSERT_TRUE(seven);
    controller()->InitEpisode("7");
    EXPECT_EQ(panel(), seven) << "shown again, the rolled section keeps its panel";
    controller()->InitEpisode("8");
    // One frame passes so that the removal of the old panel has taken effect before it is looked
    // for.
    frames(1);
    EXPECT_EQ(panel(), nullptr) << "another rolled section does not inherit it";
}

TEST_F(DiceCheckTest, LeavingTheSectionRemovesItsPanel) {
    openAt("7");
    ASSERT_TRUE(panel());
    PersistentStorageWrapper::SetDiceResult("7", {6, 6});
    engine.find("Canvas")->getComponent<GameBookController>()->InitEpisode("8");
    // Checked with no frame in between: the old panel must already be out of reach of a search by
    // name. Its dice containers are looked for after one frame.
    EXPECT_EQ(panel(), nullptr);
    frames(1);
    EXPECT_TRUE(engine.findAll("tag:DiceContainer").empty());
}

}  // namespace
}  // namespace gloam::reading
