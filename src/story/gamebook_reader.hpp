// Reads a gamebook document (UTF-8 XML, root "gamebook") into its records.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "story/gamebook.hpp"

namespace gloam::content {

struct GamebookReadResult {
    std::unique_ptr<Gamebook> gamebook;  // null on failure
    std::string error;                   // the reason, when gamebook is null
    std::ptrdiff_t errorOffset = -1;     // where in the text, when the reason has a place
};

// Maps a document's text onto the records, parsing it in place; logs nothing.
GamebookReadResult readGamebook(std::string xmlText);

// Loads the packaged text resource and reads it; logs the reason and gives null on failure.
std::unique_ptr<Gamebook> loadGamebookResource(const std::string& resourcePath);

}  // namespace gloam::content
