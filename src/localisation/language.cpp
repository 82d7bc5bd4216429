/*
 * Reads language files into lists of named texts and serves the current language's texts to the
 * screens. A file passes through readLanguage, which only reports a problem, then
 * LoadLanguageFromXML, which logs it, and setLanguage, which makes the result current. The static
 * lookups go through the registered holder, so callers need no pointer to it and get an empty text
 * while no language is loaded.
 */
#include "localisation/language.hpp"

#include <pugixml.hpp>

#include "character/persistent_storage.hpp"
#include "content/info.hpp"
#include "content/xml_records.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::localisation {
namespace {

using content::textOf;

}  // namespace

const Slug* Language::findSlug(const std::string& name) const {
    // A linear search in file order, so of two slugs with the same name the later one is never
    // returned.
    for (const auto& slug : slugs)
        if (slug.name && *slug.name == name) return &slug;
    return nullptr;
}

std::string Language::getSlugByName(const std::string& name) const {
    const Slug* slug = findSlug(name);
    return slug && slug->value ? *slug->value : std::string();
}

LanguageReadResult readLanguage(std::string_view xmlText) {
    std::string buffer(xmlText);
    pugi::xml_document doc;
    if (auto problem = content::parseDocument(buffer, doc, "language"))
        return {nullptr, std::move(problem->message), problem->offset};
    const auto root = doc.document_element();
    auto language = std::make_unique<Language>();
    for (const auto& node : root.children("slug")) {
        Slug slug;
        // A missing child leaves the field unset rather than empty: a slug without a name can
        // never be found, and one without a value reads as "".
        if (const auto name = node.child("name")) slug.name = textOf(name);
        if (const auto value = node.child("value")) slug.value = textOf(value);
        language->slugs.push_back(std::move(slug));
    }
    return {std::move(language), {}, -1};
}

LanguageManager::~LanguageManager() {
    releaseInstance(this);
}

void LanguageManager::start() {
    setLanguage(character::PersistentStorage::GetLanguage());
}

std::unique_ptr<Language> LanguageManager::LoadLanguageFromXML(const std::string& filename) {
    const auto text = engine::Resources::readText(filename);
    if (!text) {
        engine::Log::error("the language file '" + filename + "' could not be loaded");
        return nullptr;
    }
    auto result = readLanguage(*text);
    if (!result.language)
        engine::Log::error("the language file '" + filename +
                           "' could not be loaded: " + result.error);
    return std::move(result.language);
}

void LanguageManager::setLanguage(const std::optional<std::string>& userLanguage) {
    if (!userLanguage) {
        engine::Log::warning("no language is stored yet; no language file is loaded");
        return;
    }
    // The name is looked up before language_ is touched, which is what lets an unknown name leave
    // the current texts in place.
    const std::string* file = content::Info::XML_LANGUAGE_FILE_NAME().find(*userLanguage);
    if (!file) {
        engine::Log::error("unknown language '" + *userLanguage +
                           "'; the language stays as it was");
        return;
    }
    // The old language is released here even if the new file fails to load; text() then answers ""
    // for each name.
    language_ = LoadLanguageFromXML(*file);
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
    // No holder, no such slug and an empty value all arrive here as "", so each of them ends in
    // the plain colon: "Will" becomes "Will:".
    const std::string colon = text("label_colon");
    return label + (colon.empty() ? std::string(":") : colon);
}

}  // namespace gloam::localisation
