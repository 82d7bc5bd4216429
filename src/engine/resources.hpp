// Packaged resources: files under one assets root, addressed by a path without extension.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::engine {

enum class ResourceKind { Text, Picture, Font, Audio };

// How soon a file asked for is needed: drawn in this frame (a wait is shown until it is here),
// needed by a screen the game may go to next (a change of screen waits for it), or whenever
// it comes (music).
enum class Need { Shown, NextScreen, Whenever };

// A root whose files arrive on demand (the page's site): they are listed before they are here
// and fetched into the root when first needed.
class RemoteFiles {
  public:
    virtual ~RemoteFiles() = default;
    // Whether the site has the file (its path relative to the root).
    virtual bool lists(const std::string& relative) const = 0;
    // A listed picture's width and height; false when the site does not tell.
    virtual bool pictureSize(const std::string& relative, int& width, int& height) const = 0;
    // Starts fetching a listed file into the root; asking again while it comes does nothing.
    virtual void request(const std::string& relative) = 0;
};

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

    // On demand: where listed files come from (none: every file is here or missing).
    static void setRemote(std::shared_ptr<RemoteFiles> remote);
    // Whether a located file can be read now. A listed file that is not here yet is asked for
    // with the given need and the answer is no; the caller tries again in a later frame.
    static bool ready(const std::filesystem::path& file, Need need = Need::Shown);
    // Asks for the file of a resource ahead of its use; nothing when it is here or unknown.
    static void prefetch(std::string_view resourcePath, ResourceKind kind,
                         Need need = Need::NextScreen);
    // Once a frame where files arrive on demand (a picture is fetched once it is wanted in two
    // frames running).
    static void endFrame();
    // Files asked for with that need that have not arrived yet.
    static std::size_t waiting(Need need);
    // A listed picture's size from the site while its file is not here; false otherwise.
    static bool remotePictureSize(const std::filesystem::path& file, int& width, int& height);
};

}  // namespace gloam::engine
