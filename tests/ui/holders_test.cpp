/*
 * Checks the objects that live on across screens: the story repository, the language texts and the
 * sound manager. Each screen adds its own set of holders, the first set stays, and later copies
 * remove themselves, so a change of screen neither reloads the story nor restarts the music. The
 * holders read language and sound options from persistent storage when they start, which is why
 * the tests store them before opening a screen. Sizing of texts and navigation by screen name are
 * tried on the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/resources.hpp"
#include "engine_fixture.hpp"
#include "story/persistent_storage.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/holders_layout.hpp"
#include "ui/language_manager.hpp"
#include "ui/services.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;

// Screens that carry the holders, over the shipped assets.
class HoldersTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // The root has to be set before a screen opens, because the holders load their files as
        // they start.
        engine::Resources::setRoot(test::sourceAssetsFolder());
        // `Audio` takes ownership below. The plain pointer is kept just to count plays and is good
        // until `TearDown` installs null.
        audio = new engine::SilentAudio();
        engine::Audio::install(std::unique_ptr<engine::AudioBackend>(audio));
        PersistentStorage::SetLanguage("English");
        engine.screens().add("A", [](engine::Scene& s) { addLongLivedHolders(s); });
        engine.screens().add("B", [](engine::Scene& s) {
            addLongLivedHolders(s);
            s.create("Marker");
        });
    }
    void TearDown() override {
        engine.shutdown();  // the screens go before the services do, as in the game
        test::EngineTest::TearDown();
        engine::Audio::install(nullptr);
    }
    // The first step swaps the screen, as the navigation test shows with a single step; the second
    // gives the new screen's objects a further frame to start or remove themselves.
    void go(const char* screen) {
        engine.loadScene(screen);
        engine.step();
        engine.step();
    }
    engine::SilentAudio* audio = nullptr;
    // A member of the fixture, so it is destroyed after `TearDown` has shut the engine down and no
    // holder can still point into it.
    ui::Services services;
};

TEST_F(HoldersTest, TheFirstHoldersLiveOnAndLaterCopiesRemoveThemselves) {
    go("A");
    auto* repository = content::GamebookRepositoryObject::Instance();
    auto* language = localisation::LanguageManager::Instance();
    auto* sound = SoundManager::Instance();
    ASSERT_TRUE(repository && language && sound);
    ASSERT_TRUE(repository->repository);
    // The address is kept because the same pointer after the change of screen shows that the
    // document was not loaded a second time.
    const auto* book = repository->repository->gamebook();
    ASSERT_TRUE(book) << "the English story loads for the stored language";
    go("B");
    EXPECT_EQ(engine.currentSceneName(), "B");
    EXPECT_EQ(content::GamebookRepositoryObject::Instance(), repository);
    EXPECT_EQ(repository->repository->gamebook(), book)
        << "the first repository stays the only one";
    EXPECT_EQ(localisation::LanguageManager::Instance(), language);
    EXPECT_EQ(SoundManager::Instance(), sound);
    // The instance alone would not reveal a leftover copy, so the objects are counted by name too.
    EXPECT_EQ(engine.findAll("SoundManager").size(), 1u);
    EXPECT_EQ(SoundManager::FindByName(), sound);
    EXPECT_EQ(audio->playCount("Audio/music_loop"), 1) << "the music does not restart";
}

TEST_F(HoldersTest, SwitchingTheLanguageReloadsTheDocument) {
    go("A");
    auto* holder = content::GamebookRepositoryObject::Instance();
    ASSERT_TRUE(holder && holder->repository);
    EXPECT_TRUE(holder->repository->FindEpisode("Awakening")->number.has_value());
    // No story is found for this language, so the switch must drop the old document rather than go
    // on serving the English one.
    PersistentStorage::SetLanguage("Klingon");
    holder->SwitchGamebookLanguage();
    EXPECT_EQ(holder->repository->gamebook(), nullptr);
    // A lookup without a document still gives an episode, one with no number, so callers can test
    // the number instead of the pointer.
    EXPECT_FALSE(holder->repository->FindEpisode("Awakening")->number.has_value());
    EXPECT_EQ(holder->repository->sheet(), holder->rulesSheet()) << "the sheet stays";
}

TEST_F(HoldersTest, TheHandedServicesServeEveryScreenAndOutliveTheHolder) {
    for (const char* name : {"C", "D"})
        engine.screens().add(name, [this](engine::Scene& s) {
            addLongLivedHolders(s);
            // Runs on every screen, after the holders were added. On the second screen the
            // surviving holder must keep the services it already has.
            ui::handServices(s, services);
        });
    go("C");
    auto* holder = content::GamebookRepositoryObject::Instance();
    ASSERT_TRUE(holder);
    // The holder refers to the session and repository owned by `services` and does not make its
    // own, so `services` has to live longer than the holder.
    EXPECT_EQ(holder->session, services.session.get());
    EXPECT_EQ(holder->repository, services.repository.get());
    ASSERT_TRUE(services.repository->gamebook()) << "the holder's start loads the story";
    // Both must be one sheet: with two, the story's actions would change numbers that the session
    // does not see.
    EXPECT_EQ(services.repository->sheet(), &services.session->sheet())
        << "the actions go to the session's run";
    ASSERT_TRUE(services.texts.language) << "the language holder loads into the run's texts";
    EXPECT_EQ(localisation::LanguageManager::Instance()->language(), services.texts.language.get());
    // An episode with a name is headed by that name, while a numbered one takes the app's name
    // from the texts, each followed by a full stop.
    EXPECT_EQ(services.session->enter("Awakening").header, "Awakening.");
    EXPECT_EQ(services.session->enter("1").header,
              services.texts.language->getSlugByName("app_name") + ".")
        << "the session's header comes from the run's texts";
    go("D");
    EXPECT_EQ(content::GamebookRepositoryObject::Instance(), holder);
    EXPECT_EQ(engine.findAll("GamebookRepositoryObject").size(), 1u);
    EXPECT_EQ(content::GamebookRepositoryObject::playSession(), services.session.get());
}

TEST_F(HoldersTest, OptionsMuteTheSourcesThatStillPlay) {
    // Stored before the screen opens, since the sound manager applies the option when it starts.
    PersistentStorage::setMusicOption(0);
    go("A");
    auto* sound = SoundManager::Instance();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->musicSource->mute());
    EXPECT_TRUE(sound->musicSource->isPlaying()) << "muted music keeps playing silently";
    EXPECT_FALSE(sound->efxSource->mute());
    // Effects are muted apart from the music: the music option above left the effect source
    // audible.
    sound->MuteSounds(true);
    sound->PlayDiceRollSound();
    EXPECT_TRUE(sound->diceSource->mute());
    EXPECT_EQ(audio->playCount("Audio/dice_roll"), 1) << "a muted effect still starts";
    sound->MuteMusic(false);
    EXPECT_FALSE(sound->musicSource->mute());
    // The count stays at 1 because the music went on playing while muted, so unmuting has nothing
    // to start.
    EXPECT_EQ(audio->playCount("Audio/music_loop"), 1) << "unmuting does not restart the music";
}

TEST_F(HoldersTest, LanguageHolderLoadsTheStoredLanguageWhenItStarts) {
    go("A");
    // The test makes no load call of its own; the text can come only from what the holder loaded
    // at start.
    EXPECT_EQ(localisation::LanguageManager::text("error"), "Error");
}

TEST_F(HoldersTest, FontHelperSizesReadingTextsAndGivesFrenchItsFace) {
    go("A");
    auto& object = engine.scene().create("Probe");
    auto& plain = object.addComponent<engine::Text>();
    auto& rich = object.addComponent<engine::RichText>();
    // Both kinds of text begin with the same face, so a later change or lack of change is down to
    // the helper.
    plain.style.font = rich.style.font = "Fonts/PTSerif-Regular";
    localisation::FontHelper::AdjustFontSize(plain);
    localisation::FontHelper::AdjustRichTextFontSize(rich);
    // With no size chosen yet the helper falls back to 30 points, converted to the layout's units.
    EXPECT_FLOAT_EQ(plain.style.size, localisation::FontHelper::unitsForPoints(30));
    EXPECT_FLOAT_EQ(rich.style.size, localisation::FontHelper::unitsForPoints(30));
    // A stored size reaches a text when the helper is run on it again, hence the second call.
    PersistentStorage::setFontSizeOption(34);
    localisation::FontHelper::AdjustFontSize(plain);
    EXPECT_FLOAT_EQ(plain.style.size, localisation::FontHelper::unitsForPoints(34));
    for (const char* language : {"English", "Bulgarian"}) {
        PersistentStorage::SetLanguage(language);
        localisation::FontHelper::AdjustFontStyle(plain);
        localisation::FontHelper::AdjustRichTextFontStyle(rich);
        EXPECT_EQ(plain.style.font, "Fonts/PTSerif-Regular") << language;
        EXPECT_EQ(rich.style.font, "Fonts/PTSerif-Regular") << language;
    }
    PersistentStorage::SetLanguage("French");
    // The style is stored only now, after the loop, so the loop shows English and Bulgarian
    // without it and these lines show French with it.
    PersistentStorage::setFontStyle("gothic");
    localisation::FontHelper::AdjustFontStyle(plain);
    localisation::FontHelper::AdjustRichTextFontStyle(rich);
    EXPECT_EQ(plain.style.font, "Fonts/KellySlab-Regular");
    EXPECT_EQ(rich.style.font, "Fonts/KellySlab-Regular");
}

TEST_F(HoldersTest, NavigationLoadsScreensByNameAndKeepsTheScreenForAnUnknownOne) {
    go("A");
    // The request must leave the current screen in place and put the missing screen's name in the
    // log.
    GameManager::LoadGamebook();  // no such screen is registered here
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "A");
    EXPECT_TRUE(log.contains("GameBook"));
    // Registering the screen now lets the same kind of request succeed below.
    engine.screens().add(screens::kBook, [](engine::Scene& s) { addLongLivedHolders(s); });
    // The language decides the name of the opening episode, so it has to be stored before the new
    // game begins.
    PersistentStorage::SetLanguage("French");
    PersistentStorage::setEpisodeVisited("1");
    PersistentStorage::setGallery("64");
    GameManager::NewGame();
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "GameBook");
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "l'\u00e9veilleur");
    // A new game forgets the visited episodes but keeps the gallery, which belongs to the player
    // and not to one run.
    EXPECT_FALSE(PersistentStorage::IsEpisodeVisited("1"));
    EXPECT_EQ(PersistentStorage::getGallery(), "64");
    // Resuming goes by the stored screen name: it opens "A", although the story screen is the
    // current one.
    PersistentStorage::setLastActiveScene("A");
    GameManager::Resume();
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "A");
}

}  // namespace
}  // namespace gloam::shell
