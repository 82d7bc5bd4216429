/*
 * Drives the play of a section over the repository, the character sheet and the saved preferences.
 * Entering stores the place and the visit marks first, then opens one step of the sheet in which
 * events, dice check, links and text are worked out in that order, each seeing what the earlier
 * ones changed. The link ids assigned on entry are what a later take uses to pick events.
 * Snapshots of the run go through the save codec and not through the sheet.
 */
#include "story/session.hpp"

#include <cctype>
#include <charconv>

#include "story/character_sheet.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "story/placeholders.hpp"
#include "story/save_codec.hpp"
#include "story/text_helper.hpp"

namespace gloam::story {
namespace {

using character::CharacterSheet;
using character::PersistentStorage;
using character::PersistentStorageWrapper;

// A 32-bit signed whole number, with an optional sign and white space around it.
bool isWholeNumber(const std::string& id) {
    std::size_t begin = 0;
    std::size_t end = id.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(id[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(id[end - 1])))
        --end;
    // One optional sign: from_chars takes a '-' itself, so a '+' must be followed by a digit.
    if (begin < end && id[begin] == '+') {
        // Without this digit test "+-5" would pass, because from_chars would accept the "-5" that
        // is left.
        ++begin;
        if (begin == end || id[begin] < '0' || id[begin] > '9') return false;
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(id.data() + begin, id.data() + end, value);
    // The number must fill the trimmed text: "12a" stops at the 'a' and fails, and a value beyond
    // 32 bits fails through ec.
    return begin < end && ec == std::errc() && ptr == id.data() + end;
}

// The ids of the story's sections: where visited marks can be.
std::vector<std::string> sectionIds(const content::GamebookRepository& repository) {
    // Without a loaded book the list is empty, so no visited marks are read or written.
    std::vector<std::string> ids;
    if (const content::Gamebook* book = repository.gamebook())
        for (const auto& episode : book->Episodes)
            if (episode && episode->number) ids.push_back(*episode->number);
    return ids;
}

bool isDiceCheck(const content::GamebookEvent& event) {
    return event.method == "RollAbility" || event.method == "SaveThrow";
}

}  // namespace

std::string sectionHeader(const std::string& id, const std::string& appName) {
    return (isWholeNumber(id) ? appName : id) + ".";
}

// Empty before the first entry and for a section the story lacks.
std::string Session::currentId() const {
    return current_ && current_->number ? *current_->number : std::string();
}

Session::Session(content::GamebookRepository& repository, story::TextLookup texts)
    : repository_(&repository) {
    sheet_.texts = std::move(texts);
    // The repository is handed the address of sheet_, so the session has to stay where it was
    // built.
    repository_->SetSheet(&sheet_);
}

SectionView Session::enter(const std::string& sectionId, SectionMode mode) {
    const bool help = mode == SectionMode::Help;
    SectionView view;
    view.id = sectionId;
    // A section the story lacks comes as an episode without a number, which is what found tests.
    current_ = repository_->FindEpisode(sectionId);
    view.found = current_->number.has_value();
    if (!help) PersistentStorage::setActiveEpisode(sectionId);
    view.header = sectionHeader(sectionId, sheet_.texts ? sheet_.texts("app_name") : "");

    // The marks go to the store before the step begins, because the step reads the run from the
    // save. Help also marks the visit and runs the first events.
    const bool firstVisit = !PersistentStorage::IsEpisodeVisited(sectionId);
    if (firstVisit) {
        PersistentStorage::setEpisodeVisited(sectionId);
        PersistentStorageWrapper::SetGalleryImageSeen(sectionId);
    }
    // The first visit's events, the roll, the game over, the links and the text: one step.
    sheet_.step([&] {
        // Must come before the rest of the step, so that death, requirements and placeholders are
        // judged on the changed run.
        if (firstVisit) take(std::nullopt);

        // Read even without a check, so that a damaged record is always reported.
        view.rolled =
            character::queryOr(false, "the remembered roll of section '" + currentId() + "'",
                               [&] { return sheet_.IsRolled(currentId()); });
        // Without a link id these are the section's own events; they are only inspected here, and
        // the first dice check wins.
        for (const auto& event : repository_->GetEvents(*current_, std::nullopt))
            if (isDiceCheck(event)) {
                view.diceCheck = DiceCheckView{event.method, event.methodParameters.parameters,
                                               event.method == "SaveThrow" ? 1 : 2};
                break;
            }

        if (!help && sheet_.isHeroDead() && !content::Info::isDeathSection(sectionId)) {
            const PlayState& run = sheet_.run();
            // HP is looked at first: HP 5 with Psych 0 leads to "20", while both at 0 lead to
            // "10". An absent number counts as 0.
            view.diedByPsych = run.hp.value_or(0) > 0 && run.psych.value_or(0) <= 0;
            view.gameOverTarget = view.diedByPsych ? "20" : "10";
        } else {
            int enabled = 0;
            for (std::size_t p = 0; p < current_->links.size(); ++p) {
                content::EpisodeLink& link = current_->links[p];
                // The id is the position among all the links, disabled ones included, and is
                // written into the episode itself so that its events can be matched by it.
                link.id = std::to_string(p + 1);
                LinkView shown{*link.id, link.text.value_or(""), link.goTo.value_or("")};
                shown.enabled = repository_->isRequirementMet(link, sectionId);
                // The counter moves only for enabled links: with the second of three disabled, the
                // first and third get digits 1 and 2. A tenth enabled link keeps 0.
                if (shown.enabled && ++enabled <= 9) shown.digit = enabled;
                view.links.push_back(std::move(shown));
            }
        }

        // A section without text shows none.
        view.text = reading::ConvertSpecialTags(
            reading::TextHelper::ParseBBCode(current_->text.value_or("")), currentId(), sheet_);
    });
    return view;
}

void Session::take(const std::optional<std::string>& linkId) {
    // Nothing has been entered yet, so there are no events to run.
    if (!current_) return;
    sheet_.step([&] {
        repository_->ExecuteEvents(repository_->GetEvents(*current_, linkId), currentId());
    });
}

void Session::roll(const std::string& sectionId, const std::vector<std::int32_t>& faces) {
    sheet_.rememberRoll(sectionId, faces);
}

PlayState Session::state() const {
    // Read from the store and not from the sheet's run, so changes made inside an unfinished step
    // are not in it.
    return SaveCodec::load(engine::Preferences::store(), sectionIds(*repository_));
}

void Session::restore(const PlayState& state) {
    // Replaces rather than merges: visited marks the given state lacks are deleted. The section
    // held in current_ does not change until the next entry.
    SaveCodec::save(state, engine::Preferences::store(), sectionIds(*repository_));
}

bool Session::run(const content::GamebookEvent& event) {
    return sheet_.step([&] { return repository_->ExecuteEvents(event); });
}

bool Session::holds(const content::EpisodeLink& link) {
    return sheet_.step([&] { return repository_->isRequirementMet(link); });
}

}  // namespace gloam::story
