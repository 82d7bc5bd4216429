// Packaged resources: files under one assets root, addressed by a path without extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::engine {

enum class ResourceKind { Text, Picture, Font, Audio };

class Resources {
  public:
    // The root that is searched. Until set, the default root below.
    static void setRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();

    // The data folder installed beside the running program when there is one, else the source
    // tree's assets/, else the data folder of the configured install prefix.
    static std::filesystem::path defaultRoot();

    // A resource path is relative and has no "." or ".." component and no empty component.
    static bool isSafePath(std::string_view resourcePath);

    // The file of a resource, trying the kind's extensions in order; none (logged) when the
    // path is unsafe or no file exists.
    static std::optional<std::filesystem::path> locate(std::string_view resourcePath,
                                                       ResourceKind kind);

    // The same, without a log line when nothing is found (for optional resources).
    static std::optional<std::filesystem::path> find(std::string_view resourcePath,
                                                     ResourceKind kind);

    // The whole text of a text resource; none (logged with the reason) on any failure.
    static std::optional<std::string> readText(std::string_view resourcePath);
};

}  // namespace gloam::engine
