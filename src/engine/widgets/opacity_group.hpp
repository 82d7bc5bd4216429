#pragma once

#include <string>

#include "engine/game_object.hpp"

namespace gloam::engine {

// An opacity shared by a subtree, and whether its controls take input.
class OpacityGroup : public CloneableComponent<OpacityGroup> {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float a);

    float subtreeOpacity() const override { return alpha_; }
    bool letsHitsThrough() const override { return !blocksRaycasts; }
    std::string_view typeName() const override { return "OpacityGroup"; }
    void describe(Json& out) const override;

  private:
    float alpha_ = 1;
};

// Effective opacity of an object: the product of the opacity groups on it and its parents.
float effectiveOpacity(const GameObject& object);
// Whether the opacity groups on the object and its parents all let input through.
bool groupsAllowInput(const GameObject& object);
bool groupsBlockRaycasts(const GameObject& object);

}  // namespace gloam::engine
