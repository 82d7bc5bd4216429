// The checks of the story lint, each reporting into a Report.
#pragma once

#include "lint/documents.hpp"

namespace gloam::lint {

// One document on its own: ids, actions, targets, reachability, fixed sections, markup.
// helpRoot is the id the language file names as the first help section, when known.
void checkStory(const StoryDocument& doc, const std::optional<std::string>& helpRoot,
                Report& report);

// A translation against the reference document: the same structure, only texts differ.
void checkSameStructure(const StoryDocument& reference, const StoryDocument& other, Report& report);

// A language file: every slug of the vocabulary with a value, "help" naming a section of the
// language's document, "error" as the dialogs expect it.
void checkLanguageFile(const LanguageFile& file, const StoryDocument* doc, Report& report);

}  // namespace gloam::lint
