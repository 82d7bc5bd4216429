/*
 * Builds the rating panel and answers its three controls. The rate button opens a page chosen by
 * platform and closes the panel, the mail line opens the contact page and leaves the panel open,
 * and the cross only closes it. The builder hands the component pointers to its three texts, so a
 * screen can label them before showing the panel.
 */
#include "ui/rate_prompt.hpp"

#include "engine/platform.hpp"
#include "gloamreach/build_settings.hpp"
#include "text/resource_table.hpp"
#include "ui/sound_manager.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::reading {
namespace {

void click() {
    if (auto* sound = shell::SoundManager::Instance()) sound->PlayButtonClickSound();
}

}  // namespace

void RatePrompt::Rate() {
    click();
    // Platforms without a store entry here get the English page of the makers' site instead.
    switch (engine::Platform::identity()) {
        case engine::PlatformId::Android:
            engine::Platform::openUrl(build::kUrlGoogleStore);
            break;
        case engine::PlatformId::IOS:
            engine::Platform::openUrl(build::kUrlAppStore);
            break;
        case engine::PlatformId::Other:
            engine::Platform::openUrl(std::string(build::kUrlMakerSite) + "/en");
            break;
    }
    Hide();
}

void RatePrompt::WriteToUs() {
    click();
    engine::Platform::openUrl(std::string(build::kUrlMakerSite) + "/contact");
}

void RatePrompt::remapReferences(const engine::CloneMap& map) {
    // Goes over the addresses of the members, so each pointer is rewritten in place.
    for (engine::Text** t : {&title, &rateButton, &mail})
        *t = map.mapComponent(*t);
}

RatePrompt& addRatePrompt(engine::GameObject& parent) {
    auto& panel = parent.addChild(RatePrompt::kObjectName);
    panel.rect().place({0.5f, 0.5f}, {920, 620});
    auto& frame = panel.addComponent<engine::Image>();
    frame.setSprite(text::res::kDialogFrame);
    auto& prompt = panel.addComponent<RatePrompt>();

    auto& title = panel.addChild("RateTitle");
    title.rect().place({0.5f, 1}, {780, 160}, {0, -120});
    prompt.title = &addText(title, "", theme::kDisplay, 46, theme::kBone);
    prompt.title->style.align = engine::TextAlign::Centre;

    auto& rate = addTextButton(panel, "RateButton", "", {0.5f, 0.5f}, {560, 130}, {0, -20});
    prompt.rateButton = rate.gameObject().getComponentInChildren<engine::Text>(true);
    // Capturing by reference outlasts this function because the prompt is a component of the
    // panel, not a local object.
    rate.onClick.addListener([&prompt] { prompt.Rate(); });

    auto& mail = panel.addChild("RateMail");
    mail.rect().place({0.5f, 0}, {700, 80}, {0, 110});
    prompt.mail = &addText(mail, "", theme::kSerifItalic, theme::kSmallSize, theme::kLink);
    prompt.mail->style.align = engine::TextAlign::Centre;
    // The line has no image behind it, so the text itself has to catch the press for the button
    // added below.
    prompt.mail->raycastTarget = true;
    auto& mailButton = mail.addComponent<engine::Button>();
    mailButton.transition = engine::Selectable::Transition::None;
    mailButton.onClick.addListener([&prompt] { prompt.WriteToUs(); });

    auto& close = addTextButton(panel, "RateClose", "\u00d7", {1, 1}, {96, 96}, {-70, -70});
    close.onClick.addListener([&prompt] {
        click();
        prompt.Hide();
    });
    // Hidden only once everything is built; Show makes it visible.
    panel.setActive(false);
    return prompt;
}

}  // namespace gloam::reading
