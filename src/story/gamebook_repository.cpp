/*
 * Holds the current gamebook and carries out the actions written in it. A book is read at once or,
 * while its resource is still arriving, at the first lookup; without a book, lookups give empty
 * sections. Events and requirements both go through dispatch, which finds the operation by name,
 * checks it against the action and runs it on the character sheet. Whatever goes wrong there is
 * logged and comes back as no result, which stops a list of events and makes a requirement false.
 */
#include "story/gamebook_repository.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_reader.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::content {
namespace {

// Without a section id the message names the stored active section.
void logFailure(const std::optional<std::string>& sectionId, const UserInteraction& action,
                const std::string& reason) {
    const std::string section =
        sectionId ? *sectionId : character::PersistentStorage::getActiveEpisode();
    engine::Log::error("section \"" + section + "\", action \"" + action.method + "\": " + reason);
}

std::string parameterCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " parameter" : " parameters");
}

}  // namespace

GamebookRepository::GamebookRepository(const std::string& filename,
                                       character::BaseCharacterSheet* sheet)
    : sheet_(sheet) {
    use(filename);
}

// In the page a document may still be on its way (asked for when its language was chosen):
// it is read at its first use, by which time the change of screen has waited for it.
void GamebookRepository::use(const std::string& filename) {
    // The old book and any awaited name go first, so a load that fails leaves no book rather than
    // the previous language's.
    gamebook_.reset();
    arriving_.reset();
    const auto file = engine::Resources::find(filename, engine::ResourceKind::Text);
    // A name that find does not know is not waited for; it goes on to the load below, which logs
    // the failure.
    if (file && !engine::Resources::ready(*file, engine::Need::NextScreen)) {
        arriving_ = filename;
        return;
    }
    gamebook_ = LoadGamebookFromXML(filename);
}

const Gamebook* GamebookRepository::loaded() const {
    if (arriving_) {
        // Moving the text out does not empty the optional itself, so the reset is needed. It comes
        // before the load, so a document is tried once: if reading fails, later calls find nothing
        // awaited and return null without another attempt.
        const std::string filename = std::move(*arriving_);
        arriving_.reset();
        gamebook_ = LoadGamebookFromXML(filename);
    }
    return gamebook_.get();
}

GamebookRepository::GamebookRepository(std::unique_ptr<Gamebook> gamebook,
                                       character::BaseCharacterSheet* sheet)
    : gamebook_(std::move(gamebook)), sheet_(sheet) {}

// Gives none both when no language is stored and when the stored one has no file, with a different
// message for each.
std::optional<std::string> GamebookRepository::StoredLanguageFileName() {
    const auto language = character::PersistentStorage::GetLanguage();
    if (!language) {
        engine::Log::error("no language is stored, so no gamebook can be loaded");
        return std::nullopt;
    }
    const std::string* file = Info::XML_FILE_NAME().find(*language);
    if (!file) {
        engine::Log::error("the stored language \"" + *language + "\" has no gamebook");
        return std::nullopt;
    }
    return *file;
}

std::unique_ptr<GamebookRepository> GamebookRepository::ForStoredLanguage(
    character::BaseCharacterSheet* sheet) {
    const auto file = StoredLanguageFileName();
    // The null pointer is given its type so that the constructor taking a book is chosen, not the
    // one taking a file name. Such a repository can still run actions on the sheet.
    if (!file) return std::make_unique<GamebookRepository>(std::unique_ptr<Gamebook>(), sheet);
    return std::make_unique<GamebookRepository>(*file, sheet);
}

void GamebookRepository::SetGamebookOfStoredLanguage() {
    const auto file = StoredLanguageFileName();
    if (file) {
        use(*file);
    } else {
        gamebook_.reset();
        arriving_.reset();
    }
}

void GamebookRepository::SetGamebook(const std::string& filename) {
    use(filename);
}

// Null is accepted; dispatch then logs each action and gives no result.
void GamebookRepository::SetSheet(character::BaseCharacterSheet* sheet) {
    sheet_ = sheet;
}

std::unique_ptr<Gamebook> GamebookRepository::LoadGamebookFromXML(const std::string& filename) {
    return loadGamebookResource(filename);
}

// The result is never null. A miss gives a fresh empty section each time, so callers tell it by
// its missing number.
EpisodePtr GamebookRepository::FindEpisode(const std::string& sectionId) const {
    const Gamebook* book = loaded();
    if (!book) return std::make_shared<Episode>();
    return book->getEpisodeById(sectionId);
}

EpisodePtr GamebookRepository::GetEpisodeBySectionId(const std::string& sectionId) const {
    return FindEpisode(sectionId);
}

