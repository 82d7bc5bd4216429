/*
 * Finds a language's story document or language file under a root folder, reads it with the game's
 * own readers and keeps line numbers beside the result. Both loaders take the same path: resource
 * name from content::Info, text through readResource, the game's reader, then a second parse by
 * pugixml that serves only to locate elements. A language without a resource name yields nothing
 * and no finding. Any later failure is reported first and then yields nothing.
 */
#include "lint/documents.hpp"

#include <charconv>
#include <pugixml.hpp>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "story/gamebook_reader.hpp"
#include "story/info.hpp"
#include "story/xml_records.hpp"

namespace gloam::lint {
namespace {

using content::lineAt;

// A file below the working directory is shown relative to it, any other in full. From /w,
// /w/data/a.xml becomes data/a.xml, while /x/a.xml would start with ".." and stays as it is.
std::string displayPath(const std::filesystem::path& file) {
    std::error_code ec;
    const auto relative = std::filesystem::relative(file, std::filesystem::current_path(), ec);
    if (!ec && !relative.empty() && relative.native().rfind("..", 0) != 0) return relative.string();
    return file.string();
}

// Reads a packaged text resource under the root, reporting the reason on failure.
std::optional<std::pair<std::string, std::string>> readResource(const std::filesystem::path& root,
                                                                const std::string& resource,
                                                                Report& report) {
    // The root is static state of Resources, so it is set before each lookup and stays set for
    // whatever runs afterwards.
    engine::Resources::setRoot(root);
    const auto file = engine::Resources::find(resource, engine::ResourceKind::Text);
    const std::string shown = displayPath(root / (resource + ".xml"));
    if (!file) {
        report.error(shown, 0, "missing: no text resource '" + resource + "'");
        return std::nullopt;
    }
    engine::LogCapture quiet;
    const auto text = engine::Resources::readText(resource);
    if (!text) {
        report.error(shown, 0, "cannot be read");
        return std::nullopt;
    }
    return std::make_pair(displayPath(*file), *text);
}

}  // namespace

// A linear scan; a section without a number equals no id, not even an empty one.
std::optional<std::size_t> StoryDocument::indexOf(const std::string& id) const {
    for (std::size_t i = 0; i < book->Episodes.size(); ++i)
        if (book->Episodes[i]->number == id) return i;
    return std::nullopt;
}

bool isSpecialTarget(const std::string& target) {
    return target == kCharacterCreation || target == kMainMenu;
}

// The parse must use up the whole text and fit 32 bits: "12" and "-3" pass, while "12a", "+5", "
// 12" and "99999999999" do not.
bool isNumbered(const std::string& id) {
    if (id.empty()) return false;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    return ec == std::errc() && ptr == id.data() + id.size();
}

std::optional<StoryDocument> loadStory(const std::filesystem::path& root,
                                       const std::string& language, Report& report) {
    const std::string* resource = content::Info::XML_FILE_NAME().find(language);
    if (!resource) return std::nullopt;
    auto source = readResource(root, *resource, report);
    if (!source) return std::nullopt;
    auto& [file, text] = *source;
    auto result = content::readGamebook(text);
    if (!result.gamebook) {
        report.error(file, lineAt(text, result.errorOffset),
                     "the game cannot load this document: " + result.error);
        return std::nullopt;
    }
    StoryDocument doc;
    doc.language = language;
    doc.file = file;
    doc.book = std::move(result.gamebook);
    // Relies on each language that has a story resource also having an intro section.
    doc.introId = *content::Info::INTRO_SECTION().find(language);
    pugi::xml_document xml;
    xml.load_buffer(text.data(), text.size());
    // Line i belongs to book->Episodes[i], which holds as long as the reader keeps one entry per
    // episode element in document order.
    for (const auto& episode : xml.document_element().children("episode"))
        doc.lines.push_back(lineAt(text, episode.offset_debug()));
    // Moved only now, because lineAt needs the text for each line above.
    doc.source = std::move(text);
    return doc;
}

std::optional<LanguageFile> loadLanguageFile(const std::filesystem::path& root,
                                             const std::string& language, Report& report) {
    const std::string* resource = content::Info::XML_LANGUAGE_FILE_NAME().find(language);
    if (!resource) return std::nullopt;
    auto source = readResource(root, *resource, report);
    if (!source) return std::nullopt;
    auto& [file, text] = *source;
    auto result = localisation::readLanguage(text);
    if (!result.language) {
        report.error(file, lineAt(text, result.errorOffset),
                     "the game cannot load this language file: " + result.error);
        return std::nullopt;
    }
    LanguageFile out;
    out.language = language;
    out.file = file;
    out.slugs = std::move(result.language);
    pugi::xml_document xml;
    xml.load_buffer(text.data(), text.size());
    for (const auto& slug : xml.document_element().children("slug")) {
        const std::string name = slug.child("name").text().get();
        // emplace keeps the first entry, so a slug named twice points to its first place.
        out.lines.emplace(name, lineAt(text, slug.offset_debug()));
    }
    out.source = std::move(text);
    return out;
}

}  // namespace gloam::lint
