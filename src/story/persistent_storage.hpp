// The only gate to the preferences store: every key the game keeps, its kind and its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gloam::character {

// Game and interface state.
class PersistentStorage {
  public:
    // Fixed keys. Section ids share the key space (a section's visited mark is its id).
    static constexpr const char* kLanguage = "Language";
    static constexpr const char* kActiveEpisode = "Active Episode";
    static constexpr const char* kLastActiveEpisode = "LastActiveEpisode";
    static constexpr const char* kActiveScene = "Active Scene";
    static constexpr const char* kScrollBarPosition = "ScrollBarPosition";
    static constexpr const char* kActivePage = "Active Page";
    static constexpr const char* kIsHelp = "IsHelp";
    static constexpr const char* kBackBtnUsed = "BackBtnUsed";
    static constexpr const char* kMenuOpened = "menuIsOpened";
    static constexpr const char* kMusic = "music";
    static constexpr const char* kSound = "sound";
    static constexpr const char* kFontSize = "fontSize";
    static constexpr const char* kReadAloud = "readAloud";
    static constexpr const char* kFontStyle = "fontStyle";
    static constexpr const char* kGallery = "Gallery";
    static constexpr const char* kCodeWords = "CodeWords";
    static constexpr const char* kRatePromptShown = "ratePromptShown";
    static constexpr const char* kNextTip = "nextTip";

    // Every fixed key of the store, both classes together.
    static const std::vector<std::string>& fixedKeys();
    static bool isFixedKey(const std::string& key);

    static void SetLanguage(const std::string& language);
    static std::optional<std::string> GetLanguage();

    static void setActiveEpisode(const std::string& sectionId);
    static std::string getActiveEpisode();
    static void setLastActiveEpisode(const std::string& sectionId);
    static std::optional<std::string> getLastActiveEpisode();

    static void setLastActiveScene(const std::string& screenName);
    static std::string getLastActiveScene();

    static void setScrollBarPosition(float position);
    static float getScrollBarPosition();
    static void setActivePage(std::int32_t page);
    static std::int32_t getActivePage();

    static void setIsActiveScreenHelp(bool isHelp);
    static bool isActiveScreenHelp();
    static void setBackBtnUsed(bool used);
    static bool isBackBtnUsed();
    static void setMenuOpened(bool opened);
    static bool isMenuOpened();

    static void setMusicOption(std::int32_t value);
    static bool getMusicOption();
    static void setSoundOption(std::int32_t value);
    static bool getSoundOption();
    // Reading aloud speaks each new section, dialog and focused control; off when absent.
    static void setReadAloudOption(bool on);
    static bool getReadAloudOption();
    static void setFontSizeOption(std::int32_t size);
    static std::int32_t getFontSizeOption();
    static void setFontStyle(const std::string& style);
    static std::string getFontStyle();

    static void setGallery(const std::string& gallery);
    static std::string getGallery();

    static void AddCodeWord(const std::string& newCodeWord);
    static std::string GetCodeWords();
    static void ResetCodeWords();

    // The rate prompt comes once per run: set when it is shown, cleared by a new game.
    static void setRatePromptShown(bool shown);
    static bool isRatePromptShown();
    // Which tip the next start shows; kept across new games so the tips go round.
    static void setNextTip(std::int32_t index);
    static std::int32_t getNextTip();

    static void setEpisodeVisited(const std::string& sectionId);
    static bool IsEpisodeVisited(const std::string& sectionId);

    // Starts a new game's state; keeps the music, sound, font size and style options, the
    // gallery record and the language.
    static void ResetGameState();
    // Deletes every key.
    static void ClearStorage();

  protected:
    static void appendToCommaList(const std::string& key, const std::string& entry);
};

// The character.
class PersistentStorageWrapper : public PersistentStorage {
  public:
    static constexpr const char* kStrength = "Strength";
    static constexpr const char* kAgility = "Agility";
    static constexpr const char* kWill = "Will";
    static constexpr const char* kHP = "HP";
    static constexpr const char* kMaxHP = "MaxHP";
    static constexpr const char* kPsych = "Psych";
    static constexpr const char* kMaxPsych = "MaxPsych";
    static constexpr const char* kBullets = "bullets";
    static constexpr const char* kItems = "Items";
    static constexpr const char* kCharacterCreated = "isCharacterCreated";
    static constexpr const char* kDiceResult = "DiceResult";
    static constexpr const char* kDamageTaken = "DamageTaken";

    static void setStrength(std::int32_t v);
    static std::int32_t getStrength();
    static void setAgility(std::int32_t v);
    static std::int32_t getAgility();
    static void setWill(std::int32_t v);
    static std::int32_t getWill();
    // Capped at the maximum when a maximum is stored (not 0).
    static void setHP(std::int32_t v);
    static std::int32_t getHP();
    static void setMaxHP(std::int32_t v);
    static std::int32_t getMaxHP();
    static void setPsych(std::int32_t v);
    static std::int32_t getPsych();
    static void setMaxPsych(std::int32_t v);
    static std::int32_t getMaxPsych();
    static void setBullets(std::int32_t v);
    static std::int32_t getBullets();

    static void AddItem(const std::string& newItem);
    static std::string GetItems();
    static void ResetItems();

    static void setCharacterCreated(bool created);
    static bool isCharacterCreated();

    static void SetDiceResult(const std::string& sectionId,
                              const std::vector<std::int32_t>& diceValue);
    static std::optional<std::string> GetDiceResult();
    static void SetDamageTaken(const std::string& sectionId, std::int32_t damage);
    static std::optional<std::string> GetDamageTaken();

    static void SetGalleryImageSeen(const std::string& episodeNumber);
    static bool IsGalleryImageSeen(const std::string& episodeNumber);
};

}  // namespace gloam::character
