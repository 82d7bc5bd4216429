#include "screens/book/game_book_controller.hpp"

#include <cctype>
#include <charconv>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "screens/book/dice_controller.hpp"
#include "screens/book/image_helper.hpp"
#include "screens/book/spoken_texts.hpp"
#include "story/character_sheet.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "story/placeholders.hpp"
#include "story/text_helper.hpp"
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

using character::CharacterSheet;
using character::PersistentStorage;
using character::PersistentStorageWrapper;
using localisation::FontHelper;
using localisation::LanguageManager;

constexpr const char* kLinkTag = "Episode_Link";

// A 32-bit signed whole number, with an optional sign and white space around it.
bool isWholeNumber(const std::string& id) {
    std::size_t begin = 0;
    std::size_t end = id.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(id[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(id[end - 1])))
        --end;
    // One optional sign: from_chars takes a '-' itself, so a '+' must be followed by a digit.
    if (begin < end && id[begin] == '+') {
        ++begin;
        if (begin == end || id[begin] < '0' || id[begin] > '9') return false;
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(id.data() + begin, id.data() + end, value);
    return begin < end && ec == std::errc() && ptr == id.data() + end;
}

}  // namespace

std::string sectionHeader(const std::string& id, const std::string& appName) {
    return (isWholeNumber(id) ? appName : id) + ".";
}

bool GameBookController::isHelp() const {
    return engine::currentSceneName() == shell::screens::kHelp;
}

content::GamebookRepository* GameBookController::repository() const {
    auto* holder = content::GamebookRepositoryObject::Instance();
    return holder ? holder->repository.get() : nullptr;
}

ScrollBarHelper* GameBookController::scrollBarHelper() const {
    return scrollView ? scrollView->getComponent<ScrollBarHelper>() : nullptr;
}

void GameBookController::awake() {
    if (engine::GameObject* content = engine::Engine::get().find("Content"))
        episodePanelCanvas = content->getComponent<engine::OpacityGroup>();
    engine::Platform::setKeepScreenAwake(true);
}

void GameBookController::start() {
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });
    AnimateGamebook();
    shell::ReadAloud::announce();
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
    return currentEpisode && currentEpisode->number ? *currentEpisode->number : std::string();
}

void GameBookController::setHeader(const std::string& id) {
    if (engine::GameObject* header = engine::Engine::get().findWithTag("Episode_Number")) {
        if (auto* rich = header->getComponent<engine::RichText>()) {
            rich->setText(sectionHeader(id, LanguageManager::text("app_name")));
            FontHelper::AdjustRichTextFontStyle(*rich);
        }
    }
    engine::Log::info("section " + id);
}

void GameBookController::InitEpisode(const std::string& episodeNumber) {
    content::GamebookRepository* repo = repository();
    if (!repo) {
        engine::Log::error("the reading screen has no gamebook holder; section '" + episodeNumber +
                           "' cannot be shown");
        return;
    }
    currentEpisode = repo->FindEpisode(episodeNumber);
    if (!currentEpisode->number)
        engine::Log::warning("the story has no section '" + episodeNumber + "'");
    if (!isHelp()) PersistentStorage::setActiveEpisode(episodeNumber);
    setHeader(episodeNumber);

    if (engine::GameObject* textObject = engine::Engine::get().findWithTag("Episode_Text"))
        textUIComp = textObject->getComponent<engine::RichText>();
    if (textUIComp) FontHelper::AdjustRichTextFontSize(*textUIComp);

    InitEpisodeEvents(episodeNumber);
    InitEpisodeImage(episodeNumber);
    InitEpisodeDice();
    InitEpisodeLinks(episodeNumber);

    if (textUIComp) {
        // A section without text shows none.
        const std::string text = currentEpisode->text.value_or("");
        textUIComp->setText(
            ConvertSpecialTags(TextHelper::ParseBBCode(text), getCurrentSectionId()));
    }
    if (!isHelp())
        if (auto* helper = scrollBarHelper()) helper->RefreshScrollBarPosition();
    if (episodeNumber == "100" && ratePrompt && !ratePrompt->IsVisible()) ratePrompt->Show();
    InitEmptyBufferPanel();
}

