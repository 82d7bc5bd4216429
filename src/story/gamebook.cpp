/*
 * Finds a section by its id through a hash table of positions in Episodes, built at load and built
 * again by a lookup when it no longer fits the list. Building and lookup walk the slots from the
 * same start in the same order, so the two loops must change together.
 */
#include "story/gamebook.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

namespace gloam::content {
namespace {

std::size_t hashOf(std::string_view id) {
    return std::hash<std::string_view>{}(id);
}

}  // namespace

bool Gamebook::indexFits() const {
    // Indexing makes at least 16 slots even for a book without sections, so an empty slot list
    // means that nothing has been indexed yet.
    return !index_.slots.empty() && index_.data == Episodes.data() &&
           index_.size == Episodes.size();
}

void Gamebook::indexSections() const {
    if (Episodes.size() >= UINT32_MAX) return;  // looked up by a scan instead
    // At most half full, so that a probe ends soon at an empty slot.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(Episodes.size() * 2, 16));
    index_.slots.assign(capacity, 0);
    index_.data = Episodes.data();
    index_.size = Episodes.size();
    const std::size_t mask = capacity - 1;
    for (std::size_t position = 0; position < Episodes.size(); ++position) {
        const Episode* episode = Episodes[position].get();
        if (!episode || !episode->number) continue;
        const std::string& id = *episode->number;
        for (std::size_t slot = hashOf(id) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = index_.slots[slot];
            if (held == 0) {
                // Position 0 is stored as 1, because 0 marks a free slot.
                index_.slots[slot] = static_cast<std::uint32_t>(position + 1);
                break;
            }
            if (*Episodes[held - 1]->number == id) break;  // a later duplicate is never reached
        }
    }
}

EpisodePtr Gamebook::getEpisodeById(const std::string& sectionId) const {
    if (Episodes.size() >= UINT32_MAX) {
        for (const auto& episode : Episodes)
            if (episode && episode->number && *episode->number == sectionId) return episode;
        return std::make_shared<Episode>();
    }
    if (!indexFits()) indexSections();
    const std::size_t mask = index_.slots.size() - 1;
    for (std::size_t slot = hashOf(sectionId) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = index_.slots[slot];
        // Building would have put the id in this free slot or in an earlier one, so the search can
        // end here.
        if (held == 0) break;
        const EpisodePtr& episode = Episodes[held - 1];
        if (episode && episode->number && *episode->number == sectionId) return episode;
    }
    return std::make_shared<Episode>();
}

}  // namespace gloam::content
