// Finds sections, hands out their events and dispatches actions to the character sheet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "story/gamebook.hpp"
#include "story/operation_table.hpp"

namespace gloam::character {
class BaseCharacterSheet;
}

namespace gloam::content {

// Actions are resolved by exact name in the action vocabulary (story/operation_table.hpp)
// at every call. An action that cannot be carried out (no operation of that name, a wrong number
// of parameters, a requirement whose operation gives no truth, a parameter that is not a number,
// no character sheet) writes one error line to the log naming the section, the action and the
// reason, and the rest of its list is skipped. Nothing is thrown past the repository.
//
// The section named in those lines is the sectionId argument when given, else the active
// section of the store (the one whose links and events are being run in the reading screen).
class GamebookRepository {
  public:
    // Loads the document; sheet is not owned and may be null (every action then fails).
    GamebookRepository(const std::string& filename, character::BaseCharacterSheet* sheet);
    // Takes an already loaded document (may be null).
    GamebookRepository(std::unique_ptr<Gamebook> gamebook, character::BaseCharacterSheet* sheet);

    // The packaged document of the stored language, or none (logged) when no language is stored
    // or the name is not one of the game's languages.
    static std::optional<std::string> StoredLanguageFileName();
    // A repository over the stored language's document (none loaded when the name is unknown).
    static std::unique_ptr<GamebookRepository> ForStoredLanguage(
        character::BaseCharacterSheet* sheet);
    // Replaces the document with the stored language's; the sheet stays. With no usable language
    // stored, the document is dropped (and the reason logged).
    void SetGamebookOfStoredLanguage();

    void SetGamebook(const std::string& filename);
    void SetSheet(character::BaseCharacterSheet* sheet);
    // Loads the packaged document at the resource path (without extension); null and a log
    // line when it cannot be loaded.
    static std::unique_ptr<Gamebook> LoadGamebookFromXML(const std::string& filename);

    // Null when the document failed to load.
    const Gamebook* gamebook() const { return loaded(); }
    character::BaseCharacterSheet* sheet() const { return sheet_; }

    // The first section with exactly that id; a new empty section when there is none or no
    // document is loaded.
    EpisodePtr FindEpisode(const std::string& sectionId) const;
    EpisodePtr GetEpisodeBySectionId(const std::string& sectionId) const;

    // Without a link id the section's own events; otherwise the events of its first link whose
    // id equals episodeLinkID, or an empty list when no link has it.
    std::vector<GamebookEvent> GetEvents(const Episode& episode,
                                         const std::optional<std::string>& episodeLinkID) const;
    std::vector<GamebookEvent> FindAllEventsByEpisode(
        const Episode& episode, const std::optional<std::string>& episodeLinkID) const;

    // Runs one event, discarding its result. False when it failed (logged).
    bool ExecuteEvents(const GamebookEvent& gamebookEvent,
                       const std::optional<std::string>& sectionId = std::nullopt);
    // Runs the events in order, each seeing the run as the previous left it; a failing event
    // ends the list there. False when one failed.
    bool ExecuteEvents(const std::vector<GamebookEvent>& gamebookEvents,
                       const std::optional<std::string>& sectionId = std::nullopt);

    // One truth per requirement of the link, in order, each evaluated also after a false one.
    // When a requirement fails (logged), the list ends with false in its place and the later
    // requirements are not evaluated.
    std::vector<bool> GetListOfSuccessFailedRequirements(
        const EpisodeLink& link, const std::optional<std::string>& sectionId = std::nullopt);
    // True when every requirement holds (also for a link without requirements); false when one
    // of them failed.
    bool isRequirementMet(const EpisodeLink& link,
                          const std::optional<std::string>& sectionId = std::nullopt);

  private:
    // The operation's result, or none after logging why it could not be carried out.
    std::optional<character::OperationResult> dispatch(const UserInteraction& action,
                                                       bool wantTruth,
                                                       const std::optional<std::string>& sectionId);

    // The document, read first when it is first used if its file was still on its way.
    const Gamebook* loaded() const;
    void use(const std::string& filename);

    mutable std::unique_ptr<Gamebook> gamebook_;
    mutable std::optional<std::string> arriving_;  // the document's resource path
    character::BaseCharacterSheet* sheet_ = nullptr;
};

}  // namespace gloam::content
