/*
 * Keeps the settings, the place in the story and the character as separate entries of the engine's
 * preferences store, and supplies a default where an entry is absent. No game value is cached
 * here, so a getter sees what the last setter wrote. Lists are single texts: commas part the
 * entries, and "#" parts one damage record from the next. While the help flag is set, writes of
 * the active section, scroll position and page are dropped. A dice result takes a longer way: the
 * run is loaded, changed by the story rules and saved back.
 */
#include "story/persistent_storage.hpp"

#include <algorithm>

#include "engine/preferences.hpp"
#include "story/info.hpp"
#include "story/rules.hpp"
#include "story/save_codec.hpp"

namespace gloam::character {
namespace {

engine::PreferencesStore& store() {
    return engine::Preferences::store();
}

// Only a missing number is replaced; a stored 0 comes back as 0 whatever the default is.
std::int32_t intOr(const char* key, std::int32_t absent) {
    return store().getInt(key).value_or(absent);
}

// Truths are stored as 1 and 0 and read true only for 1.
bool flag(const char* key) {
    // An absent key gives an empty optional, which never equals 1, so it reads false.
    return store().getInt(key) == 1;
}
void setFlag(const char* key, bool value) {
    store().setInt(key, value ? 1 : 0);
}

// An option reads on for any stored value other than 0, and on when absent.
bool option(const char* key) {
    return store().getInt(key).value_or(1) != 0;
}

// A stored intro section id of any language reads as the current language's intro section.
std::optional<std::string> withCurrentIntro(const char* key) {
    // Each early return hands back the stored text unchanged: nothing stored, an ordinary section,
    // no language chosen, or a language without an intro entry.
    auto stored = store().getString(key);
    if (!stored || !content::Info::isIntroSection(*stored)) return stored;
    const auto language = PersistentStorage::GetLanguage();
    if (!language) return stored;
    const std::string* intro = content::Info::INTRO_SECTION().find(*language);
    if (!intro) return stored;
    // Reading can therefore write: after a language change the first read moves the stored id over
    // to the new language, and later reads find it equal and leave the store alone.
    if (*intro != *stored) store().setString(key, *intro);
    return *intro;
}

// Joins records with "#": "12,3" followed by "40,5" is stored as "12,3#40,5". Unlike
// appendToCommaList, it treats a stored empty text as present and still puts the separator after
// it.
void appendRecord(const char* key, const std::string& record) {
    const auto old = store().getString(key);
    store().setString(key, old ? *old + "#" + record : record);
}

}  // namespace

// Built on the first call and then shared by reference for the life of the program. A key constant
// added to either class must be added here too, or isFixedKey takes it for a section id.
const std::vector<std::string>& PersistentStorage::fixedKeys() {
    static const std::vector<std::string> keys = {kLanguage,
                                                  kActiveEpisode,
                                                  kLastActiveEpisode,
                                                  kActiveScene,
                                                  kScrollBarPosition,
                                                  kActivePage,
                                                  kIsHelp,
                                                  kBackBtnUsed,
                                                  kMenuOpened,
                                                  kMusic,
                                                  kSound,
                                                  kReadAloud,
                                                  kFontSize,
                                                  kFontStyle,
                                                  kGallery,
                                                  kCodeWords,
                                                  kRatePromptShown,
                                                  kNextTip,
                                                  PersistentStorageWrapper::kStrength,
                                                  PersistentStorageWrapper::kAgility,
                                                  PersistentStorageWrapper::kWill,
                                                  PersistentStorageWrapper::kHP,
                                                  PersistentStorageWrapper::kMaxHP,
                                                  PersistentStorageWrapper::kPsych,
                                                  PersistentStorageWrapper::kMaxPsych,
                                                  PersistentStorageWrapper::kBullets,
                                                  PersistentStorageWrapper::kItems,
                                                  PersistentStorageWrapper::kCharacterCreated,
                                                  PersistentStorageWrapper::kDiceResult,
                                                  PersistentStorageWrapper::kDamageTaken};
    return keys;
}

// Tells the game's own keys from section ids, which are stored in the same key space as visited
// marks. The match is exact, including case and spaces.
bool PersistentStorage::isFixedKey(const std::string& key) {
    const auto& keys = fixedKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void PersistentStorage::SetLanguage(const std::string& language) {
    store().setString(kLanguage, language);
}
// Empty until a language is stored. withCurrentIntro and ResetGameState depend on telling that
// state from a real choice, so no default is filled in.
std::optional<std::string> PersistentStorage::GetLanguage() {
    return store().getString(kLanguage);
}

// Ignored while the help flag is set, so opening help does not overwrite the reader's place in the
// story. The flag must be cleared before a new section can be recorded.
void PersistentStorage::setActiveEpisode(const std::string& sectionId) {
    if (isActiveScreenHelp()) return;
    store().setString(kActiveEpisode, sectionId);
}
// Falls back to section "1" when nothing is stored. A stored intro id is first moved to the
// current language, so this getter may write.
std::string PersistentStorage::getActiveEpisode() {
    return withCurrentIntro(kActiveEpisode).value_or("1");
}

// Has no help check, unlike setActiveEpisode: the value is stored whichever screen is showing.
void PersistentStorage::setLastActiveEpisode(const std::string& sectionId) {
    store().setString(kLastActiveEpisode, sectionId);
}
std::optional<std::string> PersistentStorage::getLastActiveEpisode() {
    return withCurrentIntro(kLastActiveEpisode);
}

void PersistentStorage::setLastActiveScene(const std::string& screenName) {
    store().setString(kActiveScene, screenName);
}
std::string PersistentStorage::getLastActiveScene() {
    return store().getString(kActiveScene).value_or("GameMenu");
}

// Skipped while help is showing, so scrolling there leaves the position kept for the story
// untouched.
void PersistentStorage::setScrollBarPosition(float position) {
    if (isActiveScreenHelp()) return;
    store().setFloat(kScrollBarPosition, position);
}
float PersistentStorage::getScrollBarPosition() {
    return store().getFloat(kScrollBarPosition).value_or(1.0f);
}

// Follows the same help rule as the section and the scroll position, so that the three stay
// together as one place in the story.
void PersistentStorage::setActivePage(std::int32_t page) {
    if (isActiveScreenHelp()) return;
    store().setInt(kActivePage, page);
}
std::int32_t PersistentStorage::getActivePage() {
    return intOr(kActivePage, 0);
}

// Acts as a switch for three other setters: while it is true, setActiveEpisode,
// setScrollBarPosition and setActivePage return without storing.
void PersistentStorage::setIsActiveScreenHelp(bool isHelp) {
    setFlag(kIsHelp, isHelp);
}
bool PersistentStorage::isActiveScreenHelp() {
    return flag(kIsHelp);
}
void PersistentStorage::setBackBtnUsed(bool used) {
    setFlag(kBackBtnUsed, used);
}
bool PersistentStorage::isBackBtnUsed() {
    return flag(kBackBtnUsed);
}
void PersistentStorage::setRatePromptShown(bool shown) {
    setFlag(kRatePromptShown, shown);
}
bool PersistentStorage::isRatePromptShown() {
    return flag(kRatePromptShown);
}
void PersistentStorage::setNextTip(std::int32_t index) {
    store().setInt(kNextTip, index);
}
std::int32_t PersistentStorage::getNextTip() {
    return intOr(kNextTip, 0);
}

void PersistentStorage::setMenuOpened(bool opened) {
    setFlag(kMenuOpened, opened);
}
bool PersistentStorage::isMenuOpened() {
    return flag(kMenuOpened);
}

// Takes a number rather than a truth; getMusicOption reads 0 as off and any other number as on.
void PersistentStorage::setMusicOption(std::int32_t value) {
    store().setInt(kMusic, value);
}
bool PersistentStorage::getMusicOption() {
    return option(kMusic);
}
void PersistentStorage::setSoundOption(std::int32_t value) {
    store().setInt(kSound, value);
}
bool PersistentStorage::getSoundOption() {
    return option(kSound);
}
// Goes through setFlag, so it is off when absent, the reverse of the music and sound options.
void PersistentStorage::setReadAloudOption(bool on) {
    setFlag(kReadAloud, on);
}
bool PersistentStorage::getReadAloudOption() {
    return flag(kReadAloud);
}

void PersistentStorage::setFontSizeOption(std::int32_t size) {
    store().setInt(kFontSize, size);
    // Page numbers depend on how much text fits at a given size, so a change goes back to the
    // first page. The test saves a write when the page is already 0.
    if (getActivePage() != 0) setActivePage(0);
}
std::int32_t PersistentStorage::getFontSizeOption() {
    return intOr(kFontSize, 30);
}

void PersistentStorage::setFontStyle(const std::string& style) {
    store().setString(kFontStyle, style);
    // A new style can break the text into pages differently, so the page starts again at 0 here as
    // well.
    if (getActivePage() != 0) setActivePage(0);
}
std::string PersistentStorage::getFontStyle() {
    return store().getString(kFontStyle).value_or("normal");
}

// Replaces the whole comma list at once, which ResetGameState needs to put the record back; single
// entries are added through SetGalleryImageSeen.
void PersistentStorage::setGallery(const std::string& gallery) {
    store().setString(kGallery, gallery);
}
std::string PersistentStorage::getGallery() {
    return store().getString(kGallery).value_or("");
}

// An absent or empty list takes the entry alone, which avoids a leading comma: "" and "7" give
// "7", then "9" gives "7,9". Entries are neither escaped nor checked for duplicates, so an entry
// that contains a comma reads back as two.
void PersistentStorage::appendToCommaList(const std::string& key, const std::string& entry) {
    const auto old = store().getString(key);
    store().setString(key, old && !old->empty() ? *old + "," + entry : entry);
}

void PersistentStorage::AddCodeWord(const std::string& newCodeWord) {
    appendToCommaList(kCodeWords, newCodeWord);
}
std::string PersistentStorage::GetCodeWords() {
    return store().getString(kCodeWords).value_or("");
}
// Removes the key instead of storing an empty text, so the list is absent afterwards.
void PersistentStorage::ResetCodeWords() {
    if (store().hasKey(kCodeWords)) store().deleteKey(kCodeWords);
}

// The section id itself is the key, so an id must not equal one of the fixed keys or the mark
// would overwrite that entry.
void PersistentStorage::setEpisodeVisited(const std::string& sectionId) {
    store().setInt(sectionId, 1);
}
// Only the presence of the key counts, not the number stored under it.
bool PersistentStorage::IsEpisodeVisited(const std::string& sectionId) {
    return store().hasKey(sectionId);
}

// Reads what must survive into locals, wipes the store, then writes those values back. Anything
// not read before deleteAll is lost, so a new setting that should outlive a game needs both a read
// and a write here.
void PersistentStorage::ResetGameState() {
    const bool music = getMusicOption();
    const bool sound = getSoundOption();
    const bool readAloud = getReadAloudOption();
    const std::int32_t fontSize = getFontSizeOption();
    const std::string fontStyle = getFontStyle();
    const std::string gallery = getGallery();
    const auto language = GetLanguage();
    // Read as an optional, not through getNextTip, so that a tip index that was never stored stays
    // absent after the reset.
    const auto nextTip = store().getInt(kNextTip);
    store().deleteAll();
    if (nextTip) setNextTip(*nextTip);
    // Writes back the truth and not the original number: a stored 5 returns as 1, and an absent
    // option becomes an explicit 1.
    setMusicOption(music ? 1 : 0);
    setSoundOption(sound ? 1 : 0);
    if (readAloud) setReadAloudOption(true);
    // By now the help flag and the page are gone, so getActivePage gives 0 and neither font setter
    // writes a page.
    setFontSizeOption(fontSize);
    setFontStyle(fontStyle);
    setGallery(gallery);
    // A reset is only reachable once a language is stored; without one there is none to keep.
    if (language) SetLanguage(*language);
}

// Keeps nothing, the language and options included, unlike ResetGameState.
void PersistentStorage::ClearStorage() {
    store().deleteAll();
}

void PersistentStorageWrapper::setStrength(std::int32_t v) {
    store().setInt(kStrength, v);
}
std::int32_t PersistentStorageWrapper::getStrength() {
    return intOr(kStrength, 0);
}
void PersistentStorageWrapper::setAgility(std::int32_t v) {
    store().setInt(kAgility, v);
}
std::int32_t PersistentStorageWrapper::getAgility() {
    return intOr(kAgility, 0);
}
void PersistentStorageWrapper::setWill(std::int32_t v) {
    store().setInt(kWill, v);
}
std::int32_t PersistentStorageWrapper::getWill() {
    return intOr(kWill, 0);
}

// The cap uses the maximum stored at this moment, so set the maximum first. With a maximum of 10,
// 12 is stored as 10; with none, 12 stays 12. There is no lower bound here, so a negative number
// is stored as given.
void PersistentStorageWrapper::setHP(std::int32_t v) {
    const std::int32_t max = getMaxHP();
    store().setInt(kHP, max != 0 && max < v ? max : v);
}
std::int32_t PersistentStorageWrapper::getHP() {
    return intOr(kHP, 0);
}
// Does not touch the stored HP: lowering the maximum takes effect on HP only at the next setHP.
void PersistentStorageWrapper::setMaxHP(std::int32_t v) {
    store().setInt(kMaxHP, v);
}
std::int32_t PersistentStorageWrapper::getMaxHP() {
    return intOr(kMaxHP, 0);
}

// Follows the same rule as setHP, against its own maximum; the two pairs do not affect each other.
void PersistentStorageWrapper::setPsych(std::int32_t v) {
    const std::int32_t max = getMaxPsych();
    store().setInt(kPsych, max != 0 && max < v ? max : v);
}
std::int32_t PersistentStorageWrapper::getPsych() {
    return intOr(kPsych, 0);
}
void PersistentStorageWrapper::setMaxPsych(std::int32_t v) {
    store().setInt(kMaxPsych, v);
}
std::int32_t PersistentStorageWrapper::getMaxPsych() {
    return intOr(kMaxPsych, 0);
}

// Stores the count as given; the upper limit is applied in story::rules::addBullet, not here.
void PersistentStorageWrapper::setBullets(std::int32_t v) {
    store().setInt(kBullets, v);
}
std::int32_t PersistentStorageWrapper::getBullets() {
    return intOr(kBullets, 0);
}

// Adds the name even if it is already listed, and does not change the bullet count;
// story::rules::addItem does both of those checks on a run.
void PersistentStorageWrapper::AddItem(const std::string& newItem) {
    appendToCommaList(kItems, newItem);
}
std::string PersistentStorageWrapper::GetItems() {
    return store().getString(kItems).value_or("");
}
void PersistentStorageWrapper::ResetItems() {
    if (store().hasKey(kItems)) store().deleteKey(kItems);
}

void PersistentStorageWrapper::setCharacterCreated(bool created) {
    setFlag(kCharacterCreated, created);
}
bool PersistentStorageWrapper::isCharacterCreated() {
    return flag(kCharacterCreated);
}

void PersistentStorageWrapper::SetDiceResult(const std::string& sectionId,
                                             const std::vector<std::int32_t>& diceValue) {
    // The same record the rules keep in a run (story::rules::rememberRoll), on the save itself.
    story::PlayState run = story::SaveCodec::load(store(), {});
    // Going through the rules drops unreadable records of the same section before the new roll is
    // added, which a plain append to the text would not do.
    story::rules::rememberRoll(run, sectionId, diceValue);
    // Writes the whole run back, not just the dice, so no other change to the character may be
    // made between the load and this save.
    story::SaveCodec::save(run, store(), {});
}
std::optional<std::string> PersistentStorageWrapper::GetDiceResult() {
    return store().getString(kDiceResult);
}

// Adds a record and never replaces one: two hits in section 12 give "12,3#12,2".
void PersistentStorageWrapper::SetDamageTaken(const std::string& sectionId, std::int32_t damage) {
    appendRecord(kDamageTaken, sectionId + "," + std::to_string(damage));
}
std::optional<std::string> PersistentStorageWrapper::GetDamageTaken() {
    return store().getString(kDamageTaken);
}

// Seeing a picture twice lists it twice; the lookup stops at the first match, so repeats do not
// alter its answer.
void PersistentStorageWrapper::SetGalleryImageSeen(const std::string& episodeNumber) {
    appendToCommaList(kGallery, episodeNumber);
}

// Walks the comma list entry by entry and compares whole entries, so "1" is not found in "11,21".
// An intro section matches an intro entry of any language, because the record may have been made
// before a language change.
bool PersistentStorageWrapper::IsGalleryImageSeen(const std::string& episodeNumber) {
    const auto gallery = store().getString(kGallery);
    if (!gallery) return false;
    const bool askedIsIntro = content::Info::isIntroSection(episodeNumber);
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = gallery->find(',', start);
        // The last entry has no comma after it, and a length of npos takes the rest of the text.
        const std::string entry =
            gallery->substr(start, cut == std::string::npos ? cut : cut - start);
        if (entry == episodeNumber) return true;
        if (askedIsIntro && content::Info::isIntroSection(entry)) return true;
        // Tested after the comparisons, so that the last entry is still looked at before the
        // search gives up.
        if (cut == std::string::npos) return false;
        start = cut + 1;
    }
}

}  // namespace gloam::character
