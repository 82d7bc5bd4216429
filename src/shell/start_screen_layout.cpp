#include "shell/start_screen_layout.hpp"

#include "reading/theme.hpp"
#include "shell/empty_screen_controller.hpp"
#include "shell/holders_layout.hpp"

namespace gloam::shell {

void buildStartScreen(engine::Scene& scene) {
    // The music and the back key are there from the very first frame.
    addShellHolders(scene);
    scene.background = theme::kInk;
    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    canvas.addComponent<EmptyScreenController>();
}

}  // namespace gloam::shell
