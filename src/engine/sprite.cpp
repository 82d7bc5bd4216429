/*
 * Finds pictures by resource path and learns their pixel size from the file's header, without
 * decoding pixels. Loading a sprite looks in a process-wide cache first; on a miss it locates the
 * file, and the constructor asks readPictureSize for the size. That function takes the remote
 * list's answer if there is one, else picks the SVG, WebP or PNG reader by extension.
 * pictureProblem uses the same size reading to judge a file against the decoding limits, a check
 * that loading a sprite does not make.
 */
#include "engine/sprite.hpp"

#include <png.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string_view>

#include "engine/numbers.hpp"
#include "engine/resources.hpp"

namespace gloam::engine {
namespace {

// Built at the first call; the transparent std::less<> lets load look up a string_view without
// making a string of it.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> c;
    return c;
}

// The largest side a picture may have; libpng refuses wider or taller PNGs by default.
constexpr double kMaxSide = 1'000'000;

// Both sizes must come in as 0: a failed read or an oversized picture leaves them untouched, and
// the result is judged from them alone.
bool readPngSize(const std::filesystem::path& file, int& width, int& height) {
    png_image image{};
    // libpng refuses the image structure unless its version is set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    const bool read = png_image_begin_read_from_file(&image, file.c_str()) != 0;
    if (read && image.width <= kMaxSide && image.height <= kMaxSide) {
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
    }
    // Only the header was read, so the read is never finished and libpng's state has to be
    // released here.
    png_image_free(&image);
    return width > 0 && height > 0;
}

// A WebP file: "RIFF", its size, "WEBP", then the first chunk states the size: a lossy frame
// ("VP8 ": 14-bit width and height after the key frame's start code), a lossless one ("VP8L":
// 14-bit width - 1 and height - 1 after its signature) or the extended header ("VP8X": 24-bit
// canvas width - 1 and height - 1).
bool readWebpSize(const std::filesystem::path& file, int& width, int& height) {
    std::array<unsigned char, 30> h{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const auto got = static_cast<std::size_t>(in.gcount());  // a tiny lossless file is short
    const auto is = [&](std::size_t at, const char* tag) {
        return std::equal(tag, tag + 4, h.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // Little-endian: the highest byte is taken first and shifted up, so the bytes 2c 01 give
    // 0x012c, 300.
    const auto le = [&](std::size_t at, int bytes) {
        long v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | h[at + static_cast<std::size_t>(i)];
        return v;
    };
    // 25 bytes reach the end of a lossless header (bytes 21 to 24 hold its size); the other two
    // kinds read up to byte 29 and ask for 30.
    if (got < 25 || !is(0, "RIFF") || !is(8, "WEBP")) return false;
    long w = 0, ht = 0;
    if (is(12, "VP8 ") && got >= 30) {
        if (h[23] != 0x9d || h[24] != 0x01 || h[25] != 0x2a) return false;
        // The top two bits of each 16-bit field are a scaling hint, not part of the size, so they
        // are masked off.
        w = le(26, 2) & 0x3FFF;
        ht = le(28, 2) & 0x3FFF;
    } else if (is(12, "VP8L")) {
        if (h[20] != 0x2f) return false;
        // Width sits in the low 14 bits, height in the next 14. For 100 x 50 the bytes 63 40 0c 00
        // give 0xc4063: the low bits are 99, the next 49, and one is added to each.
        const long bits = le(21, 4);
        w = (bits & 0x3FFF) + 1;
        ht = ((bits >> 14) & 0x3FFF) + 1;
    } else if (is(12, "VP8X") && got >= 30) {
        w = le(24, 3) + 1;
        ht = le(27, 3) + 1;
    } else {
        return false;
    }
    // Only the extended header can exceed this, as its 24 bits reach 16,777,216.
    if (w > kMaxSide || ht > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(ht);
    return width > 0 && height > 0;
}

// A length of the root <svg> element in pixels: a number, alone or in "px"; 0 for anything
// else (other units, percentages, out of range).
int svgLength(const pugi::xml_attribute& attribute) {
    std::string_view text = attribute.value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return 0;
    text.remove_prefix(first);
    text.remove_suffix(text.size() - text.find_last_not_of(" \t\r\n") - 1);
    double value = 0;
    const auto [ptr, ec] = fromChars(text.data(), text.data() + text.size(), value);
    const std::string_view unit(ptr, static_cast<std::size_t>(text.data() + text.size() - ptr));
    if (ec != std::errc() || (!unit.empty() && unit != "px")) return 0;
    if (!std::isfinite(value) || value < 1 || value > kMaxSide) return 0;
    // The fraction is dropped: "12.9px" gives 12. Values below 1 were refused above, so the result
    // is never 0 here.
    return static_cast<int>(value);
}

bool readSvgSize(const std::filesystem::path& file, int& width, int& height) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return false;
    const pugi::xml_node root = doc.document_element();
    const std::string_view name = root.name();
    // The root may carry a namespace prefix, as in "svg:svg".
    if (name != "svg" && !(name.size() > 4 && name.substr(name.size() - 4) == ":svg")) return false;
    width = svgLength(root.attribute("width"));
    height = svgLength(root.attribute("height"));
    return width > 0 && height > 0;
}

}  // namespace

bool readPictureSize(const std::filesystem::path& file, int& width, int& height) {
    width = height = 0;
    // A picture that has not been fetched yet has its size from the site's list.
    if (Resources::remotePictureSize(file, width, height)) return width > 0 && height > 0;
    const auto extension = file.extension();
    const bool known = extension == ".svg"    ? readSvgSize(file, width, height)
                       : extension == ".webp" ? readWebpSize(file, width, height)
                                              : readPngSize(file, width, height);
    // A reader can fail with one side already set, such as an SVG with width "100%" and height
    // "40"; callers then see 0 x 0, not half a size.
    if (!known) width = height = 0;
    return known;
}

std::optional<std::string> pictureProblem(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    if (!readPictureSize(file, width, height))
        return std::string("its size cannot be read from its header");
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "it is " + size + ", more than " + std::to_string(kMaxPictureSide) + " on a side";
    // Both sides can pass and the area still fail: 4096 x 4096 is 16,777,216 pixels, while 4000 x
    // 4000 just fits.
    if (static_cast<long long>(width) * height > kMaxPicturePixels)
        return "it is " + size + ", more than " + std::to_string(kMaxPicturePixels / 1'000'000) +
               " megapixels";
    return std::nullopt;
}

Sprite::Sprite(std::string resourcePath, std::filesystem::path file)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)) {
    // The result is not needed: on failure both sizes are 0, which stands for unknown.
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
    // A miss is not cached, so the next load of this path searches again.
    if (!file) return nullptr;
    auto sprite = std::make_shared<const Sprite>(std::string(resourcePath), *file);
    c.emplace(std::string(resourcePath), sprite);
    return sprite;
}

// Sprites still held elsewhere stay valid through their shared pointers; a later load of the same
// path makes a new object.
void Sprite::clearCache() {
    cache().clear();
}

}  // namespace gloam::engine
