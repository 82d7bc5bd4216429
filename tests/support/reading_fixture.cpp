/*
 * Builds a throwaway asset folder from the fixture story and generated pictures, then drives the
 * reading screen over it. SetUp installs the store before the language is saved, and tests store a
 * character before they open a section. The helpers find the canvas and links afresh on each call,
 * so they follow the screen as sections change.
 */
#include "reading_fixture.hpp"

#include <stdexcept>

#include "app/screens.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"
#include "ui/gamebook_repository_object.hpp"

namespace gloam::test {
namespace {

void writePicture(const std::filesystem::path& file, int width, int height) {
    // Four bytes a pixel, all 200: a picture of 4 by 4 takes 64 bytes.
    writePng(file, width, height,
             std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200));
}

}  // namespace

void ReadingTest::SetUp() {
    EngineTest::SetUp();
    const auto story = fixturesFolder() / "reading_story";
    // The story is copied so that the pictures written below land in the temporary folder and not
    // among the fixtures.
    std::filesystem::copy(story, assets.path(), std::filesystem::copy_options::recursive);
    for (int pips = 1; pips <= 6; ++pips)
        writePicture(assets.path() / ("Sprites/Dice/die" + std::to_string(pips) + ".png"), 4, 4);
    for (const char* name :
         {"Sprites/btn_link_disabled", "Sprites/UI/btn_link", "Sprites/UI/card",
          "Sprites/btn_dice_normal_English", "Sprites/btn_dice_hover_alt", "Sprites/btn_dice_hover",
          "Sprites/UI/blood_splat", "Sprites/UI/button", "Sprites/UI/button_danger"})
        writePicture(assets.path() / (std::string(name) + ".png"), 4, 4);
    writePicture(assets.path() / "Sprites/Gallery/01_doorway.png", 30, 20);
    engine::Resources::setRoot(assets.path());
    // Sprites kept from an earlier test would belong to another asset folder.
    engine::Sprite::clearCache();
    engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
    audio = new engine::SilentAudio();
    engine::Audio::install(std::unique_ptr<engine::AudioBackend>(audio));
    character::PersistentStorage::SetLanguage("English");
    shell::registerGameScreens(engine.screens());
}

void ReadingTest::TearDown() {
    engine.shutdown();
    engine::Audio::install(nullptr);
    EngineTest::TearDown();
}

void ReadingTest::createCharacter(int strength, int agility, int will, int hp, int psych) {
    using W = character::PersistentStorageWrapper;
    W::setStrength(strength);
    W::setAgility(agility);
    W::setWill(will);
    W::setMaxHP(hp);
    W::setHP(hp);
    W::setMaxPsych(psych);
    W::setPsych(psych);
    W::setCharacterCreated(true);
}

void ReadingTest::openAt(const std::string& section, const std::string& screen) {
    // Must come before the load, since the screen picks its section from this value.
    character::PersistentStorage::setActiveEpisode(section);
    engine.loadScene(screen);
    engine.step();
    engine.step();
}

std::vector<engine::GameObject*> ReadingTest::links() {
    return engine.findAll("tag:Episode_Link");
}

void ReadingTest::tapObject(engine::GameObject& object) {
    engine::scrollIntoView(object);
    // The centre is read after scrolling, because scrolling can move the object.
    tapAt(object.rect().world.centre());
}

void ReadingTest::tapLink(std::size_t k) {
    auto all = links();
    // Stops before the index below can run past the end; link 1 is all[0].
    ASSERT_GE(all.size(), k) << "section " << section() << " has no link " << k;
    tapObject(*all[k - 1]);
    frames(1);
}

reading::GameBookController* ReadingTest::controller() {
    engine::GameObject* canvas = engine.find("Canvas");
    return canvas ? canvas->getComponent<reading::GameBookController>() : nullptr;
}

std::string ReadingTest::section() {
    auto* c = controller();
    // Without a canvas or controller the answer is an empty id, so failure messages can call this
    // on any screen.
    return c ? c->getCurrentSectionId() : std::string();
}

std::string ReadingTest::linkCaption(std::size_t k) {
    auto all = links();
    if (all.size() < k) return {};
    auto* text = all[k - 1]->getComponentInChildren<engine::Text>(true);
    return text ? text->text : std::string();
}

character::CharacterSheet& ReadingTest::run() {
    character::CharacterSheet* sheet = content::GamebookRepositoryObject::playSheet();
    // Throws because a function that returns a reference cannot use the fatal ASSERT macros, which
    // return without a value.
    if (!sheet) throw std::runtime_error("no gamebook holder has started a session");
    return *sheet;
}

}  // namespace gloam::test