void GameBookController::InitEpisodeEvents(const std::string& id) {
    if (PersistentStorage::IsEpisodeVisited(id)) return;
    PersistentStorage::setEpisodeVisited(id);
    PersistentStorageWrapper::SetGalleryImageSeen(id);
    ManageEvents(*currentEpisode, std::nullopt);
}

void GameBookController::ManageEvents(const content::Episode& episode,
                                      const std::optional<std::string>& episodeLinkID) {
    content::GamebookRepository* repo = repository();
    if (!repo) return;
    repo->ExecuteEvents(repo->GetEvents(episode, episodeLinkID), getCurrentSectionId());
}

void GameBookController::InitEpisodeImage(const std::string& id) {
    if (!imageHelper) return;
    const auto language = PersistentStorage::GetLanguage();
    const auto* images = language ? content::Info::SECTION_IMAGES().find(*language) : nullptr;
    imageHelper->setChapterImages(images ? *images : content::SectionImages{});
    imageHelper->ShowPanelImage(false);
    imageHelper->setEpisodeNumber(id);
    if (imageHelper->chapterContainsImage()) imageHelper->ShowPanelImage(true);
}

void GameBookController::InitEpisodeDice() {
    content::GamebookRepository* repo = repository();
    if (!repo || !currentEpisode) return;
    const auto events = repo->GetEvents(*currentEpisode, std::nullopt);
    const std::string id = getCurrentSectionId();
    engine::Engine& engine = engine::Engine::get();

    engine::GameObject* kept = engine.find("DicePrefab");
    const bool rolled = character::queryOr(false, "the remembered roll of section '" + id + "'",
                                           [&] { return CharacterSheet::IsRolled(id); });
    // A rolled section keeps its own panel after the roll; any other panel goes.
    auto* keptController = kept ? kept->getComponent<dice::DiceController>() : nullptr;
    if (kept && !(rolled && keptController && keptController->sectionId == id)) {
        kept->setName("DestroyedDicePrefab");
        engine.destroy(*kept);
        kept = nullptr;
    }
    const content::GamebookEvent* check = nullptr;
    for (const auto& event : events)
        if (event.method == "RollAbility" || event.method == "SaveThrow") {
            check = &event;
            break;
        }
    if (!check || kept || !diceTemplate) return;
    engine::GameObject* content = engine.find("Content");
    if (!content) return;
    engine::GameObject& panel = engine.instantiate(*diceTemplate, *content);
    panel.setActive(true);
    if (auto* roller = panel.getComponent<dice::DiceRollHelper>())
        roller->numberOfDice = check->method == "SaveThrow" ? 1 : 2;
    panel.setName("DicePrefab");
    if (textUIComp) panel.setSiblingIndex(textUIComp->gameObject().siblingIndex() + 1);
    if (auto* controller = panel.getComponent<dice::DiceController>()) {
        controller->InitDiceRollType(check->method, check->methodParameters.parameters);
        controller->sectionId = id;
    }
}

engine::GameObject& GameBookController::makeLinkButton(const std::string& caption) {
    engine::Engine& engine = engine::Engine::get();
    engine::GameObject* content = engine.find("Content");
    engine::GameObject& copy =
        engine.instantiate(*episodeLinkTemplate, content ? *content : gameObject());
    copy.setActive(true);
    if (auto* label = copy.getComponentInChildren<engine::Text>(true)) {
        label->setText(caption);
        FontHelper::AdjustFontSize(*label);
        // A caption that wraps makes the button taller; a finger needs at least 120 units.
        if (auto* element = copy.getComponent<engine::LayoutElement>()) {
            const float textHeight = label->measure(kLinkTextWidth).height;
            element->preferredHeight = std::max(kLinkMinHeight, textHeight + 56);
        }
    }
    return copy;
}

