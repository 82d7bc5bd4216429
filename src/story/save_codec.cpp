/*
 * Translates a run between its value form and the key-value store. Loading takes the numbers
 * through a shared key table, splits the comma and '#' texts into lists and records, and looks up
 * a visited mark for each known section id. Saving goes the same way back, and compares each part
 * with the store before touching it. Absent and empty stay distinct throughout, because a missing
 * key becomes an empty optional and not an empty list.
 */
#include "story/save_codec.hpp"

#include <array>
#include <utility>

#include "story/persistent_storage.hpp"

namespace gloam::story {
namespace {

using PS = character::PersistentStorage;
using PSW = character::PersistentStorageWrapper;

// Every part of the text between separators; the empty text is one empty part.
std::vector<std::string> splitAll(const std::string& text, char separator) {
    // Empty parts are kept, so joined can rebuild the same text: "a,,b" gives "a", "" and "b", and
    // "a," gives "a" and "".
    std::vector<std::string> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? end : end - begin));
        if (end == std::string::npos) return parts;
        begin = end + 1;
    }
}

// The inverse of splitAll. Parts are not escaped, so one that contains the separator comes back as
// two. A list without parts gives the empty text, which reads back as one empty part.
std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : std::string(1, separator)) + parts[k];
    return text;
}

// A comma list ("knife,gun").
std::optional<std::vector<std::string>> readList(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    return splitAll(*stored, ',');
}

std::optional<std::string> writeList(const std::optional<std::vector<std::string>>& list) {
    if (!list) return std::nullopt;
    return joined(*list, ',');
}

// A record list ("12,3,4#30,5"): records split at '#', fields at ','.
std::optional<std::vector<std::vector<std::string>>> readRecords(
    const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    std::vector<std::vector<std::string>> records;
    for (const auto& record : splitAll(*stored, '#'))
        records.push_back(splitAll(record, ','));
    return records;
}

std::optional<std::string> writeRecords(
    const std::optional<std::vector<std::vector<std::string>>>& records) {
    if (!records) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& record : *records)
        texts.push_back(joined(record, ','));
    return joined(texts, '#');
}

void putInt(engine::PreferencesStore& store, const char* key,
            const std::optional<std::int32_t>& value) {
    // When both sides are absent they compare equal and the function returns, so deleteKey is
    // reached only when the store did give an integer.
    const auto stored = store.getInt(key);
    if (stored == value) return;
    if (value)
        store.setInt(key, *value);
    else
        store.deleteKey(key);
}

void putString(engine::PreferencesStore& store, const char* key,
               const std::optional<std::string>& value) {
    const auto stored = store.getString(key);
    if (stored == value) return;
    if (value)
        store.setString(key, *value);
    else
        store.deleteKey(key);
}

// The integer parts of the state, by key.
template <typename State>
auto integers(State& state) {
    // One table serves both directions: State is deduced as const when saving and as mutable when
    // loading, and the pointer type follows it. A new integer part needs its row here to be both
    // read and written.
    return std::to_array<std::pair<const char*, decltype(&state.strength)>>({
        {PSW::kStrength, &state.strength},
        {PSW::kAgility, &state.agility},
        {PSW::kWill, &state.will},
        {PSW::kHP, &state.hp},
        {PSW::kMaxHP, &state.maxHP},
        {PSW::kPsych, &state.psych},
        {PSW::kMaxPsych, &state.maxPsych},
        {PSW::kBullets, &state.bullets},
        {PSW::kCharacterCreated, &state.characterCreated},
    });
}

}  // namespace

PlayState SaveCodec::load(engine::PreferencesStore& store,
                          const std::vector<std::string>& sections) {
    PlayState state;
    for (const auto& [key, part] : integers(state))
        *part = store.getInt(key);
    state.items = readList(store.getString(PSW::kItems));
    state.codeWords = readList(store.getString(PS::kCodeWords));
    state.diceRecords = readRecords(store.getString(PSW::kDiceResult));
    state.damageRecords = readRecords(store.getString(PSW::kDamageTaken));
    state.activeSection = store.getString(PS::kActiveEpisode);
    state.lastSection = store.getString(PS::kLastActiveEpisode);
    // The mark is the presence of a key named by the section id alone. An id that equals a fixed
    // key is skipped, since that key's value would otherwise pass for a visit.
    for (const auto& id : sections)
        if (!PS::isFixedKey(id) && store.hasKey(id)) state.visited.insert(id);
    return state;
}

void SaveCodec::save(const PlayState& state, engine::PreferencesStore& store,
                     const std::vector<std::string>& sections) {
    for (const auto& [key, part] : integers(state))
        putInt(store, key, *part);
    putString(store, PSW::kItems, writeList(state.items));
    putString(store, PS::kCodeWords, writeList(state.codeWords));
    putString(store, PSW::kDiceResult, writeRecords(state.diceRecords));
    putString(store, PSW::kDamageTaken, writeRecords(state.damageRecords));
    putString(store, PS::kActiveEpisode, state.activeSection);
    putString(store, PS::kLastActiveEpisode, state.lastSection);
    for (const auto& id : sections) {
        // Without this skip, a section id equal to a fixed key could delete that key's value as an
        // unset mark.
        if (PS::isFixedKey(id)) continue;
        const bool marked = state.visited.contains(id);
        // An existing mark is left as it stands, whatever its value; 1 is written only for a new
        // one.
        if (marked && !store.hasKey(id)) store.setInt(id, 1);
        if (!marked && store.hasKey(id)) store.deleteKey(id);
    }
}

}  // namespace gloam::story