std::vector<GamebookEvent> GamebookRepository::GetEvents(
    const Episode& episode, const std::optional<std::string>& episodeLinkID) const {
    // No link id means the section's own events. Otherwise the first link with that id supplies
    // them; a link without an id never matches, and an unknown id gives an empty list, which
    // ExecuteEvents counts as success.
    if (!episodeLinkID) return episode.episodeEvents;
    for (const auto& link : episode.links)
        if (link.id == episodeLinkID) return link.linkEvents;
    return {};
}

std::vector<GamebookEvent> GamebookRepository::FindAllEventsByEpisode(
    const Episode& episode, const std::optional<std::string>& episodeLinkID) const {
    return GetEvents(episode, episodeLinkID);
}

std::optional<character::OperationResult> GamebookRepository::dispatch(
    const UserInteraction& action, bool wantTruth, const std::optional<std::string>& sectionId) {
    if (!sheet_) {
        logFailure(sectionId, action, "there is no character sheet to act on");
        return std::nullopt;
    }
    // The sheet's kind selects the vocabulary; the rules' own sheet is the only kind that has one.
    auto* rules = dynamic_cast<character::CharacterSheet*>(sheet_);
    if (!rules) {
        logFailure(sectionId, action, "the character sheet has no rules operations");
        return std::nullopt;
    }
    // The checks from here to the call need only the table entry, so an action that does not fit
    // it is refused before the run is touched.
    const character::Operation* operation = character::findOperation(action.method);
    if (!operation) {
        logFailure(sectionId, action, "no rules operation has this name");
        return std::nullopt;
    }
    const auto& arguments = action.methodParameters.parameters;
    // Must come before apply, which expects the right number. An operation of two parameters given
    // one is logged as "the operation takes 2 parameters, the action gives 1".
    if (arguments.size() != operation->parameterCount()) {
        logFailure(sectionId, action,
                   "the operation takes " + parameterCountText(operation->parameterCount()) +
                       ", the action gives " + std::to_string(arguments.size()));
        return std::nullopt;
    }
    // Refused before it runs, so a requirement naming an operation that gives no truth cannot
    // change the run.
    if (wantTruth && operation->result != character::ResultKind::Truth) {
        logFailure(sectionId, action,
                   "a requirement needs a truth, the operation gives " +
                       std::string(character::resultKindName(operation->result)));
        return std::nullopt;
    }
    try {
        auto result = rules->apply(*operation, arguments);
        // Looks at the value itself, beyond what the table promises; the std::get<bool> in
        // GetListOfSuccessFailedRequirements relies on it.
        if (wantTruth && !std::holds_alternative<bool>(result)) {
            logFailure(sectionId, action, "a requirement needs a truth, the operation gave none");
            return std::nullopt;
        }
        return result;
    } catch (const character::RuleFailure& failure) {
        // The step inside apply has closed by now, so changes made before the throw stay in the
        // run.
        logFailure(sectionId, action, failure.what());
    } catch (const std::exception& failure) {
        logFailure(sectionId, action, std::string("the operation failed: ") + failure.what());
    } catch (...) {
        logFailure(sectionId, action, "the operation failed");
    }
    return std::nullopt;
}

bool GamebookRepository::ExecuteEvents(const GamebookEvent& gamebookEvent,
                                       const std::optional<std::string>& sectionId) {
    return dispatch(gamebookEvent, false, sectionId).has_value();
}

bool GamebookRepository::ExecuteEvents(const std::vector<GamebookEvent>& gamebookEvents,
                                       const std::optional<std::string>& sectionId) {
    // Stops at the first event that fails; the effects of those before it are not undone. An empty
    // list succeeds.
    for (const auto& gamebookEvent : gamebookEvents)
        if (!ExecuteEvents(gamebookEvent, sectionId)) return false;
    return true;
}

std::vector<bool> GamebookRepository::GetListOfSuccessFailedRequirements(
    const EpisodeLink& link, const std::optional<std::string>& sectionId) {
    std::vector<bool> truths;
    for (const auto& requirement : link.requirements) {
        const auto result = dispatch(requirement, true, sectionId);
        // A requirement that could not be evaluated counts as false and ends the list, while one
        // that is merely false does not. Of three requirements where the second cannot run, the
        // list is true, false, without a third entry.
        if (!result) {
            truths.push_back(false);
            break;
        }
        truths.push_back(std::get<bool>(*result));
    }
    return truths;
}

bool GamebookRepository::isRequirementMet(const EpisodeLink& link,
                                          const std::optional<std::string>& sectionId) {
    // The whole list is built before the first truth is looked at, so requirements after a false
    // one are still evaluated. A link without requirements is met.
    for (const bool holds : GetListOfSuccessFailedRequirements(link, sectionId))
        if (!holds) return false;
    return true;
}

}  // namespace gloam::content
