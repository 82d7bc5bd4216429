// Reading aloud: the key V reads the current screen (or stops a reading), and with the "Read
// aloud" switch on every new section, panel and dialog is read by itself and the control the
// keyboard focus reaches is named. What a screen says comes from the one provider it
// registers (engine/spoken_text.hpp); this holder only decides when, and in which language.
#pragma once

#include <string>
#include <vector>

#include "engine/long_lived.hpp"

namespace gloam::shell {

class ReadAloud : public engine::LongLivedHolder<ReadAloud> {
  public:
    static constexpr const char* kObjectName = "ScreenReader";
    // The key that reads the screen, with the switch on or off.
    static constexpr const char* kKey = "v";

    std::string_view typeName() const override { return "ReadAloud"; }
    void update() override;

    // The stored switch.
    static bool enabled();
    // The reader's language as the voices name it: "en", "fr" or "bg".
    static std::string voiceLanguage();

    // The key: stops what is being said, or reads the whole screen when nothing is.
    static void readOrStop();
    // Stops, then says everything the screen says now.
    static void readScreen();
    // New content is shown (a section, a creation panel, a dialog): with the switch on it is
    // read once the frame's changes are in place.
    static void announce();
    // Lines that add to what is shown (a roll's result): with the switch on they are said
    // after what is being said.
    static void announceLines(const std::vector<std::string>& lines);
    // The keyboard focus reached a control: with the switch on its caption is said at once.
    static void focusMoved(engine::GameObject& control);
    // Leaving a section or a screen: silence.
    static void stop();

  private:
    void awakeHolder() override;
    void destroyHolder() override;
};

}  // namespace gloam::shell
