/*
 * Drives the reading screen: it enters a section in the story session and rebuilds picture, dice
 * panel, links and text from the view it gets back. InitEpisode is the centre of this and runs at
 * the start, after a followed link and after a dice roll. A link's click goes to LoadEpisode,
 * which leaves for another screen or tells the session which link was taken, resets the scroll
 * position and enters the next section. The help screen uses the same code but is kept out of the
 * stored last scene and leaves the scroll bar alone. Parts that are not set are skipped.
 */
#include "screens/book/game_book_controller.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "screens/book/dice_controller.hpp"
#include "screens/book/image_helper.hpp"
#include "screens/book/spoken_texts.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "ui/animation_helper.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"
#include "ui/rate_prompt.hpp"
#include "ui/read_aloud.hpp"
#include "ui/scroll_bar_helper.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::reading {
namespace {

using character::PersistentStorage;
using localisation::FontHelper;
using localisation::LanguageManager;

// Marks the link buttons so that InitEpisodeLinks can find and remove those of the former section.
constexpr const char* kLinkTag = "Episode_Link";

}  // namespace

bool GameBookController::isHelp() const {
    return engine::currentSceneName() == shell::screens::kHelp;
}

story::Session* GameBookController::session() const {
    auto* holder = content::GamebookRepositoryObject::Instance();
    return holder ? holder->session : nullptr;
}

ScrollBarHelper* GameBookController::scrollBarHelper() const {
    return scrollView ? scrollView->getComponent<ScrollBarHelper>() : nullptr;
}

void GameBookController::awake() {
    // Looked up before start(), whose fade needs it; without the group the section simply appears
    // without fading.
    if (content) episodePanelCanvas = content->getComponent<engine::OpacityGroup>();
    engine::Platform::setKeepScreenAwake(true);
}

void GameBookController::start() {
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });
    AnimateGamebook();
    shell::ReadAloud::announce();
    // Help enters the section named by the translated "help" text and returns before the scene is
    // stored, so Resume never leads to the help screen.
    if (isHelp()) {
        InitEpisode(LanguageManager::text("help"));
        return;
    }
    // Stored at once as well as when leaving: after a kill, Resume comes back here.
    PersistentStorage::setLastActiveScene(engine::currentSceneName());
    InitEpisode(PersistentStorage::getActiveEpisode());
    AdjustLanguage();
}

