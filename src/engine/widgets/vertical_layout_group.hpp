#pragma once

#include <optional>
#include <string>

#include "engine/game_object.hpp"

namespace gloam::engine {

// Stacks the shown children from the top down with spacing and padding; each child's height
// is its layout element's preferred height, else its text's height, else its own height. A
// stack whose own height is set (not fitted) shares the height left over among the children
// by their layout elements' flexible heights.
class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup> {
  public:
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    // Children span the width inside the padding.
    bool controlChildWidth = true;
    // The object's own height follows its children.
    bool fitHeight = true;

    // Places the children and, when fitting, sizes the object; gives the total height.
    float arrange();
    bool layoutChildren() override {
        arrange();
        return true;
    }
    std::optional<float> layoutHeight(float) const override { return total_; }
    std::string_view typeName() const override { return "VerticalLayoutGroup"; }

  private:
    float childHeight(const GameObject& child, float width) const;
    std::optional<float> total_;
};

}  // namespace gloam::engine
