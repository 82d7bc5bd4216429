#pragma once

#include <optional>
#include <string>

#include "engine/game_object.hpp"

namespace gloam::engine {

class LayoutElement : public CloneableComponent<LayoutElement> {
  public:
    float preferredHeight = -1;  // negative: none
    bool ignoreLayout = false;
    std::optional<float> layoutHeight(float) const override {
        if (preferredHeight < 0) return std::nullopt;
        return preferredHeight;
    }
    std::string_view typeName() const override { return "LayoutElement"; }
    void describe(Json& out) const override;
};

}  // namespace gloam::engine
