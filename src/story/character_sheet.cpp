#include "story/character_sheet.hpp"

#include <limits>
#include <type_traits>

#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "story/interface_texts.hpp"
#include "story/persistent_storage.hpp"
#include "story/rules.hpp"
#include "story/save_codec.hpp"

namespace gloam::character {
namespace {

using Store = PersistentStorageWrapper;
namespace rules = story::rules;

// XML white space: a parameter may stand on a line of its own.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One rule on the run as the save holds it: read, applied, and what changed written back (also
// when the rule fails part way, as every write of the store lands at once).
template <typename Rule>
auto onSave(Rule&& rule) {
    engine::PreferencesStore& store = engine::Preferences::store();
    story::PlayState state = story::SaveCodec::load(store, {});
    const auto writeBack = [&] {
        // The rules never move the active section; reading it may have brought a stored intro
        // id into the current language, which stays.
        state.activeSection = store.getString(PersistentStorage::kActiveEpisode);
        story::SaveCodec::save(state, store, {});
    };
    try {
        if constexpr (std::is_void_v<decltype(rule(state))>) {
            rule(state);
            writeBack();
        } else {
            auto result = rule(state);
            writeBack();
            return result;
        }
    } catch (...) {
        writeBack();
        throw;
    }
}

rules::Mirror mirror();
std::string activeSection();
void reportDamagedRoll(const std::string& sectionId, const std::string& record);
float randomReal(float low, float high);

rules::Mirror mirror() {
    return {CharacterSheet::strength, CharacterSheet::agility, CharacterSheet::will};
}

std::string activeSection() {
    return PersistentStorage::getActiveEpisode();
}

// A damaged remembered roll is reported once, until another one is.
void reportDamagedRoll(const std::string& sectionId, const std::string& record) {
    static std::string reported;
    if (reported == record) return;
    engine::Log::error("the remembered roll of section '" + sectionId + "' does not read (\"" +
                       record + "\"); the section counts as not rolled");
    reported = record;
}

float randomReal(float low, float high) {
    return engine::Random::rangeReal(low, high);
}

}  // namespace

std::int32_t parseNumber(std::string_view text, std::string_view parameterName) {
    const auto fail = [&]() -> std::int32_t {
        throw RuleFailure("parameter " + std::string(parameterName) + " is not a number: \"" +
                          std::string(text) + "\"");
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return fail();
    std::int64_t magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return fail();
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) return fail();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return fail();
    return static_cast<std::int32_t>(value);
}

void CharacterSheet::start() {
    strength = Store::getStrength();
    agility = Store::getAgility();
    will = Store::getWill();
    HP = Store::getHP();
    maxHP = Store::getMaxHP();
    psych = Store::getPsych();
    maxPsych = Store::getMaxPsych();
}

void CharacterSheet::withRun(const std::function<void(story::rules::Context&)>& rule) {
    onSave([&](story::PlayState& state) {
        story::rules::Context context{state, mirror(), randomReal, activeSection,
                                      reportDamagedRoll};
        rule(context);
    });
}

// Statistics and death.

bool CharacterSheet::CheckStats(const std::string& stats, const std::string& value,
                                const std::string& greaterOrLess) {
    return onSave([&](auto& s) { return rules::checkStats(s, stats, value, greaterOrLess); });
}

void CharacterSheet::ChangeStats(const std::string& stats, const std::string& valueStr) {
    onSave([&](auto& s) { rules::changeStats(s, stats, valueStr); });
}

bool CharacterSheet::isHeroDead() {
    return onSave([](auto& s) { return rules::isHeroDead(s); });
}

std::int32_t CharacterSheet::GetCharStatsByName(const std::string& statsName) {
    return rules::mirrorStat(mirror(), statsName);
}

// Items.

std::vector<std::string> CharacterSheet::getPlayerItemNames() {
    return onSave([](auto& s) { return rules::itemNames(s); });
}

bool CharacterSheet::CheckItem(const std::string& itemName, const std::string& hasToBeWrittenDown) {
    return onSave([&](auto& s) { return rules::checkItem(s, itemName, hasToBeWrittenDown); });
}

void CharacterSheet::AddItem(const std::string& newItemName) {
    onSave([&](auto& s) { rules::addItem(s, newItemName); });
}

void CharacterSheet::RemoveItem(const std::string& itemName) {
    onSave([&](auto& s) { rules::removeItem(s, itemName); });
}

std::vector<ItemPtr> CharacterSheet::getPlayerItems() {
    std::vector<ItemPtr> list;
    for (const auto& name : getPlayerItemNames())
        list.push_back(ItemManager::FindItemByName(name));
    items = list;
    return list;
}

bool CharacterSheet::CheckTwoItems(const std::string& itemOne, const std::string& itemTwo,
                                   const std::string& hasToBeWrittenDown) {
    return onSave(
        [&](auto& s) { return rules::checkTwoItems(s, itemOne, itemTwo, hasToBeWrittenDown); });
}

// Bullets and the gun.

std::int32_t CharacterSheet::getBullets() {
    return Store::getBullets();
}

void CharacterSheet::AddBullet() {
    onSave([](auto& s) { rules::addBullet(s); });
}

void CharacterSheet::RemoveBullet() {
    onSave([](auto& s) { rules::removeBullet(s); });
}

void CharacterSheet::Shoot(const std::string& /*bullets*/) {
    RemoveBullet();
}

bool CharacterSheet::CheckGunEmpty(const std::string& bulletsQty) {
    return onSave([&](auto& s) { return rules::checkGunEmpty(s, bulletsQty); });
}

void CharacterSheet::WasteBullets(const std::string& /*statsName*/) {
    onSave([](auto& s) { rules::wasteBullets(s, mirror()); });
}

std::string CharacterSheet::GetBulletsWastedByAgility() {
    return story::interfaceText(rules::bulletsWastedSlug(mirror()));
}

// Codewords.

void CharacterSheet::AddCodeWord(const std::string& newCodeWord) {
    onSave([&](auto& s) { rules::addCodeWord(s, newCodeWord); });
}

bool CharacterSheet::CheckCodeWord(const std::string& codeWord,
                                   const std::string& hasToBeWrittenDown) {
    return onSave([&](auto& s) { return rules::checkCodeWord(s, codeWord, hasToBeWrittenDown); });
}

// Dice remembered per section.

std::optional<std::vector<std::int32_t>> readDiceFaces(const std::vector<std::string>& fields) {
    std::vector<std::int32_t> faces;
    try {
        for (const auto& field : fields)
            faces.push_back(parseNumber(field, "stored dice face"));
    } catch (const RuleFailure&) {
        return std::nullopt;
    }
    return faces;
}

std::optional<std::vector<std::int32_t>> CharacterSheet::GetSavedDiceResult(
    const std::string& sectionId) {
    return onSave([&](auto& s) { return rules::savedDiceResult(s, sectionId, reportDamagedRoll); });
}

std::int32_t CharacterSheet::GetSavedDiceSum(const std::string& sectionId) {
    return onSave([&](auto& s) { return rules::savedDiceSum(s, sectionId, reportDamagedRoll); });
}

bool CharacterSheet::IsRolled(const std::string& episodeNumber) {
    return GetSavedDiceResult(episodeNumber).has_value();
}

std::int32_t CharacterSheet::RollAbility(const std::string& statsName) {
    return onSave([&](auto& s) {
        return rules::rollAbility(s, mirror(), statsName, activeSection, reportDamagedRoll);
    });
}

bool CharacterSheet::RollAbilityCheck(const std::string& statsName, const std::string& hardness,
                                      const std::string& greaterOrLess) {
    return onSave([&](auto& s) {
        return rules::rollAbilityCheck(s, mirror(), statsName, hardness, greaterOrLess,
                                       activeSection, reportDamagedRoll);
    });
}

bool CharacterSheet::RollAbilityCheckBetween(const std::string& statsName,
                                             const std::string& lowBound,
                                             const std::string& highBound) {
    return onSave([&](auto& s) {
        return rules::rollAbilityCheckBetween(s, mirror(), statsName, lowBound, highBound,
                                              activeSection, reportDamagedRoll);
    });
}

std::int32_t CharacterSheet::SaveThrow(const std::string& /*statsName*/,
                                       const std::string& modifier) {
    return onSave(
        [&](auto& s) { return rules::saveThrow(s, modifier, activeSection, reportDamagedRoll); });
}

bool CharacterSheet::SaveThrowCheck(const std::string& statsName, const std::string& modifier,
                                    const std::string& greaterOrLess) {
    return onSave([&](auto& s) {
        return rules::saveThrowCheck(s, mirror(), statsName, modifier, greaterOrLess, activeSection,
                                     reportDamagedRoll);
    });
}

// Random damage remembered per section.

void CharacterSheet::ChangeStatsAtRandom(const std::string& abilityName,
                                         const std::string& diceQty) {
    onSave([&](auto& s) {
        rules::changeStatsAtRandom(s, mirror(), abilityName, diceQty, randomReal, activeSection);
    });
}

std::int32_t CharacterSheet::GetDamageBySection(const std::string& sectionId) {
    return onSave([&](auto& s) { return rules::damageBySection(s, sectionId); });
}

}  // namespace gloam::character
