/*
 * Looks up a section by scanning episodes in order; a miss gives an empty Episode, not null.
 */
#include "content/gamebook.hpp"

namespace gloam::content {

EpisodePtr Gamebook::getEpisodeById(const std::string& sectionId) const {
    for (const auto& episode : Episodes)
        if (episode && episode->number && *episode->number == sectionId) return episode;
    return std::make_shared<Episode>();
}

}  // namespace gloam::content