void GameBookController::onDestroy() {
    shell::ReadAloud::stop();
    if (!isHelp()) PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

void GameBookController::onApplicationPause() {
    if (!isHelp()) PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

void GameBookController::AdjustLanguage() {
    const struct {
        engine::Text* text;
        const char* slug;
    } texts[] = {{txt_RateUsTitle, "rate_us_title"},
                 {txt_RateUsBtn, "rate_us_button"},
                 {txt_RateUsMail, "rate_us_mail"}};
    for (const auto& t : texts) {
        if (!t.text) continue;
        t.text->setText(LanguageManager::text(t.slug));
        FontHelper::AdjustFontStyle(*t.text);
    }
}

void GameBookController::AnimateGamebook() {
    if (episodePanelCanvas)
        startRoutine(dice::AnimationHelper::FadeIn(kFadeFrames, *episodePanelCanvas));
}

std::string GameBookController::getCurrentSectionId() const {
    const story::Session* play = session();
    return play ? play->currentId() : std::string();
}

void GameBookController::setHeader(const std::string& title) {
    if (!header) return;
    header->setText(title);
    FontHelper::AdjustRichTextFontStyle(*header);
}

// Shows one section. The session is entered first because everything after it reads the view or
// the session's current section. The three builders follow, then the text and the scroll position,
// and the spacer panel goes last because links have just been added.
void GameBookController::InitEpisode(const std::string& episodeNumber) {
    story::Session* play = session();
    if (!play) {
        engine::Log::error("the reading screen has no gamebook holder; section '" + episodeNumber +
                           "' cannot be shown");
        return;
    }
    engine::Log::info("section " + episodeNumber);
    // An unknown section still yields a view, so it is logged and the screen is rebuilt from that
    // view all the same.
    const story::SectionView view =
        play->enter(episodeNumber, isHelp() ? story::SectionMode::Help : story::SectionMode::Story);
    currentEpisode = play->current();
    if (!view.found) engine::Log::warning("the story has no section '" + episodeNumber + "'");
    setHeader(view.header);

    // Set before the dice panel is built, which uses this text to find its own place.
    textUIComp = sectionText;
    if (textUIComp) FontHelper::AdjustRichTextFontSize(*textUIComp);

    InitEpisodeImage(episodeNumber);
    InitEpisodeDice(view);
    InitEpisodeLinks(view);

    if (textUIComp) textUIComp->setText(view.text);
    if (!isHelp())
        if (auto* helper = scrollBarHelper()) helper->RefreshScrollBarPosition();
    // The prompt is tied to section "100" and appears once: the flag is stored as soon as it is
    // shown, so coming back to the section does not open it again.
    if (episodeNumber == "100" && ratePrompt && !ratePrompt->IsVisible() &&
        !PersistentStorage::isRatePromptShown()) {
        ratePrompt->Show();
        PersistentStorage::setRatePromptShown(true);
    }
    InitEmptyBufferPanel();
}

void GameBookController::InitEpisodeImage(const std::string& id) {
    if (!imageHelper) return;
    const auto language = PersistentStorage::GetLanguage();
    // Pictures are listed per language. With no language stored, or none listed for it, an empty
    // set replaces the old one so that pictures of a former language cannot linger.
    const auto* images = language ? content::Info::SECTION_IMAGES().find(*language) : nullptr;
    imageHelper->setChapterImages(images ? *images : content::SectionImages{});
    // The panel is hidden first and shown again only if the new section has a picture. The number
    // has to be set in between, because ShowPanelImage looks the picture up by it.
    imageHelper->ShowPanelImage(false);
    imageHelper->setEpisodeNumber(id);
    if (imageHelper->chapterContainsImage()) imageHelper->ShowPanelImage(true);
}

// Decides whether the panel on the screen stays, goes or is replaced. After a roll the section is
// entered again, and keeping the same panel is what leaves its result and splat visible; a move to
// another section always removes it.
void GameBookController::InitEpisodeDice(const story::SectionView& view) {
    const std::string id = getCurrentSectionId();
    engine::Engine& engine = engine::Engine::get();

    engine::GameObject* kept = engine.find("DicePrefab");
    // A rolled section keeps its own panel after the roll; any other panel goes.
    auto* keptController = kept ? kept->getComponent<dice::DiceController>() : nullptr;
    if (kept && !(view.rolled && keptController && keptController->sectionId == id)) {
        // The new name comes before the removal so that a search for "DicePrefab" no longer finds
        // the outgoing panel.
        kept->setName("DestroyedDicePrefab");
        engine.destroy(*kept);
        kept = nullptr;
    }
    // Nothing to build when the section has no check or its rolled panel was kept.
    if (!view.diceCheck || kept || !diceTemplate || !content) return;
    engine::GameObject& panel = engine.instantiate(*diceTemplate, *content);
    panel.setActive(true);
    // The number of dice is set right after the copy is made, so the template's own value is not
    // used.
    if (auto* roller = panel.getComponent<dice::DiceRollHelper>())
        roller->numberOfDice = view.diceCheck->dice;
    panel.setName("DicePrefab");
    // Puts the panel directly below the section text: with the text at position 2 the panel goes
    // to 3, ahead of the links.
    if (textUIComp) panel.setSiblingIndex(textUIComp->gameObject().siblingIndex() + 1);
    if (auto* controller = panel.getComponent<dice::DiceController>()) {
        controller->InitDiceRollType(view.diceCheck->method, view.diceCheck->parameters);
        // Replaces the active episode that InitDiceRollType recorded with the session's own id,
        // the value the test above compares on the next visit.
        controller->sectionId = id;
        controller->gamebookController = this;
    }
}

// Copies the link template into the content and fits it to its caption. The template must be set;
// InitEpisodeLinks checks that before either of the two callers gets here.
engine::GameObject& GameBookController::makeLinkButton(const std::string& caption) {
    engine::GameObject& copy =
        engine::Engine::get().instantiate(*episodeLinkTemplate, content ? *content : gameObject());
    copy.setActive(true);
    if (auto* label = copy.getComponentInChildren<engine::Text>(true)) {
        label->setText(caption);
        FontHelper::AdjustFontSize(*label);
        // A caption that wraps makes the button taller; a finger needs at least 120 units.
        if (auto* element = copy.getComponent<engine::LayoutElement>()) {
            // Measured only after caption and font size are set, since both change the wrapping. A
            // text 90 high asks for 90 + 56 = 146 units, and the minimum applies to anything
            // smaller.
            const float textHeight = label->measure(kLinkTextWidth).height;
            element->preferredHeight = std::max(kLinkMinHeight, textHeight + 56);
        }
    }
    return copy;
}

void GameBookController::InitEpisodeLinks(const story::SectionView& view) {
    engine::Engine& engine = engine::Engine::get();
    // Old links go before the template is checked, so a screen without a template still loses the
    // former section's buttons.
    for (engine::GameObject* old : engine.findAllWithTag(kLinkTag))
        engine.destroy(*old);
    if (!episodeLinkTemplate) return;

    // When the game is over the section's own links are not offered; a single button takes their
    // place.
    if (view.gameOverTarget) {
        GameOver(view);
        return;
    }
    for (const story::LinkView& link : view.links) {
        engine::GameObject& copy = makeLinkButton(link.caption);
        // The click handler keeps its own copies because the view lives only as long as the
        // InitEpisode call that built this button.
        const std::string target = link.target;
        const std::string linkId = link.id;
        if (auto* button = copy.getComponent<engine::Button>()) {
            button->onClick.addListener([this, target, linkId] { LoadEpisode(target, linkId); });
            // A link that is not enabled is spoken with the digit 0 and below gets no shortcut, so
            // its number is not offered by ear or key.
            copy.addComponent<engine::SpokenLabel>().text =
                spokenLink(link.enabled ? link.digit : 0, link.caption);
            if (!link.enabled) {
                const auto images = copy.getComponentsInChildren<engine::Image>(true);
                // The size is checked because only a template with a second image has a picture to
                // swap here.
                if (images.size() >= 2) images[1]->setSprite(kDisabledLinkSprite);
                button->setInteractable(false);
                if (auto* group = copy.getComponent<engine::OpacityGroup>())
                    group->setAlpha(kDisabledOpacity);
            } else if (link.digit > 0) {
                button->shortcut = std::to_string(link.digit);
            }
        }
    }
}

// Offers the one way on after a death, with a caption that depends on its cause. The view must
// have a gameOverTarget, which is dereferenced without a further test.
void GameBookController::GameOver(const story::SectionView& view) {
    const std::string text =
        LanguageManager::text(view.diedByPsych ? "death_by_psych" : "death_by_hp");
    const std::string target = *view.gameOverTarget;
    engine::GameObject& copy = makeLinkButton(text);
    if (auto* button = copy.getComponent<engine::Button>()) {
        button->shortcut = "1";
        copy.addComponent<engine::SpokenLabel>().text = spokenLink(1, text);
        // No link of the section was chosen here, so the session is given no link id.
        button->onClick.addListener([this, target] { LoadEpisode(target, std::nullopt); });
    }
}

void GameBookController::InitEmptyBufferPanel() {
    // The links are added to the same content, so this panel has to be moved behind them after
    // each rebuild.
    if (emptyBufferPanel) emptyBufferPanel->setAsLastSibling();
}

// Follows a link or a game over button. Two target names stand for other screens and return early,
// before the session is told of a link; any other target is taken as a section of the story.
void GameBookController::LoadEpisode(const std::string& newEpNumber,
                                     const std::optional<std::string>& linkid) {
    // Ignored while the engine has nothing selected; this also holds for LoadPreviousEpisode,
    // which comes through here.
    if (!engine::Engine::get().selected()) return;
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayButtonClickSound();
    // The section being left falls silent.
    shell::ReadAloud::stop();
    if (newEpNumber == "Character Creation") {
        PersistentStorage::setScrollBarPosition(1.0f);
        shell::GameManager::LoadCharacterCreation();
        return;
    }
    if (newEpNumber == "Main Menu") {
        shell::GameManager::LoadMenu();
        return;
    }
    // The link is reported while the session is still at the section being left; InitEpisode then
    // enters the new one.
    if (story::Session* play = session()) play->take(linkid);
    if (!isHelp())
        if (auto* helper = scrollBarHelper()) {
            // The position is reset to 1 before the new section is built, as InitEpisode refreshes
            // the scroll bar again from the helper.
            helper->scrollBarPosition = 1;
            helper->RefreshScrollBarPosition();
        }
    AnimateGamebook();
    InitEpisode(newEpNumber);
    // Announced only after InitEpisode, when the new section's text and links are in place.
    shell::ReadAloud::announce();
}

void GameBookController::LoadPreviousEpisode() {
    // Without a stored previous section nothing happens.
    if (const auto previous = PersistentStorage::getLastActiveEpisode())
        LoadEpisode(*previous, std::nullopt);
}

void GameBookController::OnTapScreen() {
    forwardSurfaceTap();
}

// Points a copied screen at its own parts instead of those it was copied from. A part added to the
// struct needs a line here, or the copy goes on using the original's.
void BookParts::remap(const engine::CloneMap& map) {
    for (engine::GameObject** o :
         {&scrollView, &episodeLinkTemplate, &diceTemplate, &emptyBufferPanel, &backBtn, &content})
        *o = map.map(*o);
    imageHelper = map.mapComponent(imageHelper);
    ratePrompt = map.mapComponent(ratePrompt);
    for (engine::Text** t : {&txt_RateUsTitle, &txt_RateUsBtn, &txt_RateUsMail})
        *t = map.mapComponent(*t);
    header = map.mapComponent(header);
    sectionText = map.mapComponent(sectionText);
}

void GameBookController::remapReferences(const engine::CloneMap& map) {
    remap(map);
    // These two are found at run time rather than set with the layout, so they are mapped here,
    // apart from the parts.
    textUIComp = map.mapComponent(textUIComp);
    episodePanelCanvas = map.mapComponent(episodePanelCanvas);
}

}  // namespace gloam::reading
