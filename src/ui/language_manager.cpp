#include "ui/language_manager.hpp"

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/resources.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::localisation {

LanguageManager::LanguageManager() = default;

LanguageManager::LanguageManager(const LanguageManager& other)
    : LongLivedHolder(other), texts(other.texts) {}

LanguageManager::~LanguageManager() {
    releaseInstance(this);
}

void LanguageManager::start() {
    setLanguage(character::PersistentStorage::GetLanguage());
}

void LanguageManager::setLanguage(const std::optional<std::string>& userLanguage) {
    if (!userLanguage) {
        engine::Log::warning("no language is stored yet; no language file is loaded");
        return;
    }
    const std::string* file = content::Info::XML_LANGUAGE_FILE_NAME().find(*userLanguage);
    if (!file) {
        engine::Log::error("unknown language '" + *userLanguage +
                           "'; the language stays as it was");
        return;
    }
    current().language = LoadLanguageFromXML(*file);
    // The file is named by its locale ("Languages/fr_FR"); its first two letters name the
    // language for a page around the game.
    const std::size_t name = file->find_last_of('/') + 1;
    engine::Platform::setLanguage(file->substr(name, 2));
    // Where files arrive on demand, reading in this language comes next: its story and the
    // story's faces are asked for now, and a change to the reading screens waits for them.
    if (const std::string* story = content::Info::XML_FILE_NAME().find(*userLanguage))
        engine::Resources::prefetch(*story, engine::ResourceKind::Text);
    for (const char* face : {"Fonts/PTSerif-Bold", "Fonts/PTSerif-BoldItalic"})
        engine::Resources::prefetch(face, engine::ResourceKind::Font);
}

std::string LanguageManager::text(const std::string& slugName) {
    const LanguageManager* holder = Instance();
    if (!holder || !holder->language()) return {};
    return holder->language()->getSlugByName(slugName);
}

std::string LanguageManager::withColon(const std::string& label) {
    const std::string colon = text("label_colon");
    return label + (colon.empty() ? std::string(":") : colon);
}

}  // namespace gloam::localisation
