/*
 * Builds the objects the screens share and stores plain pointers to them in a new screen's
 * holders, so a Services must outlive the holders that received it.
 */
#include "ui/services.hpp"

#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"

namespace gloam::ui {

// The session is built from *repository, so that member must stay declared before it.
Services::Services()
    : repository(std::make_unique<content::GamebookRepository>(std::unique_ptr<content::Gamebook>(),
                                                               nullptr)),
      session(std::make_unique<story::Session>(*repository, &localisation::LanguageManager::text)) {
}

void handServices(engine::Scene& scene, Services& services) {
    if (auto* holder = scene.root().getComponentInChildren<content::GamebookRepositoryObject>(true))
        holder->services = &services;
    if (auto* language = scene.root().getComponentInChildren<localisation::LanguageManager>(true))
        language->texts = &services.texts;
}

}  // namespace gloam::ui
