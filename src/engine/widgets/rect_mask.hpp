#pragma once

#include "engine/game_object.hpp"

namespace gloam::engine {

// Limits the drawing and the hit-testing of the descendants to this object's rectangle.
class RectMask : public CloneableComponent<RectMask> {
  public:
    bool clipsChildren() const override { return enabled(); }
    std::string_view typeName() const override { return "RectMask"; }
};

}  // namespace gloam::engine
