// A tiny PNG writer: 8-bit RGB or RGBA, stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gloam::engine {

// pixels: rows top to bottom, channels (3 or 4) bytes per pixel. False with the reason on failure.
bool writePng(const std::filesystem::path& file, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels, std::string& error);

// The same PNG as bytes.
std::vector<std::uint8_t> encodePng(int width, int height, int channels,
                                    const std::vector<std::uint8_t>& pixels);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace gloam::engine
