/*
 * Runs the rules of the game on the stored run and turns action parameters into numbers. Most
 * operations go through step: the run is loaded into state_, a function of rules works on it, and
 * the outermost step saves it when it closes. Dice checks and the waste of bullets also take the
 * mirror, copies of the statistics that start reads separately, so start has to run before them.
 * The active section, the random source and the report of damaged records are handed to the rules
 * as functions.
 */
#include "story/character_sheet.hpp"

#include <limits>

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

// The active section, as the rules that work on it ask for it.
std::string activeSection() {
    return PersistentStorage::getActiveEpisode();
}

}  // namespace

// Trims blanks at both ends, takes one optional sign, then wants digits up to the end: " -12\n"
// gives -12 and "007" gives 7, while "", "+", "- 5" and "1.5" throw.
std::int32_t parseNumber(std::string_view text, std::string_view parameterName) {
    // Throws every time; the result type is there only so that callers can write return fail().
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
        // Checked at every digit, so magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits, however long the text is. The bound is one
        // above the largest positive value because -2147483648 is allowed.
        if (magnitude > 2147483648LL) return fail();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Turns away 2147483648 without a minus sign, which the loop lets through.
    if (value > std::numeric_limits<std::int32_t>::max()) return fail();
    return static_cast<std::int32_t>(value);
}

// ChangeStats works on the run and not on these fields, so after a change they keep the old
// numbers until start runs again.
void CharacterSheet::start() {
    strength = Store::getStrength();
    agility = Store::getAgility();
    will = Store::getWill();
    HP = Store::getHP();
    maxHP = Store::getMaxHP();
    psych = Store::getPsych();
    maxPsych = Store::getMaxPsych();
}

// Only the step that takes the count from 0 to 1 loads. A nested one, from 1 to 2, must not:
// loading again would replace state_ and lose what the outer step has changed but not yet saved.
CharacterSheet::OpenStep::OpenStep(CharacterSheet& sheet) : sheet_(sheet) {
    if (sheet_.openSteps_++ == 0)
        sheet_.state_ = story::SaveCodec::load(engine::Preferences::store(), {});
}

CharacterSheet::OpenStep::~OpenStep() {
    // With two steps open, the inner one brings the count from 2 to 1 and leaves here; the outer
    // one brings it to 0 and saves.
    if (--sheet_.openSteps_ != 0) return;
    engine::PreferencesStore& store = engine::Preferences::store();
    // The rules never move the place in the story; reading the active section may have brought
    // a stored intro id into the current language, which stays.
    sheet_.state_.activeSection = store.getString(PersistentStorage::kActiveEpisode);
    sheet_.state_.lastSection = store.getString(PersistentStorage::kLastActiveEpisode);
    // Has to follow the refresh of both sections, or state_ would still carry the place read when
    // the step opened.
    story::SaveCodec::save(sheet_.state_, store, {});
}

rules::Mirror CharacterSheet::mirror() const {
    return {strength, agility, will};
}

void CharacterSheet::reportDamagedRoll(const std::string& sectionId, const std::string& record) {
    // Compares with the last reported record only: records A, A, B, A give three messages. The
    // section id plays no part in the comparison.
    if (reportedRoll_ == record) return;
    engine::Log::error("the remembered roll of section '" + sectionId + "' does not read (\"" +
                       record + "\"); the section counts as not rolled");
    reportedRoll_ = record;
}

rules::RandomReal CharacterSheet::randomSource() const {
    // A source set on the sheet goes before the engine's generator.
    if (random) return random;
    return [](float low, float high) { return engine::Random::rangeReal(low, high); };
}

// The returned function holds a pointer to this sheet, so it must not be kept longer than the
// sheet lives.
rules::DamagedRoll CharacterSheet::damaged() {
    return
        [this](const std::string& id, const std::string& record) { reportDamagedRoll(id, record); };
}

OperationResult CharacterSheet::apply(const Operation& operation,
                                      const std::vector<std::string>& arguments) {
    // The context is built inside the step, once state_ holds the loaded run. The number of
    // arguments is not checked here; GamebookRepository::dispatch does that before it calls.
    return step([&] {
        rules::Context context{*this, state_, mirror(), randomSource(), activeSection, damaged()};
        return operation.apply(context, arguments);
    });
}

// Statistics and death.

bool CharacterSheet::CheckStats(const std::string& stats, const std::string& value,
                                const std::string& greaterOrLess) {
    return step([&] { return rules::checkStats(state_, stats, value, greaterOrLess); });
}

void CharacterSheet::ChangeStats(const std::string& stats, const std::string& valueStr) {
    step([&] { rules::changeStats(state_, stats, valueStr); });
}

// Judged by the run and not by the HP copy, so damage taken since the last start counts.
bool CharacterSheet::isHeroDead() {
    return step([&] { return rules::isHeroDead(state_); });
}

// Opens no step: the answer comes from the copies in memory, without loading or saving the run.
std::int32_t CharacterSheet::GetCharStatsByName(const std::string& statsName) const {
    return rules::mirrorStat(mirror(), statsName);
}

// Items.

std::vector<std::string> CharacterSheet::getPlayerItemNames() {
    return step([&] { return rules::itemNames(state_); });
}

bool CharacterSheet::CheckItem(const std::string& itemName, const std::string& hasToBeWrittenDown) {
    return step([&] { return rules::checkItem(state_, itemName, hasToBeWrittenDown); });
}

void CharacterSheet::AddItem(const std::string& newItemName) {
    step([&] { rules::addItem(state_, newItemName); });
}

