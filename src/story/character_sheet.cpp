#include "story/character_sheet.hpp"

#include <cmath>
#include <limits>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "story/interface_texts.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::character {
namespace {

using Store = PersistentStorageWrapper;

// XML white space: a parameter may stand on a line of its own.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Sums wrap around in 32 bits instead of overflowing.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A list text split at every separator; the empty text has no entries.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parts;
}

bool contains(const std::vector<std::string>& entries, const std::string& wanted) {
    for (const auto& entry : entries)
        if (entry == wanted) return true;
    return false;
}

// The must-have flag: 1 asks for the thing, any other number for its absence.
bool mustHave(const std::string& hasToBeWrittenDown) {
    return parseNumber(hasToBeWrittenDown, "hasToBeWrittenDown") == 1;
}

std::int32_t storedStat(const std::string& stats) {
    if (stats == "Strength") return Store::getStrength();
    if (stats == "Agility") return Store::getAgility();
    if (stats == "Will") return Store::getWill();
    if (stats == "HP") return Store::getHP();
    if (stats == "Psych") return Store::getPsych();
    return 0;
}

// The fields after the id of every record of a record list ("id,field,...#id,field,...") whose
// id is sectionId, in the order stored.
std::vector<std::vector<std::string>> recordsOf(const std::optional<std::string>& list,
                                                const std::string& sectionId) {
    std::vector<std::vector<std::string>> found;
    if (!list) return found;
    for (const auto& record : split(*list, '#')) {
        auto fields = split(record, ',');
        if (fields.empty()) fields.emplace_back();  // an empty record has the empty id
        if (fields.front() == sectionId) {
            fields.erase(fields.begin());
            found.push_back(std::move(fields));
        }
    }
    return found;
}

