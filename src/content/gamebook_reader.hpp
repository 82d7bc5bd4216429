// Reads a gamebook document (UTF-8 XML, root "gamebook") into its records.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/gamebook.hpp"

namespace gloam::content {

struct GamebookReadResult {
    std::unique_ptr<Gamebook> gamebook;  // null on failure
    std::string error;                   // the reason, when gamebook is null
};

// Maps a document's text onto the records; logs nothing.
GamebookReadResult readGamebook(std::string_view xmlText);

// Loads the packaged text resource and reads it; logs the reason and gives null on failure.
std::unique_ptr<Gamebook> loadGamebookResource(const std::string& resourcePath);

}  // namespace gloam::content
