/*
 * Identifies the file at a path by its device and inode numbers.
 */
#include "engine/file_identity.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace gloam::engine {

FileAtPath fileAt(const std::filesystem::path& path) {
    struct stat status {};
    FileAtPath out;
    if (::stat(path.c_str(), &status) != 0) {
        // Other errors, such as EACCES, leave gone false because the file may still exist.
        out.gone = errno == ENOENT || errno == ENOTDIR;
        return out;
    }
    out.identity = FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                static_cast<std::uint64_t>(status.st_ino)};
    return out;
}

}  // namespace gloam::engine