void GameBookController::InitEpisodeLinks(const std::string& id) {
    engine::Engine& engine = engine::Engine::get();
    for (engine::GameObject* old : engine.findAllWithTag(kLinkTag))
        engine.destroy(*old);
    if (!episodeLinkTemplate) return;

    if (CharacterSheet::isHeroDead() && !isHelp() && !content::Info::isDeathSection(id)) {
        GameOver();
        return;
    }
    content::GamebookRepository* repo = repository();
    int enabled = 0;  // the number keys 1 to 9 take the enabled links in order
    for (std::size_t p = 0; p < currentEpisode->links.size(); ++p) {
        content::EpisodeLink& link = currentEpisode->links[p];
        link.id = std::to_string(p + 1);
        engine::GameObject& copy = makeLinkButton(link.text.value_or(""));
        const std::string target = link.goTo.value_or("");
        const std::string linkId = *link.id;
        if (auto* button = copy.getComponent<engine::Button>()) {
            button->onClick.removeAllListeners();
            button->onClick.addListener([this, target, linkId] { LoadEpisode(target, linkId); });
            const bool met = repo && repo->isRequirementMet(link, id);
            copy.addComponent<engine::SpokenLabel>().text =
                spokenLink(met ? enabled + 1 : 0, link.text.value_or(""));
            if (!met) {
                const auto images = copy.getComponentsInChildren<engine::Image>(true);
                if (images.size() >= 2) images[1]->setSprite(kDisabledLinkSprite);
                button->setInteractable(false);
                if (auto* group = copy.getComponent<engine::OpacityGroup>())
                    group->setAlpha(kDisabledOpacity);
            } else if (++enabled <= 9) {
                button->shortcut = std::to_string(enabled);
            }
        }
    }
}

void GameBookController::GameOver() {
    const bool byPsych =
        PersistentStorageWrapper::getHP() > 0 && PersistentStorageWrapper::getPsych() <= 0;
    const std::string text = LanguageManager::text(byPsych ? "death_by_psych" : "death_by_hp");
    const std::string target = byPsych ? "20" : "10";
    engine::GameObject& copy = makeLinkButton(text);
    if (auto* button = copy.getComponent<engine::Button>()) {
        button->onClick.removeAllListeners();
        button->shortcut = "1";
        copy.addComponent<engine::SpokenLabel>().text = spokenLink(1, text);
        button->onClick.addListener([this, target] { LoadEpisode(target, std::nullopt); });
    }
}

void GameBookController::InitEmptyBufferPanel() {
    if (emptyBufferPanel) emptyBufferPanel->setAsLastSibling();
}

void GameBookController::LoadEpisode(const std::string& newEpNumber,
                                     const std::optional<std::string>& linkid) {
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
    if (currentEpisode) ManageEvents(*currentEpisode, linkid);
    if (!isHelp())
        if (auto* helper = scrollBarHelper()) {
            helper->scrollBarPosition = 1;
            helper->RefreshScrollBarPosition();
        }
    AnimateGamebook();
    InitEpisode(newEpNumber);
    shell::ReadAloud::announce();
}

void GameBookController::LoadPreviousEpisode() {
    if (const auto previous = PersistentStorage::getLastActiveEpisode())
        LoadEpisode(*previous, std::nullopt);
}

void GameBookController::OnTapScreen() {
    forwardSurfaceTap();
}

void GameBookController::remapReferences(const engine::CloneMap& map) {
    for (engine::GameObject** o :
         {&scrollView, &episodeLinkTemplate, &diceTemplate, &emptyBufferPanel, &backBtn})
        *o = map.map(*o);
    imageHelper = map.mapComponent(imageHelper);
    ratePrompt = map.mapComponent(ratePrompt);
    for (engine::Text** t : {&txt_RateUsTitle, &txt_RateUsBtn, &txt_RateUsMail})
        *t = map.mapComponent(*t);
}

}  // namespace gloam::reading
