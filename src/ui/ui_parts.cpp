/*
 * Builds small pieces of a screen under a given object and finds named ones again. The builders
 * add a child or component, set its place and look, and return references into the scene, which
 * owns the objects; a reference is good only while its object exists. Texts and decorative
 * pictures give up their raycast target, so a tap on them can reach the control they belong to.
 */
#include "ui/ui_parts.hpp"

#include "text/resource_table.hpp"
#include "ui/theme.hpp"

namespace gloam::reading {

// The callback answers true until a name matches and false from then on. The cast only takes off
// the const that the visit adds, since root itself came in as non-const.
engine::GameObject* findNamed(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = nullptr;
    root.visit(true, [&](const engine::GameObject& o) {
        if (o.name() == name) found = const_cast<engine::GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

// Only the first object of that name is searched: if it carries no text, the result is null even
// when a later object of the same name has one.
engine::Text* findTextIn(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = findNamed(root, name);
    return object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Text& addText(engine::GameObject& object, std::string text, const char* font, float size,
                      engine::Color color) {
    auto& t = object.addComponent<engine::Text>(std::move(text));
    t.style.font = font;
    t.style.size = size;
    t.color = color;
    // A text that should take taps itself must have this turned on again by the caller.
    t.raycastTarget = false;
    return t;
}

engine::Text& addCentredLabel(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 size, engine::Vec2 at, const char* font, float textSize,
                              engine::Color color) {
    auto& object = parent.addChild(name);
    object.rect().place(anchor, size, at);
    // The text starts empty; the caller fills it through the returned reference.
    auto& text = addText(object, "", font, textSize, color);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

engine::GameObject& addHairline(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Vec2 at) {
    auto& rule = parent.addChild(name);
    rule.rect().place(anchor, size, at);
    auto& image = rule.addComponent<engine::Image>();
    image.color = theme::kHairline;
    image.raycastTarget = false;
    return rule;
}

engine::RichText& addRichText(engine::GameObject& object, std::string text, const char* font,
                              float size, engine::Color color) {
    auto& t = object.addComponent<engine::RichText>(std::move(text));
    t.style.font = font;
    t.style.size = size;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

engine::GameObject& addCanvas(engine::Scene& scene, const char* background) {
    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    auto& image = canvas.addComponent<engine::Image>();
    image.setSprite(background);
    image.raycastTarget = false;
    return canvas;
}

// Both anchors lie on the top edge, so the offsets count down from it and the width follows the
// canvas. With height 120 the band runs from 96 to 216 units below the top, and on a canvas 1080
// wide it is 1080 - 2 * 64 = 952 wide.
engine::GameObject& addHeaderBand(engine::GameObject& canvas, const char* name, float height) {
    auto& band = canvas.addChild(name);
    band.rect().anchorMin = {0, 1};
    band.rect().anchorMax = {1, 1};
    band.rect().offsetMin = {theme::kMarginSide, -theme::kMarginTop - height};
    band.rect().offsetMax = {-theme::kMarginSide, -theme::kMarginTop};
    return band;
}

// The link gets no place or size here, so the caller must set them, as well as the caption's
// words. Children are added in drawing order: the face over the dark ground, then the caption.
LinkButton addLinkButton(engine::GameObject& parent, const std::string& name,
                         const std::string& captionName) {
    auto& link = parent.addChild(name);
    auto& ground = link.addComponent<engine::Image>();
    ground.setSprite(text::res::kCard);
    ground.sliceBorder = 24;
    ground.color = theme::kInk.withAlpha(0.6f);
    auto& button = link.addComponent<engine::Button>();

    auto& face = link.addChild("Face");
    face.rect().stretch();
    auto& faceImage = face.addComponent<engine::Image>();
    faceImage.setSprite(text::res::kLinkButton);
    faceImage.sliceBorder = 16;
    // The ground keeps its default here, unlike the face and the caption, so it is the picture
    // that catches taps for the button.
    faceImage.raycastTarget = false;
    // The button's graphic is the face and not the ground, so a state shown on it leaves the
    // ground alone.
    button.targetGraphic = &faceImage;
    button.transition = engine::Selectable::Transition::None;

    auto& label = link.addChild(captionName);
    label.rect().stretch(32, 96, 12, 12);
    auto& text = addText(label, "", theme::kSerif, 33, theme::kLink);
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return {link, button, text};
}

engine::Button& addTextButton(engine::GameObject& parent, const std::string& name,
                              const std::string& caption, engine::Vec2 anchor, engine::Vec2 size,
                              engine::Vec2 position) {
    auto& object = parent.addChild(name);
    object.rect().place(anchor, size, position);
    auto& image = object.addComponent<engine::Image>();
    // The raised surface with 12-unit corners at any size.
    image.setSprite(text::res::kButton);
    // The label below is inset by 16 and 8 units to keep the caption off the button's edges.
    image.sliceBorder = 12;
    auto& button = object.addComponent<engine::Button>();
    button.targetGraphic = &image;
    auto& label = object.addChild("Text");
    label.rect().stretch(16, 16, 8, 8);
    auto& text = addText(label, caption, theme::kDisplay, theme::kLabelSize, theme::kBone);
    text.style.align = engine::TextAlign::Centre;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return button;
}

}  // namespace gloam::reading
