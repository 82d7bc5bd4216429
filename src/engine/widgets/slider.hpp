#pragma once

#include <string>

#include "engine/event.hpp"
#include "engine/game_object.hpp"
#include "engine/widgets/selectable.hpp"

namespace gloam::engine {

class Slider : public CloneableComponent<Slider, Selectable> {
  public:
    enum class Direction { LeftToRight, BottomToTop, TopToBottom };
    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    // Children the slider moves: the fill spans up to the value, the handle sits at it.
    GameObject* fillRect = nullptr;
    GameObject* handleRect = nullptr;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // The range; the value is clamped into it.
    void setRange(float min, float max);
    // Clamped to the range (rounded for whole numbers); the handlers run when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }
    // A press or drag at the point (canvas units) on the slider's rectangle.
    void setFromPointer(Vec2 at);
    // One step: a whole number, else a tenth of the range.
    float step() const;

    // A press captures the pointer (the list around does not move under a slider) and sets
    // the value where it went down, then wherever it is dragged.
    PointerReply onPointer(const PointerEvent& event) override;
    // Left and Right step the value down and up.
    bool onKey(const KeyPress& press) override;
    void update() override { placeSliderParts(); }
    void placeParts() override;
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "Slider"; }
    void describe(Json& out) const override;

  private:
    float clampValue(float v) const;
    void placeSliderParts() const;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace gloam::engine
