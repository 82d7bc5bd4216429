#pragma once

#include <optional>
#include <string>

#include "engine/game_object.hpp"

namespace gloam::engine {

class LayoutElement : public CloneableComponent<LayoutElement> {
  public:
    float preferredHeight = -1;  // negative: none
    // The share of the height a stack that does not fit its children has left over, added to
    // this child's (0: none): a text between a header and a bar anchored to the canvas edges.
    float flexibleHeight = 0;
    bool ignoreLayout = false;
    std::optional<float> layoutHeight(float) const override {
        if (preferredHeight < 0) return std::nullopt;
        return preferredHeight;
    }
    std::string_view typeName() const override { return "LayoutElement"; }
    void describe(Json& out) const override;
};

}  // namespace gloam::engine
