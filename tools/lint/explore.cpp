#include "lint/explore.hpp"

#include <memory>

#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_repository.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "story/stat_rolls.hpp"

namespace gloam::lint {
namespace {

using character::CharacterSheet;
using character::PersistentStorage;
using character::PersistentStorageWrapper;

constexpr int kStepLimit = 1500;

std::int32_t die() {
    return engine::Random::range(1, 6);
}

void createCharacter(CharacterSheet& sheet) {
    using dice::ConvertDiceResultToStats;
    using dice::ConvertDiceResultToVitality;
    PersistentStorageWrapper::setStrength(ConvertDiceResultToStats(die() + die()));
    PersistentStorageWrapper::setAgility(ConvertDiceResultToStats(die() + die()));
    PersistentStorageWrapper::setWill(ConvertDiceResultToStats(die() + die()));
    const std::int32_t hp = ConvertDiceResultToVitality(die() + die());
    PersistentStorageWrapper::setHP(hp);
    PersistentStorageWrapper::setMaxHP(hp);
    const std::int32_t psych = ConvertDiceResultToVitality(die() + die());
    PersistentStorageWrapper::setPsych(psych);
    PersistentStorageWrapper::setMaxPsych(psych);
    PersistentStorage::setActiveEpisode("1");
    PersistentStorageWrapper::setCharacterCreated(true);
    sheet.start();  // the reading screen's sheet loads the new character when it starts
}

// Shows a section as the reading screen does: active section, first-visit events, the dice
// check rolled at once. Gives the links a player could tap.
std::vector<std::size_t> enter(content::GamebookRepository& repo, content::Episode& episode,
                               std::string& gameOverTarget) {
    const std::string id = *episode.number;
    PersistentStorage::setActiveEpisode(id);
    if (!PersistentStorage::IsEpisodeVisited(id)) {
        PersistentStorage::setEpisodeVisited(id);
        PersistentStorageWrapper::SetGalleryImageSeen(id);
        repo.ExecuteEvents(repo.GetEvents(episode, std::nullopt), id);
    }
    for (const auto& event : episode.episodeEvents) {
        if (event.method != "RollAbility" && event.method != "SaveThrow") continue;
        if (!CharacterSheet::IsRolled(id)) {
            std::vector<std::int32_t> faces{die()};
            if (event.method == "RollAbility") faces.push_back(die());
            PersistentStorageWrapper::SetDiceResult(id, faces);
        }
        break;
    }
    gameOverTarget.clear();
    if (CharacterSheet::isHeroDead() && !content::Info::isDeathSection(id)) {
        const bool byPsych =
            PersistentStorageWrapper::getHP() > 0 && PersistentStorageWrapper::getPsych() <= 0;
        gameOverTarget = byPsych ? "20" : "10";
        return {};
    }
    std::vector<std::size_t> open;
    for (std::size_t p = 0; p < episode.links.size(); ++p) {
        episode.links[p].id = std::to_string(p + 1);
        if (repo.isRequirementMet(episode.links[p], id)) open.push_back(p);
    }
    return open;
}

}  // namespace

ExploreResult explore(const StoryDocument& doc, int playthroughs, std::uint64_t seed) {
    ExploreResult result;
    engine::Random::seed(seed);
    auto previousStore =
        engine::Preferences::install(std::make_unique<engine::MemoryPreferences>());
    engine::LogCapture quiet;
    CharacterSheet sheet;
    // The repository works on its own copy of the document: the reading screen renumbers links.
    auto copy = std::make_unique<content::Gamebook>();
    for (const auto& e : doc.book->Episodes)
        copy->Episodes.push_back(std::make_shared<content::Episode>(*e));
    content::GamebookRepository repo(std::move(copy), &sheet);

    for (int run = 0; run < playthroughs; ++run) {
        ++result.playthroughs;
        engine::Preferences::store().deleteAll();
        PersistentStorage::SetLanguage(doc.language);
        PersistentStorage::ResetGameState();
        sheet.start();
        std::string current = doc.introId;
        std::string path;
        std::string previous;
        bool ended = false;
        for (int step = 0; step < kStepLimit && !ended; ++step) {
            auto episode = repo.FindEpisode(current);
            if (!episode->number) break;  // a broken target; the structure check reports it
            result.reached.insert(current);
            path += current + ">";
            if (current == "100" || content::Info::isDeathSection(current)) {
                ++result.endings[current];
                if (current == "100") {
                    result.routesToEnding.insert(path);
                    result.lastStepsToEnding.insert(previous);
                }
                ended = true;
                break;
            }
            std::string gameOver;
            const auto open = enter(repo, *episode, gameOver);
            previous = current;
            if (!gameOver.empty()) {
                current = gameOver;
                continue;
            }
            if (open.empty()) {
                ++result.stranded[current];
                ended = true;
                break;
            }
            const auto& link = episode->links[open[static_cast<std::size_t>(
                engine::Random::range(0, static_cast<std::int32_t>(open.size()) - 1))]];
            const std::string target = link.goTo.value_or("");
            if (target == kCharacterCreation) {
                createCharacter(sheet);
                current = "1";
            } else if (target == kMainMenu) {
                ++result.endings[kMainMenu];
                ended = true;
            } else {
                repo.ExecuteEvents(repo.GetEvents(*episode, link.id), current);
                current = target;
            }
        }
        if (!ended) ++result.tooLong;
    }
    engine::Preferences::install(std::move(previousStore));
    return result;
}

void reportExploration(const StoryDocument& doc, const ExploreResult& result, Report& report) {
    for (std::size_t i = 0; i < doc.book->Episodes.size(); ++i) {
        const auto& id = doc.book->Episodes[i]->number;
        if (!id || !isNumbered(*id) || result.reached.contains(*id)) continue;
        report.warning(doc.file, doc.lineOf(i),
                       "section '" + *id + "' was never reached in " +
                           std::to_string(result.playthroughs) + " playthroughs");
    }
    for (const auto& [id, times] : result.stranded) {
        const auto index = doc.indexOf(id);
        report.error(doc.file, index ? doc.lineOf(*index) : 0,
                     "every link of section '" + id + "' was disabled (" + std::to_string(times) +
                         " times): the player is stranded");
    }
    if (result.tooLong > 0)
        report.warning(doc.file, 0,
                       std::to_string(result.tooLong) + " playthroughs never ended (a loop?)");
}

}  // namespace gloam::lint
