#include "engine/sprite.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/numbers.hpp"
#include "engine/resources.hpp"

namespace gloam::engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> c;
    return c;
}

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool readPngSize(std::ifstream& in, int& width, int& height) {
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    if (std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR")
        return false;
    width = static_cast<int>(bigEndian(head.data() + 16));
    height = static_cast<int>(bigEndian(head.data() + 20));
    return width > 0 && height > 0;
}

// The leading number of an attribute's value in the <svg> tag ("600", "600px"); 0 without one.
int svgLength(const std::string& tag, const std::string& attribute) {
    for (std::size_t at = tag.find(attribute); at != std::string::npos;
         at = tag.find(attribute, at + 1)) {
        const bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + attribute.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
        double value = 0;
        const auto [ptr, ec] = fromChars(tag.data() + i, tag.data() + tag.size(), value);
        if (ec == std::errc() && ptr != tag.data() + i) return static_cast<int>(value);
    }
    return 0;
}

bool readSvgSize(std::ifstream& in, int& width, int& height) {
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto start = text.find("<svg");
    if (start == std::string::npos) return false;
    const auto end = text.find('>', start);
    const std::string tag = text.substr(start, end == std::string::npos ? end : end - start);
    width = svgLength(tag, "width");
    height = svgLength(tag, "height");
    return width > 0 && height > 0;
}

}  // namespace

bool readPictureSize(const std::filesystem::path& file, int& width, int& height) {
    width = height = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    if (file.extension() == ".svg") return readSvgSize(in, width, height);
    return readPngSize(in, width, height);
}

Sprite::Sprite(std::string resourcePath, std::filesystem::path file)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)) {
    readPictureSize(file_, width_, height_);
}

std::string Sprite::name() const {
    const auto cut = resourcePath_.rfind('/');
    return cut == std::string::npos ? resourcePath_ : resourcePath_.substr(cut + 1);
}

std::shared_ptr<const Sprite> Sprite::load(std::string_view resourcePath) {
    auto& c = cache();
    if (const auto it = c.find(resourcePath); it != c.end()) return it->second;
    const auto file = Resources::locate(resourcePath, ResourceKind::Picture);
    if (!file) return nullptr;
    auto sprite = std::make_shared<const Sprite>(std::string(resourcePath), *file);
    c.emplace(std::string(resourcePath), sprite);
    return sprite;
}

void Sprite::clearCache() {
    cache().clear();
}

}  // namespace gloam::engine
