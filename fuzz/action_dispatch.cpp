// The action dispatch against an in-memory store, on arbitrary lists of actions. After every
// line the character obeys the rules (bullets 0 to 3, HP and Psych within 0 and their maxima),
// a requirement answers the same twice and changes nothing, and the run read from the save and
// written back leaves the save as it was.
//
// Input, one line each:
//   C S A W HP PSYCH   a character is created (values brought into the range of two dice)
//   @ ID               the active section
//   D ID FACE [FACE]   the dice rolled in a section are stored
//   M                  a screen starts a character sheet (the mirror is loaded)
//   E NAME|P1|P2...    an event
//   R NAME|P1|P2...    a requirement
#include <cstdint>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "fuzz_support.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_repository.hpp"
#include "story/item_manager.hpp"
#include "story/persistent_storage.hpp"
#include "story/session.hpp"

namespace {

using gloam::character::CharacterSheet;
using gloam::character::PersistentStorage;
using Wrapper = gloam::character::PersistentStorageWrapper;

std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t cut = text.find(at); cut != std::string_view::npos;
         cut = text.find(at, start)) {
        parts.emplace_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// A small number from a word: its digits, brought into [low, high].
std::int32_t numberIn(const std::string& word, std::int32_t low, std::int32_t high) {
    std::uint32_t n = 0;
    for (const char c : word)
        n = n * 31 + static_cast<unsigned char>(c);
    return low + static_cast<std::int32_t>(n % static_cast<std::uint32_t>(high - low + 1));
}

struct Mirror {
    std::int32_t values[7];
    bool operator==(const Mirror&) const = default;
};

Mirror mirror(const CharacterSheet& sheet) {
    return {{sheet.strength, sheet.agility, sheet.will, sheet.HP, sheet.psych, sheet.maxHP,
             sheet.maxPsych}};
}

void checkCharacter() {
    using gloam::fuzz::check;
    const auto bullets = Wrapper::getBullets();
    check(bullets >= 0 && bullets <= CharacterSheet::kMaxBullets, "bullets stay within 0 and 3");
    const auto hp = Wrapper::getHP(), maxHP = Wrapper::getMaxHP();
    check(hp >= 0, "HP never falls below 0");
    check(maxHP == 0 || hp <= maxHP, "HP never passes its maximum");
    const auto psych = Wrapper::getPsych(), maxPsych = Wrapper::getMaxPsych();
    check(psych >= 0, "Psych never falls below 0");
    check(maxPsych == 0 || psych <= maxPsych, "Psych never passes its maximum");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    auto owned = std::make_unique<fuzz::MapStore>();
    auto& store = *owned;
    engine::Preferences::install(std::move(owned));
    engine::Random::seed(size);
    PersistentStorage::SetLanguage("English");
    content::GamebookRepository repository(std::make_unique<content::Gamebook>(), nullptr);
    story::Session session(repository);
    CharacterSheet& sheet = session.sheet();
    sheet.catalogue.InitItems();
    sheet.start();

    for (const auto& line : split(fuzz::asText(data, size), '\n')) {
        if (line.empty()) continue;
        const std::string rest = line.size() > 2 ? line.substr(2) : "";
        switch (line[0]) {
            case 'C': {
                auto w = split(rest, ' ');
                w.resize(5);
                Wrapper::setStrength(numberIn(w[0], 2, 12));
                Wrapper::setAgility(numberIn(w[1], 2, 12));
                Wrapper::setWill(numberIn(w[2], 2, 12));
                Wrapper::setMaxHP(numberIn(w[3], 2, 24));
                Wrapper::setHP(Wrapper::getMaxHP());
                Wrapper::setMaxPsych(numberIn(w[4], 2, 24));
                Wrapper::setPsych(Wrapper::getMaxPsych());
                Wrapper::setCharacterCreated(true);
                sheet.start();
                break;
            }
            case '@':
                PersistentStorage::setActiveEpisode(rest);
                break;
            case 'D': {
                auto w = split(rest, ' ');
                std::vector<std::int32_t> faces;
                for (std::size_t i = 1; i < w.size() && i <= 2; ++i)
                    faces.push_back(numberIn(w[i], 1, 6));
                session.roll(w[0], faces);
                break;
            }
            case 'M':
                sheet.start();
                break;
            case 'E':
            case 'R': {
                auto parts = split(rest, '|');
                content::UserInteraction action;
                action.method = parts.front();
                action.methodParameters.parameters.assign(parts.begin() + 1, parts.end());
                if (line[0] == 'E') {
                    content::GamebookEvent event;
                    static_cast<content::UserInteraction&>(event) = action;
                    session.run(event);
                    break;
                }
                content::EpisodeLink link;
                content::Requirement requirement;
                static_cast<content::UserInteraction&>(requirement) = action;
                link.requirements.push_back(requirement);
                // Reading the active section brings an intro id into the current language; that
                // one write is the reader's, not the requirement's.
                (void)PersistentStorage::getActiveEpisode();
                const auto before = store.values;
                const auto mirrorBefore = mirror(sheet);
                const bool first = session.holds(link);
                fuzz::check(store.values == before, "a requirement changes nothing in the store");
                fuzz::check(mirror(sheet) == mirrorBefore,
                            "a requirement changes nothing in the mirror");
                const bool second = session.holds(link);
                fuzz::check(first == second, "a requirement answers the same twice");
                break;
            }
            default:
                break;
        }
        checkCharacter();
        const auto saved = store.values;
        session.restore(session.state());
        fuzz::check(store.values == saved,
                    "the run written back over its own save changes nothing");
    }
    return 0;
}
