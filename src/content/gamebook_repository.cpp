/*
 * A thin forward: the reader does the loading, the logging and the null on failure.
 */
#include "content/gamebook_repository.hpp"

#include "content/gamebook_reader.hpp"

namespace gloam::content {

std::unique_ptr<Gamebook> GamebookRepository::LoadGamebookFromXML(const std::string& filename) {
    return loadGamebookResource(filename);
}

}  // namespace gloam::content
