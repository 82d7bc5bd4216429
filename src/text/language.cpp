/*
 * Reads a language file into a list of named texts and looks them up by name. loadLanguageFile
 * fetches the text and logs failures, while readLanguage does the parsing and hands its reason
 * back to the caller.
 */
#include "text/language.hpp"

#include <pugixml.hpp>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "story/xml_records.hpp"

namespace gloam::localisation {
namespace {

using content::textOf;

}  // namespace

// A linear search: among duplicates the first wins, and a slug without a name never matches. The
// pointer goes into slugs, so it's valid only until that vector changes.
const Slug* Language::findSlug(const std::string& name) const {
    for (const auto& slug : slugs)
        if (slug.name && *slug.name == name) return &slug;
    return nullptr;
}

std::string Language::getSlugByName(const std::string& name) const {
    const Slug* slug = findSlug(name);
    return slug && slug->value ? *slug->value : std::string();
}

LanguageReadResult readLanguage(std::string_view xmlText) {
    // The parse overwrites its input, so it works on a copy, declared before doc to outlive it.
    // Error offsets still fit xmlText.
    std::string buffer(xmlText);
    pugi::xml_document doc;
    if (auto problem = content::parseDocument(buffer, doc, "language"))
        return {nullptr, std::move(problem->message), problem->offset};
    const auto root = doc.document_element();
    auto language = std::make_unique<Language>();
    for (const auto& node : root.children("slug")) {
        Slug slug;
        // A missing element leaves the field unset, while an empty one sets it to "".
        if (const auto name = node.child("name")) slug.name = textOf(name);
        if (const auto value = node.child("value")) slug.value = textOf(value);
        language->slugs.push_back(std::move(slug));
    }
    return {std::move(language), {}, -1};
}

std::unique_ptr<Language> loadLanguageFile(const std::string& filename) {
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

}  // namespace gloam::localisation
