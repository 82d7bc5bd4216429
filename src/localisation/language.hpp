// A language file of named texts ("slugs"), and the holder of the current language.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/long_lived.hpp"

namespace gloam::localisation {

struct Slug {
    std::optional<std::string> name;
    std::optional<std::string> value;
};

struct Language {
    std::vector<Slug> slugs;

    // The value of the first slug with exactly that name; "" when none matches or it has no value.
    std::string getSlugByName(const std::string& name) const;
    // The first slug with exactly that name, or null.
    const Slug* findSlug(const std::string& name) const;
};

struct LanguageReadResult {
    std::unique_ptr<Language> language;  // null on failure
    std::string error;
    std::ptrdiff_t errorOffset = -1;  // where in the text, when the reason has a place
};

// Maps a language file's text (root "language") onto the records; logs nothing.
LanguageReadResult readLanguage(std::string_view xmlText);

// The long-lived holder of the current language. The first holder becomes Instance and lives
// across screen changes; a later copy removes its own object at once.
class LanguageManager : public engine::LongLivedHolder<LanguageManager> {
  public:
    LanguageManager() = default;
    LanguageManager(const LanguageManager& other) : LongLivedHolder(other) {}
    ~LanguageManager() override;

    // Registers this holder when none is; false when another one already holds the place.
    // (Awaking in a screen does the same.)
    bool claim() { return claimInstance(this); }
    // When the registered holder starts: loads the stored language, if any.
    void start() override;
    std::string_view typeName() const override { return "LanguageManager"; }

    // Reads a packaged language file; null and a log line on any failure.
    static std::unique_ptr<Language> LoadLanguageFromXML(const std::string& filename);

    // Loads the language file of that language name and makes it current (also when loading
    // fails: then none is current). A missing or unknown name logs and changes nothing.
    void setLanguage(const std::optional<std::string>& userLanguage);

    const Language* language() const { return language_.get(); }

    // A text of the current language from the registered holder; "" when there is none.
    static std::string text(const std::string& slugName);

    // A label with its colon as the current language sets it ("label_colon": French puts a
    // non-breaking space before it); a plain colon when the language gives none.
    static std::string withColon(const std::string& label);

  private:
    std::unique_ptr<Language> language_;
};

}  // namespace gloam::localisation
