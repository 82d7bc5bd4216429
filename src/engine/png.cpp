/*
 * Builds a PNG in memory and writes it to a file. The pixels become rows with a filter byte in
 * front, then a zlib stream of stored blocks, then the IDAT chunk between IHDR and IEND. writePng
 * checks the sizes before it calls encodePng, which relies on them being right.
 */
#include "engine/png.hpp"

#include <array>
#include <fstream>

namespace gloam::engine {
namespace {

// PNG numbers, and the checksum closing the zlib stream, go highest byte first.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the checksum below covers the type and the data,
    // hence start is taken after the length.
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Table-driven CRC-32, one byte a step. Passing an earlier result as crc continues it over more
// data, because the inversion at the start undoes the one at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const auto table = [] {
        // Entry n is the remainder of the single byte n, worked out bit by bit once, on the first
        // call.
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels,
                                    const std::vector<std::uint8_t>& pixels) {
    // The caller must supply at least height rows of this many bytes; widening before the
    // multiplication keeps the product out of int.
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // Every row gets filter type 0 (none).
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto* begin = pixels.data() + static_cast<std::size_t>(y) * row;
        raw.insert(raw.end(), begin, begin + row);
    }
    // zlib stream of stored blocks.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // A do loop, so that even an empty input gets the one final block a deflate stream must have.
    std::size_t pos = 0;
    do {
        // A stored block's length field has 16 bits, so 65535 bytes is the most it can hold; 70000
        // bytes make blocks of 65535 and 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // Bit 0 marks the final block, and the zero type bits above it mean stored.
        z.push_back(last ? 1 : 0);
        // The length and its complement go lowest byte first, unlike the rest of the file: n = 4
        // gives 04 00 FB FF.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the unpacked bytes, filter bytes included: 0 then 5 gives a = 6 and b = 7,
    // stored as 00 07 00 06.
    std::uint32_t a = 1, b = 0;
    for (const auto byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                      // bits per channel
    header.push_back(channels == 4 ? 6 : 2);  // RGBA or RGB
    header.push_back(0);                      // deflate
    header.push_back(0);                      // adaptive filtering
    header.push_back(0);                      // no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::filesystem::path& file, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels, std::string& error) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels)) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    // The size check above also keeps encodePng from reading past the end of pixels.
    const auto bytes = encodePng(width, height, channels, pixels);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "writing " + file.string() + " failed";
        return false;
    }
    return true;
}

}  // namespace gloam::engine
