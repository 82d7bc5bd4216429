// What the screens share for the whole run: built once at start-up and handed to the long-lived
// holders of each screen as it is built (the first holder keeps them; later copies remove
// themselves). The sound output and the voice are the engine's, installed beside them.
#pragma once

#include <memory>

#include "engine/scene.hpp"
#include "story/gamebook_repository.hpp"
#include "story/session.hpp"
#include "ui/texts.hpp"

namespace gloam::ui {

struct Services {
    // A repository without a document (the gamebook holder loads the stored language's when it
    // starts, once a language has been chosen) and the session over it, which answers the
    // interface's texts from the language holder.
    Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The interface's texts, which the language holder loads.
    Texts texts;
    std::unique_ptr<content::GamebookRepository> repository;
    std::unique_ptr<story::Session> session;
};

// Hands the services to the gamebook and language holders of a screen just built, before they
// start.
void handServices(engine::Scene& scene, Services& services);

}  // namespace gloam::ui
