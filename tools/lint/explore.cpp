/*
 * Plays a story many times through the game's session rules and turns the tallies into findings.
 * Each run of explore starts from a cleared store and walks from the intro section, asking pick
 * for a link at each section that offers a choice. A run ends well or badly at an ending, at the
 * main menu or where no link is open. The random generator and the preferences store are shared
 * static state: explore seeds the one and swaps the other, then puts the earlier store back.
 * reportExploration only reads the result.
 */
#include "lint/explore.hpp"

#include <memory>

#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_repository.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "story/session.hpp"
#include "story/stat_rolls.hpp"

namespace gloam::lint {
namespace {

using character::CharacterSheet;
using character::PersistentStorage;
using character::PersistentStorageWrapper;

// One step is one section visited, so links that lead in a circle cannot keep a run going for
// ever.
constexpr int kStepLimit = 1500;

// Draws from the shared generator, so adding or reordering calls changes which playthroughs a seed
// gives.
std::int32_t die() {
    return engine::Random::range(1, 6);
}

// Each value comes from the sum of two dice, 2 to 12. Vitality and psych are rolled once and
// stored as both current and maximum value, so the character starts full. The store must be filled
// before the sheet starts.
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

// The links a player could tap, by their place in the section.
std::vector<std::size_t> openLinks(const story::SectionView& view) {
    std::vector<std::size_t> open;
    for (std::size_t p = 0; p < view.links.size(); ++p)
        if (view.links[p].enabled) open.push_back(p);
    return open;
}

// What the reader sees of the open links and holds (the run of the sheet), for its choice.
std::size_t pick(ReaderKind reader, const content::Episode& episode,
                 const std::vector<std::size_t>& open, CharacterSheet& sheet) {
    // Candidates are built in the order of open, so the choice is a position in open and must be
    // mapped back: with open = {0, 2}, choice 1 means link 2 of the section. The caller must pass
    // at least one open link.
    std::vector<OpenLink> links;
    for (std::size_t p : open) {
        const auto& link = episode.links[p];
        OpenLink seen{link.goTo.value_or(""), link.text.value_or(""), {}, false};
        seen.intoDeath = content::Info::isDeathSection(seen.target);
        for (const auto& r : link.requirements)
            seen.requirements.push_back({r.method, r.methodParameters.parameters});
        links.push_back(std::move(seen));
    }
    ReaderKnows knows;
    // Other kinds of reader choose with empty knowledge.
    if (reader == ReaderKind::Careful) {
        for (auto& name : sheet.getPlayerItemNames())
            knows.items.insert(std::move(name));
        knows.codewords = codewordSet(PersistentStorage::GetCodeWords());
    }
    const auto random = [](std::size_t count) {
        return static_cast<std::size_t>(
            engine::Random::range(0, static_cast<std::int32_t>(count) - 1));
    };
    return open[chooseLink(reader, links, knows, random)];
}

}  // namespace

ExploreResult explore(const StoryDocument& doc, int playthroughs, std::uint64_t seed,
                      ReaderKind reader) {
    ExploreResult result;
    // Seeded once and not per run, so a run depends on the draws of all runs before it.
    engine::Random::seed(seed);
    // Installed before the session exists and before any character is written, so the playthroughs
    // store their state in memory.
    auto previousStore =
        engine::Preferences::install(std::make_unique<engine::MemoryPreferences>());
    engine::LogCapture quiet;
    // The repository works on its own copy of the document: the reading screen renumbers links.
    auto copy = std::make_unique<content::Gamebook>();
    for (const auto& e : doc.book->Episodes)
        copy->Episodes.push_back(std::make_shared<content::Episode>(*e));
    content::GamebookRepository repo(std::move(copy), nullptr);
    story::Session session(repo);
    CharacterSheet& sheet = session.sheet();

    for (int run = 0; run < playthroughs; ++run) {
        ++result.playthroughs;
        // The order matters: clearing would also wipe the language, and the sheet, which is shared
        // by the runs, must start from the reset state.
        engine::Preferences::store().deleteAll();
        PersistentStorage::SetLanguage(doc.language);
        PersistentStorage::ResetGameState();
        sheet.start();
        std::string current = doc.introId;
        std::string path;
        std::string previous;
        bool ended = false;
        for (int step = 0; step < kStepLimit && !ended; ++step) {
            if (!repo.FindEpisode(current)->number)
                break;  // a broken target; the structure check reports it
            result.reached.insert(current);
            // The separator keeps routes distinct: 1 then 14 gives "1>14>", 11 then 4 gives
            // "11>4>". Repeat visits are included, so a detour counts as another route.
            path += current + ">";
            // Tested before session.enter, so the session never enters an ending. At this point
            // previous still names the section that led here.
            if (current == "100" || content::Info::isDeathSection(current)) {
                ++result.endings[current];
                result.figures.record(current, current != "100", previous);
                if (current == "100") {
                    result.routesToEnding.insert(path);
                    result.lastStepsToEnding.insert(previous);
                }
                ended = true;
                break;
            }
            // As the reading screen shows it, with the dice check rolled at once.
            auto view = session.enter(current);
            // The first view predates the roll, so the section is entered again to get links that
            // reflect the result. Two faces are rolled when the check asks for 2 dice, otherwise
            // one.
            if (view.diceCheck && !view.rolled) {
                std::vector<std::int32_t> faces{die()};
                if (view.diceCheck->dice == 2) faces.push_back(die());
                session.roll(current, faces);
                view = session.enter(current);
            }
            previous = current;
            // A game over target overrides the links: the run moves there without a choice and
            // without session.take.
            if (view.gameOverTarget) {
                current = *view.gameOverTarget;
                continue;
            }
            const auto open = openLinks(view);
            if (open.empty()) {
                ++result.stranded[current];
                result.figures.record(std::nullopt, false, current);
                ended = true;
                break;
            }
            // The view lists the section's links in the document's order.
            const auto& link = view.links[pick(reader, *repo.FindEpisode(current), open, sheet)];
            const std::string target = link.target;
            // The two special targets name no section, so they are handled here and never passed
            // to session.take. Creation always continues at section "1".
            if (target == kCharacterCreation) {
                createCharacter(sheet);
                current = "1";
            } else if (target == kMainMenu) {
                ++result.endings[kMainMenu];
                result.figures.record(std::nullopt, false, current);
                ended = true;
            } else {
                session.take(link.id);
                current = target;
            }
        }
        if (!ended) {
            ++result.tooLong;
            result.figures.record(std::nullopt, false, current);
        }
        // Read here because the next run begins by clearing the store.
        result.figures.noteCodewords(PersistentStorage::GetCodeWords());
    }
    engine::Preferences::install(std::move(previousStore));
    return result;
}

// An unreached section is only a warning, since random runs can miss it; a stranded player is an
// error, since it did happen. Sections without a whole number as id are left out of the first
// check.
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
