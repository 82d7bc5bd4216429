// The animated dice: faces switch at random about ten times a second while a roll runs, freeze
// when it stops, and are read back as numbers from the names of their pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/widgets.hpp"

namespace gloam::dice {

class DiceRollHelper : public engine::CloneableComponent<DiceRollHelper> {
  public:
    static constexpr float kFaceInterval = 0.1f;

    // The six face pictures; entry k shows k+1 pips, named "die" and the count.
    std::vector<engine::SpritePtr> Dice;
    // On the reading screen: the template of one die container (tagged "DiceContainer", its
    // first child carries the die's picture).
    engine::GameObject* dicePanelTemplate = nullptr;
    std::int32_t numberOfDice = 2;

    void start() override { Init(); }

    // Binds the roller to its dice and shows their starting faces (the remembered ones of the
    // active section, else one pip).
    void Init();
    void RollTheDice();
    void StopTheDice();
    // One pip count per die, in die order.
    std::vector<std::int32_t> getDiceResult() const;

    bool isRolling() const { return _isRolling; }
    const std::vector<engine::GameObject*>& diceObjects() const { return _diceObj; }

    // The six faces at "Sprites/Dice/die1" ... "die6".
    static std::vector<engine::SpritePtr> loadFaces();

    void remapReferences(const engine::CloneMap& map) override {
        dicePanelTemplate = map.map(dicePanelTemplate);
    }
    std::string_view typeName() const override { return "DiceRollHelper"; }

  private:
    std::vector<engine::GameObject*> GetExistingDiceObjects();
    std::vector<engine::GameObject*> CreateDiceContainers(std::vector<engine::GameObject*> slots);
    void DestroyExistingDice(const std::vector<engine::GameObject*>& containers);
    engine::Routine InitRolling();
    void showFace(std::size_t die);

    bool _isRolling = false;
    float _intervalTime = 0;
    std::vector<std::int32_t> _curDie;
    std::vector<engine::Image*> _dieImage;
    std::vector<engine::GameObject*> _diceObj;
};

}  // namespace gloam::dice
