// Small builders and finders that the screen layouts and controllers share.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/scene.hpp"
#include "engine/widgets.hpp"

namespace gloam::reading {

// The first object named so in the subtree (the object itself included), hidden ones too.
engine::GameObject* findNamed(engine::GameObject& root, std::string_view name);
// The plain text on (or under) the object named so in the subtree.
engine::Text* findTextIn(engine::GameObject& root, std::string_view name);

engine::Text& addText(engine::GameObject& object, std::string text, const char* font, float size,
                      engine::Color color);
engine::RichText& addRichText(engine::GameObject& object, std::string text, const char* font,
                              float size, engine::Color color);

// An empty text centred both ways in a child named so, placed at a point of its parent (anchor,
// size, offset from it): the labels and numbers of the dice panels' tiles.
engine::Text& addCentredLabel(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 size, engine::Vec2 at, const char* font, float textSize,
                              engine::Color color);

// A thin rule in the hairline colour that takes no taps, at a point of its parent (anchor, size,
// offset from it).
engine::GameObject& addHairline(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 at);

// The screen's "Canvas": spans the screen over a background picture that takes no taps.
engine::GameObject& addCanvas(engine::Scene& scene, const char* background);

// A band across the top of the canvas inside the side and top margins, this high.
engine::GameObject& addHeaderBand(engine::GameObject& canvas, const char* name, float height);

// A full-width link button of the story's look: a dark ground, a face with a chevron (the
// second picture, which takes the disabled look) and a caption in the link colour.
struct LinkButton {
    engine::GameObject& object;
    engine::Button& button;
    engine::Text& caption;
};
LinkButton addLinkButton(engine::GameObject& parent, const std::string& name,
                         const std::string& captionName);

// A rounded button with a caption, at a point of its parent (anchor, size, offset from it).
engine::Button& addTextButton(engine::GameObject& parent, const std::string& name,
                              const std::string& caption, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 position);

}  // namespace gloam::reading
