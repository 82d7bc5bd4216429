// A language file of named texts ("slugs").
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::localisation {

struct Slug {
    std::optional<std::string> name;
    std::optional<std::string> value;
};

struct Language {
    std::vector<Slug> slugs;

    // The value of the first slug with exactly that name; "" when none matches or it has no value.
    std::string getSlugByName(const std::string& name) const;
    // The first slug with exactly that name, or null.
    const Slug* findSlug(const std::string& name) const;
};

struct LanguageReadResult {
    std::unique_ptr<Language> language;  // null on failure
    std::string error;
    std::ptrdiff_t errorOffset = -1;  // where in the text, when the reason has a place
};

// Maps a language file's text (root "language") onto the records; logs nothing.
LanguageReadResult readLanguage(std::string_view xmlText);

// Reads a packaged language file; null and a log line on any failure.
std::unique_ptr<Language> loadLanguageFile(const std::string& filename);

}  // namespace gloam::localisation
