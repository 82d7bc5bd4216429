// What a dialog says when read aloud.
#pragma once

#include <string>
#include <vector>

#include "engine/spoken_text.hpp"

namespace gloam::reading {

// An open dialog: its title, its text and its buttons. It is read as soon as it opens.
class DialogSpokenText : public engine::CloneableComponent<DialogSpokenText>,
                         public engine::SpokenTextProvider {
  public:
    std::vector<std::string> spokenText() const override;
    bool coversScreen() const override { return true; }
    void start() override;
    std::string_view typeName() const override { return "DialogSpokenText"; }
};

}  // namespace gloam::reading
