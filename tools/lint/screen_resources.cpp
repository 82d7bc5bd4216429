#include "lint/screen_resources.hpp"

#include "engine/resources.hpp"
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
    engine::Resources::setRoot(assets);
    for (const auto& entry : text::screenResources())
        for (const auto& path : pathsOf(entry, languages))
            if (!engine::Resources::find(path, entry.kind))
                report.error(path, 0,
                             std::string("missing: the screens use this ") + kindName(entry.kind) +
                                 " but the assets have none");
}

}  // namespace gloam::lint
