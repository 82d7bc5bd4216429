/*
 * Works out the story's rules on a PlayState passed in by the caller: stat changes, items,
 * bullets, codewords, dice and damage. The functions touch no store, and the mirror's stats, the
 * active section and the random draws come in as arguments. Checks take their numbers as text and
 * parse them. Rolls are saved first with rememberRoll; the ability and save checks then look the
 * dice up by the active section and add the mirror's stat or a modifier. Lists are read as their
 * stored text would read, by joining and splitting again.
 */
#include "story/rules.hpp"

#include <cmath>
#include <limits>

#include "story/character_sheet.hpp"

namespace gloam::story::rules {
namespace {

using character::CharacterSheet;
using character::parseNumber;
using Records = std::vector<std::vector<std::string>>;

// Sums wrap around in 32 bits instead of overflowing.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined, so the sum is made in unsigned arithmetic and cast back:
    // 2147483647 plus 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A list with no parts and a list holding one empty part both give the empty text, which split
// then reads as no entries.
std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : std::string(1, separator)) + parts[k];
    return text;
}

// A list text split at every separator; the empty text has no entries.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        // At the last entry end is npos, and the oversized length is cut to the rest of the text.
        // Empty entries are kept: "a,,b" gives "a", "" and "b".
        parts.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parts;
}

// The entries of a comma list part, as its stored text reads.
std::vector<std::string> entriesOf(const std::optional<std::vector<std::string>>& list) {
    // Joining before splitting matters when one element contains a comma: {"rope,lamp"} counts as
    // two entries, just as it would after being saved and loaded.
    return list ? split(joined(*list, ','), ',') : std::vector<std::string>{};
}

