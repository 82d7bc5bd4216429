// A packaged picture, addressed by its resource path; its pixels are loaded by the renderer.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::engine {

class Sprite {
  public:
    // The picture at the resource path, shared and cached; null (logged) when there is none.
    static std::shared_ptr<const Sprite> load(std::string_view resourcePath);
    // Forgets the cache (after the assets root changed).
    static void clearCache();

    Sprite(std::string resourcePath, std::filesystem::path file);

    const std::string& resourcePath() const { return resourcePath_; }
    const std::filesystem::path& file() const { return file_; }
    // The last component of the path ("Sprites/Dice/die3" is "die3").
    std::string name() const;
    // Natural size in pixels, read from the file's header; 0 when unknown.
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::string resourcePath_;
    std::filesystem::path file_;
    int width_ = 0;
    int height_ = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Reads the width and height of a WebP, PNG or SVG file without decoding it; false when unknown.
bool readPictureSize(const std::filesystem::path& file, int& width, int& height);

// The largest picture the game decodes: a larger one would take more memory than any screen
// needs (a 12000 x 12000 picture is more than half a gigabyte of pixels).
inline constexpr int kMaxPictureSide = 4096;
inline constexpr long long kMaxPicturePixels = 16'000'000;

// Why the picture in the file is not to be decoded, judged by its header alone: its size
// cannot be read, or it is larger than the limits above. None when it may be decoded.
std::optional<std::string> pictureProblem(const std::filesystem::path& file);

}  // namespace gloam::engine
