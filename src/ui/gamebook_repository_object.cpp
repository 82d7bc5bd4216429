#include "ui/gamebook_repository_object.hpp"

namespace gloam::content {

void GamebookRepositoryObject::start() {
    repository = GamebookRepository::ForStoredLanguage(rulesSheet());
}

void GamebookRepositoryObject::SwitchGamebookLanguage() {
    if (!repository) {
        repository = GamebookRepository::ForStoredLanguage(rulesSheet());
        return;
    }
    repository->SetGamebookOfStoredLanguage();
}

}  // namespace gloam::content
