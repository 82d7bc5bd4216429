// The shipped documents of one language, as the lint reads them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lint/report.hpp"
#include "story/gamebook.hpp"
#include "text/language.hpp"

namespace gloam::lint {

struct StoryDocument {
    std::string language;  // "English", ...
    std::string file;      // as printed in findings
    std::unique_ptr<content::Gamebook> book;
    std::vector<int> lines;  // line of each section's <episode>, in document order
    std::string introId;     // the intro section of the language
    std::string source;      // the document as read

    int lineOf(std::size_t index) const { return index < lines.size() ? lines[index] : 0; }
    // Index of the first section with that id, or none.
    std::optional<std::size_t> indexOf(const std::string& id) const;
};

struct LanguageFile {
    std::string language;
    std::string file;
    std::unique_ptr<localisation::Language> slugs;
    std::map<std::string, int> lines;  // slug name -> line of its <slug>
    std::string source;                // the file as read
};

// Loads the document of the language with the game's own reader; findings go to the report.
std::optional<StoryDocument> loadStory(const std::filesystem::path& root,
                                       const std::string& language, Report& report);
std::optional<LanguageFile> loadLanguageFile(const std::filesystem::path& root,
                                             const std::string& language, Report& report);

// The special link targets that change the screen instead of showing a section.
inline constexpr const char* kCharacterCreation = "Character Creation";
inline constexpr const char* kMainMenu = "Main Menu";
bool isSpecialTarget(const std::string& target);

// Whether a section id is a whole number (the story's numbered sections).
bool isNumbered(const std::string& id);

}  // namespace gloam::lint
