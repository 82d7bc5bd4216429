// Every character of a language's texts must be in each face the game sets that language in.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lint/font_cmap.hpp"
#include "lint/report.hpp"

namespace gloam::lint {

// The faces (resource paths) a language's texts are drawn with.
std::vector<std::string> facesOf(const std::string& language);

// The faces' character maps, read once each from the Fonts of a root folder.
class FaceShelf {
  public:
    explicit FaceShelf(std::filesystem::path root) : root_(std::move(root)) {}
    // The face's characters, or null when it is missing or damaged (reported once).
    const FontCharacters* characters(const std::string& face, Report& report);

  private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<FontCharacters>> faces_;
};

// Reports each character of the document's text and attribute values that a face lacks, at
// the line of its first use. `file` names the document in the findings.
void checkFontCoverage(const std::string& file, const std::string& text,
                       const std::vector<std::string>& faces, FaceShelf& shelf, Report& report);

}  // namespace gloam::lint
