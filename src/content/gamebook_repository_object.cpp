/*
 * Builds the shared repository at start and later swaps only the document inside it, so pointers
 * to the repository survive a language change.
 */
#include "content/gamebook_repository_object.hpp"

namespace gloam::content {

void GamebookRepositoryObject::start() {
    repository = GamebookRepository::ForStoredLanguage(characterSheet);
}

void GamebookRepositoryObject::SwitchGamebookLanguage() {
    // Before start() there is no repository to update, so one is built.
    if (!repository) {
        repository = GamebookRepository::ForStoredLanguage(characterSheet);
        return;
    }
    repository->SetGamebookOfStoredLanguage();
}

}  // namespace gloam::content
