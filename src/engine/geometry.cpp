/*
 * Turns hex colour text into a Color, refusing text of another length or with a non-hex digit.
 */
#include "engine/geometry.hpp"

#include <charconv>

namespace gloam::engine {

std::optional<Color> Color::parse(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, 16);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (text.size() == 7) return rgb(value);
    // Nine characters carry alpha in the lowest byte: "#0D0F1480" gives rgb(0x0D0F14) and alpha
    // 128 / 255, about 0.5.
    Color c = rgb(value >> 8);
    c.a = static_cast<float>(value & 0xff) / 255.0f;
    return c;
}

}  // namespace gloam::engine
