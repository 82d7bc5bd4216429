// Every slug name the game asks a language file for.
#pragma once

#include <string>
#include <vector>

namespace gloam::localisation {

// The names in the order the language files list them; each name once.
const std::vector<std::string>& slugVocabulary();

// The values of "error" that the error dialog recognises, one per language.
inline constexpr const char* kErrorValues[][2] = {
    {"English", "Error"}, {"French", "Erreur"}, {"Bulgarian", "Грешка"}};

}  // namespace gloam::localisation
