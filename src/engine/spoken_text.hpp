// What a screen says when it is read aloud. A screen registers one provider (a component that
// says what it shows, in reading order); a dialog's provider covers the screen under it. A
// control may carry a spoken label, said when the keyboard focus reaches it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"

namespace gloam::engine {

class Text;

class Engine;

class SpokenTextProvider {
  public:
    virtual ~SpokenTextProvider() = default;
    // The lines to say, in order; each is said as one piece.
    virtual std::vector<std::string> spokenText() const = 0;
    // A dialog: while it is shown only it is read.
    virtual bool coversScreen() const { return false; }
};

// What a control says when the focus reaches it, in place of the texts inside it: a text, or
// the name of a text of the language files, which the game looks up when it is said (a
// picture-only button).
class SpokenLabel : public CloneableComponent<SpokenLabel> {
  public:
    std::string text;
    std::string slug;
    std::string_view typeName() const override { return "SpokenLabel"; }
};

// The words of a rich text: tags dropped, runs of white space made one space, trimmed.
std::string plainText(std::string_view rich);

// A label and its value as one line ("Your Strength: 7"); either alone when the other is
// empty or missing.
std::string labelled(const Text* label, const Text* value);

// The shown texts inside the object, in reading (hierarchy) order, as plain words; empty
// ones left out.
std::vector<std::string> textsIn(const GameObject& object);

// What the screen says now: the last shown provider that covers the screen, else the first
// shown provider, else every shown text of the screen.
std::vector<std::string> currentSpokenText(Engine& engine);

// What a control says: its spoken label (a named text through `named`), else the texts inside
// it, else those of the object it sits on (a switch beside the label of its row).
std::string spokenCaption(const GameObject& control,
                          const std::function<std::string(const std::string&)>& named = {});

}  // namespace gloam::engine
