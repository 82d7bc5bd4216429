/*
 * Runs an animated dice throw. Init binds the dice to three parallel lists (object, image and face
 * index) that share one index per die, and shows the starting faces. RollTheDice binds afresh and
 * starts a routine that keeps changing the faces until StopTheDice clears the shared flag. The
 * result is read back from the pictures on show, so what the player sees is what counts.
 */
#include "ui/dice_roll_helper.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"
#include "text/resource_table.hpp"
#include "ui/gamebook_repository_object.hpp"

namespace gloam::dice {
namespace {

constexpr int kFaces = 6;

// Turns a pip count into an index into the face list: 1 gives 0, 6 gives 5, and 9 is held to 6 and
// gives 5.
std::int32_t faceIndex(std::int32_t value) {
    // A remembered face outside 1..6 cannot come from a roll; show the nearest face.
    return std::clamp(value, 1, kFaces) - 1;
}

}  // namespace

std::vector<engine::SpritePtr> DiceRollHelper::loadFaces() {
    std::vector<engine::SpritePtr> faces;
    for (int pips = 1; pips <= kFaces; ++pips)
        faces.push_back(engine::Sprite::load(text::res::kDieFace + std::to_string(pips)));
    return faces;
}

void DiceRollHelper::Init() {
    _intervalTime = 0;
    // On this screen the dice already stand in the scene; elsewhere they are rebuilt from the
    // template.
    if (engine::currentSceneName() == "GameCreation")
        _diceObj = engine::Engine::get().findAllWithTag("Dice");
    else
        _diceObj = GetExistingDiceObjects();
    // Both lists must be as long as _diceObj, because showFace indexes them without a check. Index
    // 0 stands for one pip.
    _curDie.assign(_diceObj.size(), 0);
    _dieImage.assign(_diceObj.size(), nullptr);

    const std::string section = character::PersistentStorage::getActiveEpisode();
    const auto saved =
        character::queryOr(std::optional<std::vector<std::int32_t>>(),
                           "the remembered roll of section '" + section + "'", [&] {
                               auto* sheet = content::GamebookRepositoryObject::playSheet();
                               return sheet ? sheet->GetSavedDiceResult(section) : std::nullopt;
                           });
    if (saved) {
        // The shorter list sets the limit: two saved faces for three dice leave the third at one
        // pip.
        for (std::size_t i = 0; i < _curDie.size() && i < saved->size(); ++i)
            _curDie[i] = faceIndex((*saved)[i]);
    }
    for (std::size_t i = 0; i < _diceObj.size(); ++i) {
        _dieImage[i] = _diceObj[i]->getComponent<engine::Image>();
        showFace(i);
    }
}

void DiceRollHelper::showFace(std::size_t die) {
    engine::Image* image = _dieImage[die];
    const auto face = static_cast<std::size_t>(_curDie[die]);
    // A die without an image is skipped, and an empty face list leaves the pictures as they were.
    if (image && face < Dice.size()) image->setSprite(Dice[face]);
}

std::vector<engine::GameObject*> DiceRollHelper::GetExistingDiceObjects() {
    // Containers from an earlier Init go first, so repeated rolls do not pile up dice.
    DestroyExistingDice(engine::Engine::get().findAllWithTag("DiceContainer"));
    // A negative count becomes 0; cast directly to an unsigned size it would turn into a huge one.
    std::vector<engine::GameObject*> slots(
        static_cast<std::size_t>(std::max<std::int32_t>(numberOfDice, 0)), nullptr);
    const auto containers = CreateDiceContainers(std::move(slots));
    std::vector<engine::GameObject*> dice;
    for (engine::GameObject* container : containers)
        if (container && container->childCount() > 0) dice.push_back(container->child(0));
    return dice;
}

std::vector<engine::GameObject*> DiceRollHelper::CreateDiceContainers(
    std::vector<engine::GameObject*> slots) {
    if (!dicePanelTemplate) return {};
    for (auto& slot : slots) {
        engine::GameObject& copy =
            engine::Engine::get().instantiate(*dicePanelTemplate, gameObject());
        copy.setActive(true);
        // Three parts of the panel stay drawn above the dice.
        copy.setSiblingIndex(copy.siblingIndex() - 3);
        slot = &copy;
    }
    return slots;
}

void DiceRollHelper::DestroyExistingDice(const std::vector<engine::GameObject*>& containers) {
    for (engine::GameObject* container : containers)
        engine::Engine::get().destroy(*container);
}

engine::Routine DiceRollHelper::InitRolling() {
    while (_isRolling) {
        _intervalTime += engine::Time::deltaTime();
        if (_intervalTime >= kFaceInterval) {
            for (std::size_t i = 0; i < _curDie.size(); ++i) {
                _curDie[i] = engine::Random::range(0, kFaces - 1);
                showFace(i);
            }
            // Taking off one interval keeps the excess: 0.12 s leaves 0.02 s, so slow frames do
            // not stretch the average pace.
            _intervalTime -= kFaceInterval;
        }
        co_await engine::nextFrame();
    }
}

void DiceRollHelper::RollTheDice() {
    // Set before the routine starts, since its loop tests the flag first and would otherwise end
    // at once.
    _isRolling = true;
    Init();
    startRoutine(InitRolling());
}

void DiceRollHelper::StopTheDice() {
    // The routine ends when it next wakes, without drawing again, so the last faces stay.
    _isRolling = false;
}

std::vector<std::int32_t> DiceRollHelper::getDiceResult() const {
    std::vector<std::int32_t> result;
    for (const engine::Image* image : _dieImage) {
        std::string name = image && image->sprite ? image->sprite->name() : std::string();
        // Strips the prefix, so "die4" becomes "4".
        for (std::size_t at = name.find("die"); at != std::string::npos; at = name.find("die"))
            name.erase(at, 3);
        std::int32_t pips = 0;
        const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), pips);
        // The whole remainder must be a number: "die5" gives 5, while "die5b" or a missing picture
        // gives 0. An entry is added either way, so positions still match the dice.
        result.push_back(ec == std::errc() && ptr == name.data() + name.size() ? pips : 0);
    }
    return result;
}

}  // namespace gloam::dice
