// The records of a gamebook document: sections, their links, requirements and events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gloam::content {

struct MethodParameter {
    std::vector<std::string> parameters;
};

// An action: the name of a rules operation and its parameters as strings.
struct UserInteraction {
    std::string method;
    MethodParameter methodParameters;
};

// An action whose result, if any, is ignored.
struct GamebookEvent : UserInteraction {};

// An action whose operation gives a truth.
struct Requirement : UserInteraction {};

struct EpisodeLink {
    // Overwritten with the link's 1-based position when its section is shown.
    std::optional<std::string> id;
    std::optional<std::string> text;
    std::optional<std::string> goTo;
    std::vector<Requirement> requirements;
    std::vector<GamebookEvent> linkEvents;
};

struct Episode {
    std::optional<std::string> text;
    std::optional<std::string> number;
    std::vector<EpisodeLink> links;
    std::vector<GamebookEvent> episodeEvents;
};

using EpisodePtr = std::shared_ptr<Episode>;

struct Gamebook {
    // Sections in document order. Shared so that a screen can keep the section it shows while
    // the document is replaced by another language's.
    std::vector<EpisodePtr> Episodes;

    // The first section whose id equals sectionId exactly, or a new empty section that is not
    // added to the document.
    EpisodePtr getEpisodeById(const std::string& sectionId) const;

    // Indexes the first section of each id as Episodes stands; the reader does it at load. A
    // lookup indexes anew when Episodes has been replaced by a list of another size or storage
    // since; a section whose number is changed in place is found by its new number only after
    // indexSections() is called again.
    void indexSections() const;

  private:
    // Open addressing by the hash of the id; a slot holds a position in Episodes plus one, 0 when
    // empty. The ids themselves are compared in the sections, so a hit is always exact.
    struct SectionIndex {
        std::vector<std::uint32_t> slots;
        const EpisodePtr* data = nullptr;  // Episodes as it was indexed
        std::size_t size = 0;
    };
    bool indexFits() const;

    mutable SectionIndex index_;
};

}  // namespace gloam::content
