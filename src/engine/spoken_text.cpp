/*
 * Gathers the words to be read aloud for a screen or for one control. currentSpokenText prefers a
 * provider component and spokenCaption a SpokenLabel; both fall back on textsIn, which collects
 * the texts in an object's hierarchy. Each text passes through plainText, which drops tags and
 * evens out white space.
 */
#include "engine/spoken_text.hpp"

#include <cctype>

#include "engine/engine.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine {

std::string labelled(const Text* label, const Text* value) {
    const std::string l = label ? plainText(label->text) : std::string();
    const std::string v = value ? plainText(value->text) : std::string();
    if (l.empty() || v.empty()) return l.empty() ? v : l;
    return l + " " + v;
}

std::string plainText(std::string_view rich) {
    std::string out;
    // A space owed to the output. It is written only before the next visible character and owed
    // only once there is output, which trims both ends.
    bool space = false;
    for (std::size_t i = 0; i < rich.size(); ++i) {
        const char c = rich[i];
        // A '<' opens a tag only before a letter or '/', and only if a '>' comes before the next
        // '<'. So "<b>Hi</b>" gives "Hi", while "a < b" stays whole.
        if (c == '<' && i + 1 < rich.size() &&
            (std::isalpha(static_cast<unsigned char>(rich[i + 1])) || rich[i + 1] == '/')) {
            const auto close = rich.find('>', i);
            if (close != std::string_view::npos && rich.find('<', i + 1) > close) {
                // A line break parts words; other tags only style them.
                if (rich.substr(i + 1, 2) == "br") space = space || !out.empty();
                i = close;
                continue;
            }
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::vector<std::string> textsIn(const GameObject& object) {
    std::vector<std::string> out;
    for (const TextBase* text : object.getComponentsInChildren<TextBase>()) {
        std::string words = plainText(text->text);
        if (!words.empty()) out.push_back(std::move(words));
    }
    return out;
}

std::vector<std::string> currentSpokenText(Engine& engine) {
    const SpokenTextProvider* cover = nullptr;
    const SpokenTextProvider* first = nullptr;
    for (GameObject* object : engine.allObjects(false)) {
        if (object->isDestroyed()) continue;
        for (const auto& component : object->components())
            if (const auto* provider = dynamic_cast<const SpokenTextProvider*>(component.get())) {
                // The search runs to the end, because a later covering provider replaces an
                // earlier one, while first keeps the earliest that does not cover.
                if (provider->coversScreen())
                    cover = provider;
                else if (!first)
                    first = provider;
            }
    }
    if (cover) return cover->spokenText();
    if (first) return first->spokenText();
    return textsIn(engine.scene().root());
}

std::string spokenCaption(const GameObject& control,
                          const std::function<std::string(const std::string&)>& named) {
    if (const auto* label = control.getComponent<SpokenLabel>()) {
        if (!label->text.empty()) return label->text;
        // With an empty text the slug counts; if that or the lookup function is missing too, the
        // control is read as though it had no label.
        if (!label->slug.empty() && named) return named(label->slug);
    }
    // "Your Strength:", "7" and "Luck" become "Your Strength: 7, Luck".
    auto join = [](const std::vector<std::string>& lines) {
        std::string out;
        // "Your Strength:" and its value read as one phrase.
        for (const auto& line : lines)
            out += (out.empty() ? "" : out.back() == ':' ? " " : ", ") + line;
        return out;
    };
    std::string own = join(textsIn(control));
    if (!own.empty() || !control.parent()) return own;
    return join(textsIn(*control.parent()));
}

}  // namespace gloam::engine
