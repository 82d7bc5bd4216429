#include "ui/gamebook_repository_object.hpp"

#include "ui/language_manager.hpp"

namespace gloam::content {
namespace {

std::unique_ptr<story::Session> sessionOver(GamebookRepository& repository) {
    return std::make_unique<story::Session>(repository, &localisation::LanguageManager::text);
}

}  // namespace

void GamebookRepositoryObject::start() {
    repository = GamebookRepository::ForStoredLanguage(nullptr);
    session = sessionOver(*repository);
}

void GamebookRepositoryObject::SwitchGamebookLanguage() {
    if (!repository) {
        repository = GamebookRepository::ForStoredLanguage(nullptr);
        session = sessionOver(*repository);
        return;
    }
    repository->SetGamebookOfStoredLanguage();
}

}  // namespace gloam::content