void CharacterSheet::RemoveItem(const std::string& itemName) {
    step([&] { rules::removeItem(state_, itemName); });
}

std::vector<ItemPtr> CharacterSheet::getPlayerItems() {
    std::vector<ItemPtr> list;
    // The step that reads the names is over before the catalogue is searched, unless an outer one
    // is open. A name without an item still gets an entry, so position i in the list belongs to
    // name i.
    for (const auto& name : getPlayerItemNames())
        list.push_back(catalogue.FindItemByName(name));
    items = list;
    return list;
}

bool CharacterSheet::CheckTwoItems(const std::string& itemOne, const std::string& itemTwo,
                                   const std::string& hasToBeWrittenDown) {
    return step([&] { return rules::checkTwoItems(state_, itemOne, itemTwo, hasToBeWrittenDown); });
}

// Bullets and the gun.

std::int32_t CharacterSheet::getBullets() {
    return step([&] { return rules::valueOf(state_.bullets); });
}

void CharacterSheet::AddBullet() {
    step([&] { rules::addBullet(state_); });
}

void CharacterSheet::RemoveBullet() {
    step([&] { rules::removeBullet(state_); });
}

// The count in the action is not used: "3" leads to one RemoveBullet call, just as "1" does.
void CharacterSheet::Shoot(const std::string& /*bullets*/) {
    RemoveBullet();
}

bool CharacterSheet::CheckGunEmpty(const std::string& bulletsQty) {
    return step([&] { return rules::checkGunEmpty(state_, bulletsQty); });
}

void CharacterSheet::WasteBullets(const std::string& /*statsName*/) {
    step([&] { rules::wasteBullets(state_, mirror()); });
}

std::string CharacterSheet::GetBulletsWastedByAgility() const {
    // Chosen by the same mirror that WasteBullets uses, so text and loss go by the same agility as
    // long as start does not run between the two.
    const char* slug = rules::bulletsWastedSlug(mirror());
    return texts ? texts(slug) : std::string();
}

// Codewords.

void CharacterSheet::AddCodeWord(const std::string& newCodeWord) {
    step([&] { rules::addCodeWord(state_, newCodeWord); });
}

bool CharacterSheet::CheckCodeWord(const std::string& codeWord,
                                   const std::string& hasToBeWrittenDown) {
    return step([&] { return rules::checkCodeWord(state_, codeWord, hasToBeWrittenDown); });
}

// Dice remembered per section.

std::optional<std::vector<std::int32_t>> readDiceFaces(const std::vector<std::string>& fields) {
    // All or nothing: the fields "3", "x" give none, not a list with 3 alone. No fields at all
    // give an empty list, which is not the same as none.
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
    return step([&] { return rules::savedDiceResult(state_, sectionId, damaged()); });
}

std::int32_t CharacterSheet::GetSavedDiceSum(const std::string& sectionId) {
    return step([&] { return rules::savedDiceSum(state_, sectionId, damaged()); });
}

bool CharacterSheet::IsRolled(const std::string& episodeNumber) {
    // Only the presence of a list counts, not the faces in it.
    return GetSavedDiceResult(episodeNumber).has_value();
}

// Unlike ChangeStatsAtRandom, the roll operations pass no random source: they work on the dice
// remembered in the run for the active section, so rememberRoll comes first.
std::int32_t CharacterSheet::RollAbility(const std::string& statsName) {
    return step(
        [&] { return rules::rollAbility(state_, mirror(), statsName, activeSection, damaged()); });
}

bool CharacterSheet::RollAbilityCheck(const std::string& statsName, const std::string& hardness,
                                      const std::string& greaterOrLess) {
    return step([&] {
        return rules::rollAbilityCheck(state_, mirror(), statsName, hardness, greaterOrLess,
                                       activeSection, damaged());
    });
}

bool CharacterSheet::RollAbilityCheckBetween(const std::string& statsName,
                                             const std::string& lowBound,
                                             const std::string& highBound) {
    return step([&] {
        return rules::rollAbilityCheckBetween(state_, mirror(), statsName, lowBound, highBound,
                                              activeSection, damaged());
    });
}

std::int32_t CharacterSheet::SaveThrow(const std::string& /*statsName*/,
                                       const std::string& modifier) {
    // No mirror is passed, so the statistic has no part in this value. SaveThrowCheck passes both
    // the mirror and the name.
    return step([&] { return rules::saveThrow(state_, modifier, activeSection, damaged()); });
}

bool CharacterSheet::SaveThrowCheck(const std::string& statsName, const std::string& modifier,
                                    const std::string& greaterOrLess) {
    return step([&] {
        return rules::saveThrowCheck(state_, mirror(), statsName, modifier, greaterOrLess,
                                     activeSection, damaged());
    });
}

void CharacterSheet::rememberRoll(const std::string& sectionId,
                                  const std::vector<std::int32_t>& faces) {
    step([&] { rules::rememberRoll(state_, sectionId, faces); });
}

// Random damage remembered per section.

void CharacterSheet::ChangeStatsAtRandom(const std::string& abilityName,
                                         const std::string& diceQty) {
    // The dice may depend on the mirror, while the damage goes into the run and is saved with it.
    // GetDamageBySection later asks for it by section id.
    step([&] {
        rules::changeStatsAtRandom(state_, mirror(), abilityName, diceQty, randomSource(),
                                   activeSection);
    });
}

std::int32_t CharacterSheet::GetDamageBySection(const std::string& sectionId) {
    return step([&] { return rules::damageBySection(state_, sectionId); });
}

}  // namespace gloam::character
