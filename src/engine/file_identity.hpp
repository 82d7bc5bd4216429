// Which file a path names: its device and inode, so that a store can tell the file it opened
// from another one moved or copied to the same place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace gloam::engine {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What the path names now.
struct FileAtPath {
    std::optional<FileIdentity> identity;  // none when it cannot be told
    bool gone = false;                     // nothing is there, or its folder is gone
};

FileAtPath fileAt(const std::filesystem::path& path);

}  // namespace gloam::engine
