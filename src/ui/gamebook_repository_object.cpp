/*
 * Takes the shared services once, handed or self-built, and has their repository load the stored
 * language's gamebook, at the start and on each switch.
 */
#include "ui/gamebook_repository_object.hpp"

namespace gloam::content {

void GamebookRepositoryObject::start() {
    takeServices();
    repository->SetGamebookOfStoredLanguage();
}

void GamebookRepositoryObject::SwitchGamebookLanguage() {
    takeServices();
    repository->SetGamebookOfStoredLanguage();
}

void GamebookRepositoryObject::takeServices() {
    // A set repository means the services were already taken.
    if (repository) return;
    if (!services) {
        ownServices_ = std::make_unique<ui::Services>();
        services = ownServices_.get();
    }
    repository = services->repository.get();
    session = services->session.get();
}

}  // namespace gloam::content
