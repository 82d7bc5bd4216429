#pragma once

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/sprite.hpp"
#include "engine/widgets/graphic.hpp"

namespace gloam::engine {

class Image : public CloneableComponent<Image, Graphic> {
  public:
    SpritePtr sprite;
    // Shown in place of the sprite while set (a control's disabled look).
    SpritePtr overrideSprite;
    bool preserveAspect = false;
    // Picture pixels at each edge drawn unstretched (0: the whole picture stretches).
    float sliceBorder = 0;

    // Loads the picture at the resource path (logged when missing; the image then has none).
    void setSprite(std::string_view resourcePath);
    void setSprite(SpritePtr s) { sprite = std::move(s); }
    SpritePtr activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // The picture's own size in pixels (0 x 0 without a picture).
    Vec2 naturalSize() const;
    // Sizes the rectangle to the natural size.
    void setNativeSize();

    std::string_view typeName() const override { return "Image"; }
    void describe(Json& out) const override;
    void draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const override;
    void listPictures(std::vector<std::string>& out) const override;
};

}  // namespace gloam::engine
