#include "engine/render.hpp"

namespace gloam::engine {

bool HeadlessRenderer::screenshot(const DrawList&, const std::filesystem::path& file,
                                  std::string& error) {
    error =
        "nothing is drawn without a drawing backend, so there is no picture for " + file.string();
    return false;
}

}  // namespace gloam::engine
