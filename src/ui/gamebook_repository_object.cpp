#include "ui/gamebook_repository_object.hpp"

namespace gloam::content {

void GamebookRepositoryObject::start() {
    repository = GamebookRepository::ForStoredLanguage(rulesSheet());
    session = std::make_unique<story::Session>(*repository);
}

void GamebookRepositoryObject::SwitchGamebookLanguage() {
    if (!repository) {
        repository = GamebookRepository::ForStoredLanguage(rulesSheet());
        session = std::make_unique<story::Session>(*repository);
        return;
    }
    repository->SetGamebookOfStoredLanguage();
}

}  // namespace gloam::content
