// The rate-this-app prompt: a small panel of our own with a title, a rate button, a line to
// write to the makers and a close control. Screens label it, show it, hide it and ask whether
// it is visible.
#pragma once

#include "engine/widgets.hpp"

namespace gloam::reading {

class RatePrompt : public engine::CloneableComponent<RatePrompt> {
  public:
    static constexpr const char* kObjectName = "RatePrompt";

    // Set with the layout.
    engine::Text* title = nullptr;
    engine::Text* rateButton = nullptr;
    engine::Text* mail = nullptr;

    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
    bool IsVisible() const { return gameObject().activeSelf(); }

    // The rate button: the game's page in the store of this platform.
    void Rate();
    // The mail line: the makers' contact page.
    void WriteToUs();

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "RatePrompt"; }
};

// A hidden prompt under the parent, its texts unlabelled.
RatePrompt& addRatePrompt(engine::GameObject& parent);

}  // namespace gloam::reading
