// Plays the story one section at a time, as the reading screen, help, the lint's explorer and the
// dispatch fuzz target all do: entering a section runs its first visit, taking a link runs the
// link's events, a roll is remembered under the section. The session's character sheet holds
// the run as a value: each step (enter, take, roll, run, holds) reads it from the save, the
// rules work on it, and it is written back once at the step's end, since character creation, a
// new game and the settings write the save too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "story/character_sheet.hpp"
#include "story/gamebook.hpp"
#include "story/gamebook_repository.hpp"
#include "story/interface_texts.hpp"
#include "story/play_state.hpp"

namespace gloam::story {

// One link of the section on show.
struct LinkView {
    std::string id;  // "1", "2"... in the document's order: what take() names
    std::string caption;
    std::string target;
    bool enabled = false;  // every requirement holds
    int digit = 0;         // the number key that takes it (the enabled links 1 to 9); 0 for none
};

// The dice check a section declares by its first RollAbility or SaveThrow event.
struct DiceCheckView {
    std::string method;
    std::vector<std::string> parameters;
    int dice = 2;  // a save throw rolls one
};

struct SectionView {
    std::string id;
    bool found = false;  // the story has the section
    // The game's name and "." for a numbered section, the id and "." otherwise.
    std::string header;
    // The text with its markup converted and the damage and bullets placeholders filled.
    std::string text;
    std::optional<DiceCheckView> diceCheck;
    // Whether the section's roll is remembered (a damaged record counts as none; logged).
    bool rolled = false;
    // With the hero dead outside a death section: the one way on, "10" (HP) or "20" (Psych),
    // and no links.
    std::optional<std::string> gameOverTarget;
    bool diedByPsych = false;
    std::vector<LinkView> links;
};

// Help shows the rules sections with the same machinery but leaves the story's place alone and
// knows no game over.
enum class SectionMode { Story, Help };

class Session {
  public:
    // The repository is not owned; it outlives the session and dispatches its actions to the
    // session's sheet from now on. The texts answer the interface's slugs (the game's name in a
    // header, the bullets a shot wastes).
    explicit Session(content::GamebookRepository& repository, story::TextLookup texts = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Shows the section: in the story it becomes the active section; on its first visit its
    // visited mark is set, its id joins the gallery record and its own events run; then the dice
    // check, the game over and the links are read against the character as the events left it.
    SectionView enter(const std::string& sectionId, SectionMode mode = SectionMode::Story);

    // Runs the events of the section's link with that id, or without an id the section's own
    // events again (the game-over link has none). The link's target is the caller's to enter.
    void take(const std::optional<std::string>& linkId);

    // Remembers the faces of a section's roll (the dice panel's is the active section's).
    void roll(const std::string& sectionId, const std::vector<std::int32_t>& faces);

    // One action as a section names it, against the rules; false when it failed (logged).
    bool run(const content::GamebookEvent& event);
    // One link's requirements; false when one fails or could not be evaluated (logged).
    bool holds(const content::EpisodeLink& link);

    // The whole run as the store holds it now, and a run put back in its place (a bookmark, a
    // step back); the gallery record and the settings are not part of it.
    PlayState state() const;
    void restore(const PlayState& state);

    // The section last entered (an empty one when the story has no such section), or null.
    const content::EpisodePtr& current() const { return current_; }
    std::string currentId() const;

    content::GamebookRepository& repository() const { return *repository_; }
    // The run, its mirror and its catalogue; what the screens read the character from.
    character::CharacterSheet& sheet() { return sheet_; }
    const character::CharacterSheet& sheet() const { return sheet_; }

  private:
    content::GamebookRepository* repository_;
    character::CharacterSheet sheet_;
    content::EpisodePtr current_;
};

// The header of a section: the game's name and "." for a numbered section, the id and "."
// otherwise.
std::string sectionHeader(const std::string& id, const std::string& appName);

}  // namespace gloam::story
