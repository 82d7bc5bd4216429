// The characters a TrueType or OpenType face maps to glyphs, read from its 'cmap' table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace gloam::lint {

struct FontCharacters {
    std::set<char32_t> mapped;  // every code point with a glyph other than .notdef
    bool has(char32_t c) const { return mapped.contains(c); }
};

struct CmapResult {
    std::optional<FontCharacters> characters;
    std::string error;  // why the face could not be read
};

// Reads the Unicode subtables (formats 4 and 12) of the face's bytes. Damaged or truncated
// bytes give an error, never a read outside them.
CmapResult readCmap(std::string_view bytes);
CmapResult readCmapFile(const std::filesystem::path& file);

}  // namespace gloam::lint
