/*
 * Gathers the resources that the screens, the section pictures and the item catalogue refer to
 * into one map, then looks each up in the assets. The map is keyed by path and kind, so a resource
 * with several users is checked and reported once, in path order. A found file goes on to
 * resourceFileProblem, which judges its contents by kind.
 */
#include "lint/screen_resources.hpp"

#include <map>
#include <utility>

#include "engine/resources.hpp"
#include "lint/resource_files.hpp"
#include "story/info.hpp"
#include "story/item_manager.hpp"
#include "text/resource_table.hpp"

namespace gloam::lint {
namespace {

const char* kindName(engine::ResourceKind kind) {
    switch (kind) {
        case engine::ResourceKind::Picture:
            return "picture";
        case engine::ResourceKind::Font:
            return "font";
        case engine::ResourceKind::Audio:
            return "sound";
        case engine::ResourceKind::Text:
            break;
    }
    return "text";
}

// The resource paths one entry of the table stands for.
std::vector<std::string> pathsOf(const text::ScreenResource& entry,
                                 const std::vector<std::string>& languages) {
    // The language case wins over the numbered one, and numbering starts at 1: a path "dice" with
    // numbered 3 gives dice1, dice2 and dice3. With no languages, a per-language entry gives no
    // paths.
    std::vector<std::string> paths;
    if (entry.perLanguage) {
        for (const auto& language : languages)
            paths.push_back(entry.path + language);
    } else if (entry.numbered > 0) {
        for (int k = 1; k <= entry.numbered; ++k)
            paths.push_back(entry.path + std::to_string(k));
    } else {
        paths.emplace_back(entry.path);
    }
    return paths;
}

}  // namespace

void checkScreenResources(const std::filesystem::path& assets,
                          const std::vector<std::string>& languages, Report& report) {
    // Must come before the Resources::find calls below, which look under this root.
    engine::Resources::setRoot(assets);
    // Each resource once, with who uses it.
    std::map<std::pair<std::string, engine::ResourceKind>, std::string> used;
    for (const auto& entry : text::screenResources())
        for (const auto& path : pathsOf(entry, languages))
            used.emplace(std::pair{path, entry.kind}, "the screens use");
    // emplace keeps the first entry for a key, so a picture shared with a screen is reported as
    // the screens' and one shared by two sections names the first. A language without section
    // pictures is passed over.
    for (const auto& language : languages)
        if (const auto* pictures = content::Info::SECTION_IMAGES().find(language))
            for (const auto& [section, name] : *pictures)
                used.emplace(
                    std::pair{content::Info::kGalleryFolder + name, engine::ResourceKind::Picture},
                    "section " + section + " shows");
    for (const auto& item : character::kItemCatalogue)
        used.emplace(std::pair{std::string(item.picture), engine::ResourceKind::Picture},
                     "the item '" + std::string(item.name) + "' shows");

    for (const auto& [resource, user] : used) {
        const auto& [path, kind] = resource;
        const auto file = engine::Resources::find(path, kind);
        // With no file found, the error can name just the resource path; the later one names the
        // file itself. The continue also keeps the empty optional from being dereferenced.
        if (!file) {
            report.error(
                path, 0,
                "missing: " + user + " this " + kindName(kind) + " but the assets have none");
            continue;
        }
        if (const auto problem = resourceFileProblem(*file, kind))
            report.error(file->string(), 0, user + " this " + kindName(kind) + ", but " + *problem);
    }
}

}  // namespace gloam::lint