std::optional<std::vector<std::string>> firstRecord(const std::optional<std::string>& list,
                                                    const std::string& sectionId) {
    auto records = recordsOf(list, sectionId);
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

// Truncation toward zero, kept within 32 bits.
std::int32_t truncated(float x) {
    if (!(x > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (x >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(x));
}

// The dice of the active section have been rolled to a sum other than 0.
bool activeSectionRolledNonZero() {
    return CharacterSheet::GetSavedDiceSum(PersistentStorage::getActiveEpisode()) != 0;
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

// Statistics and death.

bool CharacterSheet::CheckStats(const std::string& stats, const std::string& value,
                                const std::string& greaterOrLess) {
    const std::int32_t v = storedStat(stats);
    const std::int32_t n = parseNumber(value, "value");
    if (greaterOrLess == "greater") return v >= n;
    if (greaterOrLess == "less") return v < n;
    return false;
}

void CharacterSheet::ChangeStats(const std::string& stats, const std::string& valueStr) {
    const std::int32_t d = parseNumber(valueStr, "valueStr");
    if (stats == "Strength") {
        Store::setStrength(wrappingAdd(Store::getStrength(), d));
    } else if (stats == "Agility") {
        Store::setAgility(wrappingAdd(Store::getAgility(), d));
    } else if (stats == "Will") {
        Store::setWill(wrappingAdd(Store::getWill(), d));
    } else if (stats == "HP") {
        const std::int32_t n = wrappingAdd(Store::getHP(), d);
        Store::setHP(n <= 0 ? 0 : n);
    } else if (stats == "Psych") {
        const std::int32_t n = wrappingAdd(Store::getPsych(), d);
        Store::setPsych(n <= 0 ? 0 : n);
    }
}

bool CharacterSheet::isHeroDead() {
    return Store::isCharacterCreated() && (Store::getHP() < 1 || Store::getPsych() < 1);
}

std::int32_t CharacterSheet::GetCharStatsByName(const std::string& statsName) {
    if (statsName == "Strength") return strength;
    if (statsName == "Agility") return agility;
    if (statsName == "Will") return will;
    return 0;
}

// Items.

std::vector<std::string> CharacterSheet::getPlayerItemNames() {
    return split(Store::GetItems(), ',');
}

bool CharacterSheet::CheckItem(const std::string& itemName, const std::string& hasToBeWrittenDown) {
    const bool wanted = mustHave(hasToBeWrittenDown);
    const bool held = contains(getPlayerItemNames(), itemName);
    return wanted ? held : !held;
}

void CharacterSheet::AddItem(const std::string& newItemName) {
    if (newItemName == kBullets) AddBullet();
    if (!CheckItem(newItemName, "1")) Store::AddItem(newItemName);
}

void CharacterSheet::RemoveItem(const std::string& itemName) {
    std::vector<std::string> kept;
    for (auto& name : getPlayerItemNames())
        if (name != itemName) kept.push_back(std::move(name));
    Store::ResetItems();
    // Rebuilt through AddItem: a kept "bullets" entry adds a bullet again.
    for (const auto& name : kept)
        AddItem(name);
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
    const bool a = CheckItem(itemOne, hasToBeWrittenDown);
    const bool b = CheckItem(itemTwo, hasToBeWrittenDown);
    if (itemTwo != kGun) return a && b;
    const bool loaded = CheckGunEmpty("1");
    const std::int32_t m = parseNumber(hasToBeWrittenDown, "hasToBeWrittenDown");
    if (m == 1) return loaded;
    if (m == 0) return loaded ? a : true;
    return a && loaded;
}

// Bullets and the gun.

std::int32_t CharacterSheet::getBullets() {
    return Store::getBullets();
}

void CharacterSheet::AddBullet() {
    const std::int32_t bullets = Store::getBullets();
    if (bullets < kMaxBullets) Store::setBullets(bullets + 1);
}

void CharacterSheet::RemoveBullet() {
    const std::int32_t bullets = Store::getBullets();
    if (bullets >= 1) Store::setBullets(bullets - 1);
}

void CharacterSheet::Shoot(const std::string& /*bullets*/) {
    RemoveBullet();
}

bool CharacterSheet::CheckGunEmpty(const std::string& bulletsQty) {
    const std::int32_t wanted = parseNumber(bulletsQty, "bulletsQty");
    if (!contains(getPlayerItemNames(), kGun)) return false;
    return Store::getBullets() >= wanted;
}

void CharacterSheet::WasteBullets(const std::string& /*statsName*/) {
    const int times = (agility == 1 || agility == 2) ? 3 : agility == 3 ? 2 : 1;
    for (int i = 0; i < times; ++i)
        RemoveBullet();
}

std::string CharacterSheet::GetBulletsWastedByAgility() {
    const char* slug = (agility == 1 || agility == 2) ? "3_bullets_lost"
                       : agility == 3                 ? "2_bullets_lost"
                                                      : "1_bullets_lost";
    return story::interfaceText(slug);
}

// Codewords.

void CharacterSheet::AddCodeWord(const std::string& newCodeWord) {
    PersistentStorage::AddCodeWord(newCodeWord);
}

bool CharacterSheet::CheckCodeWord(const std::string& codeWord,
                                   const std::string& hasToBeWrittenDown) {
    const bool wanted = mustHave(hasToBeWrittenDown);
    const bool written = contains(split(PersistentStorage::GetCodeWords(), ','), codeWord);
    return wanted ? written : !written;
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
    // A damaged record counts as absent: the section can be rolled again, and the new roll
    // replaces the damaged record.
    for (const auto& fields : recordsOf(Store::GetDiceResult(), sectionId)) {
        if (auto faces = readDiceFaces(fields)) return faces;
        std::string record = sectionId;
        for (const auto& field : fields)
            record += "," + field;
        static std::string reported;
        if (reported != record) {
            engine::Log::error("the remembered roll of section '" + sectionId +
                               "' does not read (\"" + record +
                               "\"); the section counts as not rolled");
            reported = record;
        }
    }
    return std::nullopt;
}

std::int32_t CharacterSheet::GetSavedDiceSum(const std::string& sectionId) {
    std::int32_t sum = 0;
    if (const auto faces = GetSavedDiceResult(sectionId))
        for (const std::int32_t face : *faces)
            sum = wrappingAdd(sum, face);
    return sum;
}

bool CharacterSheet::IsRolled(const std::string& episodeNumber) {
    return GetSavedDiceResult(episodeNumber).has_value();
}

std::int32_t CharacterSheet::RollAbility(const std::string& statsName) {
    const std::string section = PersistentStorage::getActiveEpisode();
    std::int32_t r = wrappingAdd(GetSavedDiceSum(section), GetCharStatsByName(statsName));
    if (section == kBonusSection && CheckCodeWord(kBonusCodeWord, "1")) r = wrappingAdd(r, kBonus);
    return r;
}

bool CharacterSheet::RollAbilityCheck(const std::string& statsName, const std::string& hardness,
                                      const std::string& greaterOrLess) {
    const std::int32_t h = parseNumber(hardness, "hardness");
    if (!activeSectionRolledNonZero()) return false;
    const std::int32_t r = RollAbility(statsName);
    if (greaterOrLess == "greater") return r >= h;
    if (greaterOrLess == "less") return r < h;
    return false;
}

bool CharacterSheet::RollAbilityCheckBetween(const std::string& statsName,
                                             const std::string& lowBound,
                                             const std::string& highBound) {
    const std::int32_t low = parseNumber(lowBound, "lowBound");
    const std::int32_t high = parseNumber(highBound, "highBound");
    if (!activeSectionRolledNonZero()) return false;
    const std::int32_t r = RollAbility(statsName);
    return low < r && r < high;
}

std::int32_t CharacterSheet::SaveThrow(const std::string& /*statsName*/,
                                       const std::string& modifier) {
    const std::int32_t m = parseNumber(modifier, "modifier");
    return wrappingAdd(GetSavedDiceSum(PersistentStorage::getActiveEpisode()), m);
}

bool CharacterSheet::SaveThrowCheck(const std::string& statsName, const std::string& modifier,
                                    const std::string& greaterOrLess) {
    static_cast<void>(parseNumber(modifier, "modifier"));  // fails early, like the other checks
    if (!IsRolled(PersistentStorage::getActiveEpisode())) return false;
    const std::int32_t s = GetCharStatsByName(statsName);
    const std::int32_t t = SaveThrow(statsName, modifier);
    return t > s ? greaterOrLess == "greater" : greaterOrLess == "less";
}

// Random damage remembered per section.

void CharacterSheet::ChangeStatsAtRandom(const std::string& abilityName,
                                         const std::string& diceQty) {
    float x = 0.0f;
    if (diceQty == "2d6") {
        x = engine::Random::rangeReal(2.0f, 12.0f);
    } else if (diceQty == "1d4") {
        x = engine::Random::rangeReal(1.0f, 4.0f);
    } else if (diceQty == "1d5") {
        x = engine::Random::rangeReal(1.0f, 5.0f);
    } else if (diceQty == "1d6") {
        x = engine::Random::rangeReal(1.0f, 6.0f);
    } else if (diceQty == "2d6Strength") {
        // The floor of one point holds after truncation too: a draw just above the strength
        // would otherwise deal nothing.
        x = engine::Random::rangeReal(2.0f, 12.0f) - static_cast<float>(strength);
        if (x < 1.0f) x = 1.0f;
    } else if (diceQty == "1d6Will") {
        const float y = engine::Random::rangeReal(1.0f, 6.0f);
        x = y <= static_cast<float>(will) ? 3.0f : 6.0f;
    }
    const std::int32_t damage = truncated(x);
    Store::SetDamageTaken(PersistentStorage::getActiveEpisode(), damage);
    ChangeStats(abilityName, std::to_string(-static_cast<std::int64_t>(damage)));
}

std::int32_t CharacterSheet::GetDamageBySection(const std::string& sectionId) {
    const auto fields = firstRecord(Store::GetDamageTaken(), sectionId);
    if (!fields || fields->empty()) return 0;
    return parseNumber(fields->front(), "stored damage");
}

}  // namespace gloam::character
