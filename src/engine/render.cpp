#include "engine/render.hpp"

#include <cmath>

#include "engine/png.hpp"

namespace gloam::engine {

bool HeadlessRenderer::screenshot(const DrawList& frame, const std::filesystem::path& file,
                                  std::string& error) {
    const int w = static_cast<int>(kCanvasWidth);
    const int h = static_cast<int>(kCanvasHeight);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t px[3] = {byte(frame.background.r), byte(frame.background.g),
                                byte(frame.background.b)};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = px[0];
        pixels[i + 1] = px[1];
        pixels[i + 2] = px[2];
    }
    return writePng(file, w, h, 3, pixels, error);
}

}  // namespace gloam::engine
