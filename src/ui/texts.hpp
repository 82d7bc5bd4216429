// The interface's texts: the language file of the current language, none until one is chosen.
// One for the whole run; the language holder loads into it.
#pragma once

#include <memory>

#include "text/language.hpp"

namespace gloam::ui {

struct Texts {
    std::unique_ptr<localisation::Language> language;
};

}  // namespace gloam::ui
