/*
 * Speaks for a dialog: collects the texts under its object and triggers the announcement at start.
 */
#include "ui/dialog_spoken_text.hpp"

#include "ui/read_aloud.hpp"

namespace gloam::reading {

std::vector<std::string> DialogSpokenText::spokenText() const {
    return engine::textsIn(gameObject());
}

void DialogSpokenText::start() {
    shell::ReadAloud::announce();
}

}  // namespace gloam::reading
