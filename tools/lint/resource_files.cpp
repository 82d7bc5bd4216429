#include "lint/resource_files.hpp"

#include <array>
#include <fstream>
#include <string_view>

#include "engine/sprite.hpp"

namespace gloam::lint {
namespace {

// The file's first bytes, as many as it has up to the size asked for.
std::string head(const std::filesystem::path& file, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// TrueType and OpenType faces and collections, as FreeType opens them.
bool isFont(std::string_view h) {
    using namespace std::string_view_literals;
    return h.size() >= 12 && (startsWith(h, "\0\1\0\0"sv) || startsWith(h, "OTTO") ||
                              startsWith(h, "true") || startsWith(h, "ttcf"));
}

// Ogg Vorbis (its first page carries the identification header) and RIFF WAVE, the mixer's
// formats for the game's clips.
bool isSound(std::string_view h) {
    return (startsWith(h, "OggS") && h.size() >= 35 && h.substr(28, 7) == "\x01vorbis") ||
           (startsWith(h, "RIFF") && h.size() >= 12 && h.substr(8, 4) == "WAVE");
}

}  // namespace

std::optional<std::string> resourceFileProblem(const std::filesystem::path& file,
                                               engine::ResourceKind kind) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::string("it is not a file");
    if (std::ifstream probe(file, std::ios::binary); !probe)
        return std::string("it cannot be read");
    switch (kind) {
        case engine::ResourceKind::Picture:
            if (auto problem = engine::pictureProblem(file))
                return "the game does not show it: " + *problem;
            return std::nullopt;
        case engine::ResourceKind::Font:
            if (!isFont(head(file, 12)))
                return std::string("it is unreadable: not a TrueType or OpenType font");
            return std::nullopt;
        case engine::ResourceKind::Audio:
            if (!isSound(head(file, 35)))
                return std::string("it is unreadable: not an Ogg Vorbis or WAVE sound");
            return std::nullopt;
        case engine::ResourceKind::Text:
            break;
    }
    return std::nullopt;
}

}  // namespace gloam::lint
