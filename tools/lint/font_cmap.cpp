/*
 * Collects the code points for which a font has a glyph other than 0. readCmap finds the 'cmap'
 * table in the font's directory, walks its subtables and hands formats 4 and 12 to their readers,
 * which add to one shared set. The u16 and u32 reads check nothing themselves, so each must be
 * covered by an earlier has. One damaged Unicode subtable fails the whole font with a reason.
 */
#include "lint/font_cmap.hpp"

#include <fstream>
#include <sstream>

namespace gloam::lint {
namespace {

// Big-endian reads that say when they would leave the bytes.
class Bytes {
  public:
    explicit Bytes(std::string_view data) : data_(data) {}
    bool has(std::size_t at, std::size_t count) const {
        // Subtracting avoids a sum that could wrap, and the first test keeps the subtraction from
        // wrapping. With 10 bytes, at 8 and count 3, 3 <= 2 fails.
        return at <= data_.size() && count <= data_.size() - at;
    }
    std::uint32_t u16(std::size_t at) const {
        return static_cast<std::uint32_t>(byte(at)) << 8 | byte(at + 1);
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }

  private:
    // char may be signed; without the cast a byte such as 0xE9 would spoil the combined value.
    std::uint8_t byte(std::size_t at) const { return static_cast<std::uint8_t>(data_[at]); }
    std::string_view data_;
};

// Format 4: segments of 16-bit code points, glyphs by delta or through a glyph array.
bool readFormat4(const Bytes& b, std::size_t at, FontCharacters& out) {
    if (!b.has(at, 14)) return false;
    // The field holds twice the number of segments. Four arrays of 2 bytes per segment follow,
    // with 2 padding bytes after the first. For 3 segments and at = 0 they start at 14, 22, 28 and
    // 34, and end at 40.
    const std::size_t segments = b.u16(at + 6) / 2;
    const std::size_t ends = at + 14, starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    if (!b.has(ends, 8 * segments + 2)) return false;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t end = b.u16(ends + 2 * s), start = b.u16(starts + 2 * s);
        const std::uint32_t delta = b.u16(deltas + 2 * s), range = b.u16(ranges + 2 * s);
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint32_t glyph = 0;
            if (range == 0) {
                // Glyph numbers wrap at 65536, which lets delta act as a negative: 0x41 + 0xFFE3
                // gives 0x24.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The offset counts from the range entry itself: entry at 100, range 8, fourth
                // character gives 100 + 8 + 6 = 114. A 0 found there means no glyph, so delta is
                // not added.
                const std::size_t slot = ranges + 2 * s + range + 2 * (c - start);
                if (!b.has(slot, 2)) return false;
                glyph = b.u16(slot);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) out.mapped.insert(static_cast<char32_t>(c));
        }
    }
    return true;
}

// Format 12: groups of 32-bit code points mapped to consecutive glyphs.
bool readFormat12(const Bytes& b, std::size_t at, FontCharacters& out) {
    if (!b.has(at, 16)) return false;
    const std::uint32_t groups = b.u32(at + 12);
    if (!b.has(at + 16, static_cast<std::size_t>(groups) * 12)) return false;
    std::uint64_t covered = 0;  // a damaged table could name the whole of Unicode many times
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t group = at + 16 + 12 * static_cast<std::size_t>(g);
        const std::uint32_t start = b.u32(group), end = b.u32(group + 4);
        const std::uint32_t glyph = b.u32(group + 8);
        if (end < start || end > 0x10FFFF) return false;
        // Overlapping groups count each time, which limits the loop below to 0x110000 rounds per
        // subtable.
        covered += end - start + 1;
        if (covered > 0x110000) return false;
        // A group starting at glyph 0 loses only its first character: from 0x20, 0x21 gets glyph 1
        // and is kept.
        for (std::uint32_t c = start; c <= end; ++c)
            if (glyph + (c - start) != 0) out.mapped.insert(static_cast<char32_t>(c));
    }
    return true;
}

}  // namespace

CmapResult readCmap(std::string_view bytes) {
    const Bytes b(bytes);
    if (!b.has(0, 12)) return {std::nullopt, "too short for a font"};
    const std::uint32_t tables = b.u16(4);
    if (!b.has(12, 16 * static_cast<std::size_t>(tables))) return {std::nullopt, "truncated"};
    std::optional<std::size_t> cmap;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(t);
        if (b.u32(record) == 0x636D6170) cmap = b.u32(record + 8);  // 'cmap'
    }
    if (!cmap || !b.has(*cmap, 4)) return {std::nullopt, "no character map"};
    const std::uint32_t subtables = b.u16(*cmap + 2);
    if (!b.has(*cmap + 4, 8 * static_cast<std::size_t>(subtables)))
        return {std::nullopt, "the character map is truncated"};
    FontCharacters out;
    bool unicode = false;
    for (std::uint32_t s = 0; s < subtables; ++s) {
        const std::size_t record = *cmap + 4 + 8 * static_cast<std::size_t>(s);
        const std::uint32_t platform = b.u16(record), encoding = b.u16(record + 2);
        // Unicode (platform 0), or Windows' Unicode BMP (3, 1) and full repertoire (3, 10).
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        // Subtable offsets count from the start of the character map, whereas the table's own
        // offset counts from the start of the file.
        const std::size_t at = *cmap + b.u32(record + 4);
        if (!b.has(at, 2)) return {std::nullopt, "a character map subtable is outside the file"};
        const std::uint32_t format = b.u16(at);
        // Other formats are passed over without failing; if nothing readable remains, the font has
        // no Unicode map.
        if (format != 4 && format != 12) continue;
        if (!(format == 4 ? readFormat4(b, at, out) : readFormat12(b, at, out)))
            return {std::nullopt, "a character map subtable is truncated"};
        unicode = true;
    }
    if (!unicode) return {std::nullopt, "no Unicode character map"};
    return {std::move(out), {}};
}

CmapResult readCmapFile(const std::filesystem::path& file) {
    // Binary mode matters, since newline translation would shift the offsets. An empty file ends
    // up as "too short for a font".
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be opened"};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return readCmap(bytes.view());
}

}  // namespace gloam::lint
