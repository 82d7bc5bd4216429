#include "engine/resources.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log.hpp"
#include "gloamreach/build_settings.hpp"

namespace gloam::engine {
namespace {

std::filesystem::path& rootSlot() {
    static std::filesystem::path root = Resources::defaultRoot();
    return root;
}

std::vector<std::string_view> extensionsOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return {".xml", ".txt", ".json"};
        case ResourceKind::Picture:
            return {".webp", ".png", ".svg"};
        case ResourceKind::Font:
            return {".ttf", ".otf"};
        case ResourceKind::Audio:
            return {".ogg", ".wav"};
    }
    return {};
}

std::string_view kindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Picture:
            return "picture";
        case ResourceKind::Font:
            return "font";
        case ResourceKind::Audio:
            return "audio";
    }
    return "resource";
}

}  // namespace

void Resources::setRoot(const std::filesystem::path& root) {
    rootSlot() = root;
}

const std::filesystem::path& Resources::root() {
    return rootSlot();
}

std::filesystem::path Resources::defaultRoot() {
    std::error_code ec;
    // An installed program finds its data beside itself (bin/../share/gloamreach), so an install
    // under any prefix or DESTDIR works without rebuilding.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = (program.parent_path() / build::kAssetsFromProgram).lexically_normal();
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    // A program in its build folder reads the source tree's assets.
    const std::filesystem::path source = build::kSourceAssets;
    if (std::filesystem::is_directory(source, ec)) return source;
    return build::kInstallAssets;
}

bool Resources::isSafePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.front() == '\\')
        return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    if (resourcePath.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        const std::size_t end = resourcePath.find('/', start);
        const std::string_view part = resourcePath.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::find(std::string_view resourcePath,
                                                     ResourceKind kind) {
    if (!isSafePath(resourcePath)) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensionsOf(kind)) {
        std::filesystem::path candidate = root() / std::string(resourcePath);
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view resourcePath,
                                                       ResourceKind kind) {
    if (!isSafePath(resourcePath)) {
        Log::error("refused the " + std::string(kindName(kind)) + " resource path '" +
                   std::string(resourcePath) + "': it must be relative and without '..'");
        return std::nullopt;
    }
    auto found = find(resourcePath, kind);
    if (!found) {
        std::string tried;
        for (std::string_view ext : extensionsOf(kind)) {
            if (!tried.empty()) tried += ", ";
            tried += ext;
        }
        Log::error("no " + std::string(kindName(kind)) + " resource '" + std::string(resourcePath) +
                   "' under " + root().string() + " (tried " + tried + ")");
    }
    return found;
}

std::optional<std::string> Resources::readText(std::string_view resourcePath) {
    const auto file = locate(resourcePath, ResourceKind::Text);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::error("cannot read the text resource " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::error("reading the text resource " + file->string() + " failed");
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace gloam::engine
