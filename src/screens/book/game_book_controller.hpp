// The reading screen: shows one section at a time (header, picture, text, dice check, one
// button per link) and moves the story on when the player takes a link. The same controller
// serves the help screen, which shows the rules sections and leaves the story's state alone.
#pragma once

#include <optional>
#include <string>

#include "engine/widgets.hpp"
#include "story/gamebook.hpp"
#include "story/gamebook_repository.hpp"
#include "story/session.hpp"
#include "text/resource_table.hpp"
#include "ui/surface_tap.hpp"

namespace gloam::reading {

class ImageHelper;
class ScrollBarHelper;
class RatePrompt;

// The parts of the reading screen (and of help): its layout builds them and hands them over
// whole, under the names the controller's operations use.
struct BookParts {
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
    // "Content": the column of the scroll view that holds the picture, the text, the dice panel
    // and the links; its opacity group is what the fade acts on.
    engine::GameObject* content = nullptr;
    // The header (tagged "Episode_Number") and the section's text (tagged "Episode_Text").
    engine::RichText* header = nullptr;
    engine::RichText* sectionText = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class GameBookController : public engine::CloneableComponent<GameBookController>, public BookParts {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr float kDisabledOpacity = 0.7f;
    static constexpr const char* kDisabledLinkSprite = text::res::kDisabledLink;
    // A link's caption runs inside the button's padding and left of its chevron.
    static constexpr float kLinkTextWidth = 952 - 32 - 96;
    static constexpr float kLinkMinHeight = 128;

    // The section on show, as the session entered it.
    content::EpisodePtr currentEpisode;
    engine::RichText* textUIComp = nullptr;
    engine::OpacityGroup* episodePanelCanvas = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Sent to the background (the page hidden), the screen keeps itself as it does on closing.
    void onApplicationPause() override;

    void InitEpisode(const std::string& episodeNumber);
    void LoadEpisode(const std::string& newEpNumber, const std::optional<std::string>& linkid);
    void LoadPreviousEpisode();
    void GameOver(const story::SectionView& view);
    void InitEpisodeDice(const story::SectionView& view);
    std::string getCurrentSectionId() const;
    // A tap on the screen that no control took.
    void OnTapScreen();

    bool isHelp() const;

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "GameBookController"; }

  private:
    story::Session* session() const;
    void setHeader(const std::string& title);
    void InitEpisodeImage(const std::string& id);
    void InitEpisodeLinks(const story::SectionView& view);
    engine::GameObject& makeLinkButton(const std::string& caption);
    void InitEmptyBufferPanel();
    void AnimateGamebook();
    void AdjustLanguage();
    ScrollBarHelper* scrollBarHelper() const;
};

using story::sectionHeader;

}  // namespace gloam::reading