// Adds an entry to a comma list: a list with no text starts afresh.
void append(std::optional<std::vector<std::string>>& list, const std::string& entry) {
    // Tests the joined text rather than the size, so a list holding one empty entry is replaced
    // and does not leave a leading comma.
    if (list && !joined(*list, ',').empty())
        list->push_back(entry);
    else
        list = std::vector<std::string>{entry};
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

// An unknown name reads as 0, the same as a stat that is absent.
std::int32_t storedStat(const PlayState& state, const std::string& stats) {
    if (stats == "Strength") return valueOf(state.strength);
    if (stats == "Agility") return valueOf(state.agility);
    if (stats == "Will") return valueOf(state.will);
    if (stats == "HP") return valueOf(state.hp);
    if (stats == "Psych") return valueOf(state.psych);
    return 0;
}

// HP and Psych never pass their stored maximum (0: none).
std::int32_t capped(std::int32_t value, const std::optional<std::int32_t>& maximum) {
    const std::int32_t max = valueOf(maximum);
    return max != 0 && max < value ? max : value;
}

// The fields after the id of every record whose id is sectionId, in the order stored.
Records recordsOf(const std::optional<Records>& list, const std::string& sectionId) {
    Records found;
    if (!list) return found;
    // Records are flattened to one text and split again, so a separator inside a field counts as
    // it would in the save. For id "12", the records 12,3,5 and 40,2 and 12,6 give {3,5} and {6}.
    std::vector<std::string> texts;
    for (const auto& record : *list)
        texts.push_back(joined(record, ','));
    for (const auto& record : split(joined(texts, '#'), '#')) {
        auto fields = split(record, ',');
        if (fields.empty()) fields.emplace_back();  // an empty record has the empty id
        if (fields.front() == sectionId) {
            fields.erase(fields.begin());
            found.push_back(std::move(fields));
        }
    }
    return found;
}

// Truncation toward zero, kept within 32 bits.
std::int32_t truncated(float x) {
    // Written as a negated comparison so that NaN, for which every ordering is false, also lands
    // here and never reaches the cast.
    if (!(x > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    // 2147483648 is the first float past the 32-bit range; casting it or anything larger would be
    // undefined.
    if (x >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(x));
}

}  // namespace

// Reads an absent number as 0, the same default the storage getters for these values use.
std::int32_t valueOf(const std::optional<std::int32_t>& part) {
    return part.value_or(0);
}

std::vector<std::string> itemNames(const PlayState& state) {
    return entriesOf(state.items);
}

std::vector<std::string> codeWords(const PlayState& state) {
    return entriesOf(state.codeWords);
}

// "greater" includes equality and "less" does not, so for one pair of numbers exactly one of them
// holds: 5 against "5" passes "greater" only. The number is parsed even if the last argument is
// neither word, which then gives false.
bool checkStats(const PlayState& state, const std::string& stats, const std::string& value,
                const std::string& greaterOrLess) {
    const std::int32_t v = storedStat(state, stats);
    const std::int32_t n = parseNumber(value, "value");
    if (greaterOrLess == "greater") return v >= n;
    if (greaterOrLess == "less") return v < n;
    return false;
}

// Adds a signed amount and turns an absent stat into a stored one. Strength, Agility and Will have
// no bounds and may go negative. An unknown stat name changes nothing, though its number is still
// parsed.
void changeStats(PlayState& state, const std::string& stats, const std::string& valueStr) {
    const std::int32_t d = parseNumber(valueStr, "valueStr");
    if (stats == "Strength") {
        state.strength = wrappingAdd(valueOf(state.strength), d);
    } else if (stats == "Agility") {
        state.agility = wrappingAdd(valueOf(state.agility), d);
    } else if (stats == "Will") {
        state.will = wrappingAdd(valueOf(state.will), d);
    } else if (stats == "HP") {
        const std::int32_t n = wrappingAdd(valueOf(state.hp), d);
        // Clamps at 0 first and at the maximum second. With HP 8 and a maximum of 10, "5" gives 13
        // and stores 10, while "-9" gives -1 and stores 0.
        state.hp = capped(n <= 0 ? 0 : n, state.maxHP);
    } else if (stats == "Psych") {
        const std::int32_t n = wrappingAdd(valueOf(state.psych), d);
        state.psych = capped(n <= 0 ? 0 : n, state.maxPsych);
    }
}

bool isHeroDead(const PlayState& state) {
    // The created mark is needed because absent HP and Psych read as 0, which would make a run
    // without a character count as dead.
    return state.characterCreated == 1 && (valueOf(state.hp) < 1 || valueOf(state.psych) < 1);
}

// The flag is parsed before the lookup, so a malformed one fails whether or not the item is held.
bool checkItem(const PlayState& state, const std::string& itemName,
               const std::string& hasToBeWrittenDown) {
    const bool wanted = mustHave(hasToBeWrittenDown);
    const bool held = contains(itemNames(state), itemName);
    return wanted ? held : !held;
}

void addItem(PlayState& state, const std::string& newItemName) {
    // Comes before the duplicate check, so picking up bullets again raises the count while the
    // name stays listed once.
    if (newItemName == CharacterSheet::kBullets) addBullet(state);
    if (!checkItem(state, newItemName, "1")) append(state.items, newItemName);
}

void removeItem(PlayState& state, const std::string& itemName) {
    std::vector<std::string> kept;
    // Drops every entry with the name, not just the first. The list is a temporary copy, so its
    // strings can be moved out.
    for (auto& name : itemNames(state))
        if (name != itemName) kept.push_back(std::move(name));
    // Must be emptied before the rebuild: addItem skips names already listed and would otherwise
    // find the removed one still there. If nothing is kept, the part stays absent.
    state.items.reset();
    // Rebuilt through addItem: a kept "bullets" entry adds a bullet again.
    for (const auto& name : kept)
        addItem(state, name);
}

bool checkTwoItems(const PlayState& state, const std::string& itemOne, const std::string& itemTwo,
                   const std::string& hasToBeWrittenDown) {
    const bool a = checkItem(state, itemOne, hasToBeWrittenDown);
    const bool b = checkItem(state, itemTwo, hasToBeWrittenDown);
    // For any second item but the gun, both single checks have to hold under the same flag.
    if (itemTwo != CharacterSheet::kGun) return a && b;
    // For the gun, having it on the list is not enough; this also asks for at least one bullet.
    const bool loaded = checkGunEmpty(state, "1");
    const std::int32_t m = parseNumber(hasToBeWrittenDown, "hasToBeWrittenDown");
    if (m == 1) return loaded;
    if (m == 0) return loaded ? a : true;
    return a && loaded;
}

// At the limit the call does nothing, and a part that is absent counts as 0 and becomes 1.
void addBullet(PlayState& state) {
    const std::int32_t bullets = valueOf(state.bullets);
    if (bullets < CharacterSheet::kMaxBullets) state.bullets = bullets + 1;
}

// Stops at 0, so callers may ask for more bullets than there are without the count turning
// negative.
void removeBullet(PlayState& state) {
    const std::int32_t bullets = valueOf(state.bullets);
    if (bullets >= 1) state.bullets = bullets - 1;
}

// True when the gun is listed and the bullets reach the wanted number; "0" therefore asks only for
// the gun itself.
bool checkGunEmpty(const PlayState& state, const std::string& bulletsQty) {
    const std::int32_t wanted = parseNumber(bulletsQty, "bulletsQty");
    if (!contains(itemNames(state), CharacterSheet::kGun)) return false;
    return valueOf(state.bullets) >= wanted;
}

void wasteBullets(PlayState& state, const Mirror& mirror) {
    const std::int32_t agility = mirror.agility;
    // Agility 1 or 2 costs three bullets, 3 costs two, and any other value, 0 included, costs one.
    // With 2 bullets and agility 1 the count goes 1, 0 and stays at 0.
    const int times = (agility == 1 || agility == 2) ? 3 : agility == 3 ? 2 : 1;
    for (int i = 0; i < times; ++i)
        removeBullet(state);
}

// Repeats the mapping of wasteBullets and must change together with it. The slug names the number
// the rule asks for, even if fewer bullets were left to lose.
const char* bulletsWastedSlug(const Mirror& mirror) {
    const std::int32_t agility = mirror.agility;
    return (agility == 1 || agility == 2) ? "3_bullets_lost"
           : agility == 3                 ? "2_bullets_lost"
                                          : "1_bullets_lost";
}

// Does not look for duplicates, unlike addItem; checkCodeWord gives the same answer either way.
void addCodeWord(PlayState& state, const std::string& newCodeWord) {
    append(state.codeWords, newCodeWord);
}

bool checkCodeWord(const PlayState& state, const std::string& codeWord,
                   const std::string& hasToBeWrittenDown) {
    const bool wanted = mustHave(hasToBeWrittenDown);
    const bool written = contains(codeWords(state), codeWord);
    return wanted ? written : !written;
}

std::optional<std::vector<std::int32_t>> savedDiceResult(const PlayState& state,
                                                         const std::string& sectionId,
                                                         const DamagedRoll& damaged) {
    // A damaged record counts as absent: the section can be rolled again, and the new roll
    // replaces the damaged record.
    for (const auto& fields : recordsOf(state.diceRecords, sectionId)) {
        // The first readable record wins, so later rolls of the same section do not change the
        // result.
        if (auto faces = character::readDiceFaces(fields)) return faces;
        std::string record = sectionId;
        for (const auto& field : fields)
            record += "," + field;
        // Reports the record in its stored form, id first. The callback may be empty, and it is
        // called once for each unreadable record passed on the way.
        if (damaged) damaged(sectionId, record);
    }
    return std::nullopt;
}

// Gives 0 when there is no readable roll, which rollAbilityCheck and rollAbilityCheckBetween take
// to mean that the dice were not thrown yet.
std::int32_t savedDiceSum(const PlayState& state, const std::string& sectionId,
                          const DamagedRoll& damaged) {
    std::int32_t sum = 0;
    if (const auto faces = savedDiceResult(state, sectionId, damaged))
        for (const std::int32_t face : *faces)
            sum = wrappingAdd(sum, face);
    return sum;
}

std::int32_t damageBySection(const PlayState& state, const std::string& sectionId) {
    const auto records = recordsOf(state.damageRecords, sectionId);
    // Only the first record of the section and its first field count; a missing record or field
    // means no damage. Text that is not a number fails in the parse, and ConvertSpecialTags
    // catches that to show 0.
    if (records.empty() || records.front().empty()) return 0;
    return parseNumber(records.front().front(), "stored damage");
}

void rememberRoll(PlayState& state, const std::string& sectionId,
                  const std::vector<std::int32_t>& faces) {
    std::vector<std::string> record{sectionId};
    for (const std::int32_t face : faces)
        record.push_back(std::to_string(face));
    if (!state.diceRecords) {
        state.diceRecords = Records{std::move(record)};
        return;
    }
    Records kept;
    for (auto& entry : *state.diceRecords) {
        // The checks run from left to right: an empty entry is ruled out before front and begin()
        // + 1 are used. Only unreadable records of this section go; readable ones and those of
        // other sections keep their order.
        const bool damaged = !entry.empty() && entry.front() == sectionId &&
                             !character::readDiceFaces({entry.begin() + 1, entry.end()});
        if (!damaged) kept.push_back(std::move(entry));
    }
    kept.push_back(std::move(record));
    state.diceRecords = std::move(kept);
}

std::int32_t mirrorStat(const Mirror& mirror, const std::string& statsName) {
    if (statsName == "Strength") return mirror.strength;
    if (statsName == "Agility") return mirror.agility;
    if (statsName == "Will") return mirror.will;
    return 0;
}

// Adds the saved dice, the mirror's stat and, in one section with its codeword written down, a
// bonus. Dice 3 and 4 with a stat of 2 give 9. Without a roll the result is the stat alone, so the
// checks look for a roll first.
std::int32_t rollAbility(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                         const ActiveSection& active, const DamagedRoll& damaged) {
    const std::string section = active();
    std::int32_t r =
        wrappingAdd(savedDiceSum(state, section, damaged), mirrorStat(mirror, statsName));
    if (section == CharacterSheet::kBonusSection &&
        checkCodeWord(state, CharacterSheet::kBonusCodeWord, "1"))
        r = wrappingAdd(r, CharacterSheet::kBonus);
    return r;
}

bool rollAbilityCheck(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                      const std::string& hardness, const std::string& greaterOrLess,
                      const ActiveSection& active, const DamagedRoll& damaged) {
    const std::int32_t h = parseNumber(hardness, "hardness");
    // Before the roll both "greater" and "less" fail, so neither outcome opens early. The lookup
    // runs again inside rollAbility, so a damaged record can be reported twice in one check.
    if (savedDiceSum(state, active(), damaged) == 0) return false;
    const std::int32_t r = rollAbility(state, mirror, statsName, active, damaged);
    if (greaterOrLess == "greater") return r >= h;
    if (greaterOrLess == "less") return r < h;
    return false;
}

bool rollAbilityCheckBetween(const PlayState& state, const Mirror& mirror,
                             const std::string& statsName, const std::string& lowBound,
                             const std::string& highBound, const ActiveSection& active,
                             const DamagedRoll& damaged) {
    const std::int32_t low = parseNumber(lowBound, "lowBound");
    const std::int32_t high = parseNumber(highBound, "highBound");
    if (savedDiceSum(state, active(), damaged) == 0) return false;
    const std::int32_t r = rollAbility(state, mirror, statsName, active, damaged);
    // Both bounds are excluded: with 7 and 10, only 8 and 9 pass.
    return low < r && r < high;
}

// Adds the modifier to the saved dice and leaves the stat out; saveThrowCheck compares the two.
std::int32_t saveThrow(const PlayState& state, const std::string& modifier,
                       const ActiveSection& active, const DamagedRoll& damaged) {
    const std::int32_t m = parseNumber(modifier, "modifier");
    return wrappingAdd(savedDiceSum(state, active(), damaged), m);
}

bool saveThrowCheck(const PlayState& state, const Mirror& mirror, const std::string& statsName,
                    const std::string& modifier, const std::string& greaterOrLess,
                    const ActiveSection& active, const DamagedRoll& damaged) {
    static_cast<void>(parseNumber(modifier, "modifier"));  // fails early, like the other checks
    // Asks for the roll itself rather than a sum other than 0, so that a missing roll is told
    // apart from its value.
    if (!savedDiceResult(state, active(), damaged)) return false;
    const std::int32_t s = mirrorStat(mirror, statsName);
    const std::int32_t t = saveThrow(state, modifier, active, damaged);
    // A tie counts as "less": a throw of 7 against a stat of 7 passes "less" and fails "greater".
    // Any other word gives false.
    return t > s ? greaterOrLess == "greater" : greaterOrLess == "less";
}

// Draws the damage, records it under the active section and then takes it off the named stat. An
// unknown dice name leaves the draw at 0: a record of 0 is still written and the stat is changed
// by 0.
void changeStatsAtRandom(PlayState& state, const Mirror& mirror, const std::string& abilityName,
                         const std::string& diceQty, const RandomReal& random,
                         const ActiveSection& active) {
    float x = 0.0f;
    if (diceQty == "2d6") {
        x = random(2.0f, 12.0f);
    } else if (diceQty == "1d4") {
        x = random(1.0f, 4.0f);
    } else if (diceQty == "1d5") {
        x = random(1.0f, 5.0f);
    } else if (diceQty == "1d6") {
        x = random(1.0f, 6.0f);
    } else if (diceQty == "2d6Strength") {
        // The floor of one point holds after truncation too: a draw just above the strength
        // would otherwise deal nothing.
        x = random(2.0f, 12.0f) - static_cast<float>(mirror.strength);
        if (x < 1.0f) x = 1.0f;
    } else if (diceQty == "1d6Will") {
        const float y = random(1.0f, 6.0f);
        // The untruncated draw is compared, so with a will of 4 a draw of 4.0 costs 3 points and
        // one of 4.5 costs 6.
        x = y <= static_cast<float>(mirror.will) ? 3.0f : 6.0f;
    }
    const std::int32_t damage = truncated(x);
    const std::string record = active() + "," + std::to_string(damage);
    if (state.damageRecords)
        state.damageRecords->push_back(split(record, ','));
    else
        state.damageRecords = Records{split(record, ',')};
    // Negated in 64 bits, since the lowest 32-bit number has no positive counterpart. Damage 5 is
    // passed as "-5", and changeStats then keeps HP and Psych from falling below 0.
    changeStats(state, abilityName, std::to_string(-static_cast<std::int64_t>(damage)));
}

}  // namespace gloam::story::rules
