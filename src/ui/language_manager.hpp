// The holder of the current language: the interface's texts of every screen come from it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/long_lived.hpp"
#include "text/language.hpp"
#include "ui/texts.hpp"

namespace gloam::localisation {

// The long-lived holder of the current language. The first holder becomes Instance and lives
// across screen changes; a later copy removes its own object at once.
class LanguageManager : public engine::LongLivedHolder<LanguageManager> {
  public:
    LanguageManager();
    LanguageManager(const LanguageManager& other);
    ~LanguageManager() override;

    // Registers this holder when none is; false when another one already holds the place.
    // (Awaking in a screen does the same.)
    bool claim() { return claimInstance(this); }
    // When the registered holder starts: loads the stored language, if any.
    void start() override;
    std::string_view typeName() const override { return "LanguageManager"; }

    // Reads a packaged language file; null and a log line on any failure.
    static std::unique_ptr<Language> LoadLanguageFromXML(const std::string& filename) {
        return loadLanguageFile(filename);
    }

    // Loads the language file of that language name and makes it current (also when loading
    // fails: then none is current). A missing or unknown name logs and changes nothing.
    void setLanguage(const std::optional<std::string>& userLanguage);

    const Language* language() const { return current().language.get(); }

    // The run's texts, handed by the app with the screen; without them the holder keeps its own.
    ui::Texts* texts = nullptr;

    // A text of the current language from the registered holder; "" when there is none.
    static std::string text(const std::string& slugName);

    // A label with its colon as the current language sets it ("label_colon": French puts a
    // non-breaking space before it); a plain colon when the language gives none.
    static std::string withColon(const std::string& label);

  private:
    ui::Texts& current() { return texts ? *texts : ownTexts_; }
    const ui::Texts& current() const { return texts ? *texts : ownTexts_; }

    ui::Texts ownTexts_;
};

}  // namespace gloam::localisation
