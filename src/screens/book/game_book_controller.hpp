// The reading screen: shows one section at a time (header, picture, text, dice check, one
// button per link) and moves the story on when the player takes a link. The same controller
// serves the help screen, which shows the rules sections and leaves the story's state alone.
#pragma once

#include <optional>
#include <string>

#include "engine/widgets.hpp"
#include "story/gamebook.hpp"
#include "story/gamebook_repository.hpp"
#include "text/resource_table.hpp"
#include "ui/surface_tap.hpp"

namespace gloam::reading {

class ImageHelper;
class ScrollBarHelper;
class RatePrompt;

class GameBookController : public engine::CloneableComponent<GameBookController> {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr float kDisabledOpacity = 0.7f;
    static constexpr const char* kDisabledLinkSprite = text::res::kDisabledLink;
    // A link's caption runs inside the button's padding and left of its chevron.
    static constexpr float kLinkTextWidth = 952 - 32 - 96;
    static constexpr float kLinkMinHeight = 128;

    content::EpisodePtr currentEpisode;
    engine::RichText* textUIComp = nullptr;
    engine::OpacityGroup* episodePanelCanvas = nullptr;
    // Set with the layout.
    engine::GameObject* scrollView = nullptr;
    engine::GameObject* episodeLinkTemplate = nullptr;
    ImageHelper* imageHelper = nullptr;
    engine::GameObject* diceTemplate = nullptr;
    engine::GameObject* emptyBufferPanel = nullptr;
    engine::Text* txt_RateUsTitle = nullptr;
    engine::Text* txt_RateUsBtn = nullptr;
    engine::Text* txt_RateUsMail = nullptr;
    engine::GameObject* backBtn = nullptr;
    RatePrompt* ratePrompt = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Sent to the background (the page hidden), the screen keeps itself as it does on closing.
    void onApplicationPause() override;

    void InitEpisode(const std::string& episodeNumber);
    void LoadEpisode(const std::string& newEpNumber, const std::optional<std::string>& linkid);
    void LoadPreviousEpisode();
    void GameOver();
    void InitEpisodeDice();
    void ManageEvents(const content::Episode& episode,
                      const std::optional<std::string>& episodeLinkID);
    std::string getCurrentSectionId() const;
    // A tap on the screen that no control took.
    void OnTapScreen();

    bool isHelp() const;

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "GameBookController"; }

  private:
    content::GamebookRepository* repository() const;
    void setHeader(const std::string& id);
    void InitEpisodeEvents(const std::string& id);
    void InitEpisodeImage(const std::string& id);
    void InitEpisodeLinks(const std::string& id);
    engine::GameObject& makeLinkButton(const std::string& caption);
    void InitEmptyBufferPanel();
    void AnimateGamebook();
    void AdjustLanguage();
    ScrollBarHelper* scrollBarHelper() const;
};

// The header of a section: the game's name and "." for a numbered section, the id and "."
// otherwise.
std::string sectionHeader(const std::string& id, const std::string& appName);

}  // namespace gloam::reading
