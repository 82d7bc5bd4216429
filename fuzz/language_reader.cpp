// The language file reader on arbitrary bytes: never a crash, and every named slug of a file
// that reads is found by its name, the first of a name winning.
#include <cstdint>
#include <set>

#include "fuzz_support.hpp"
#include "text/language.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    auto result = localisation::readLanguage(std::string(fuzz::asText(data, size)));
    if (!result.language) {
        fuzz::check(!result.error.empty(), "a refused language file gives a reason");
        return 0;
    }
    const auto& language = *result.language;
    std::set<std::string> seen;
    for (const auto& slug : language.slugs) {
        if (!slug.name || !seen.insert(*slug.name).second) continue;
        const auto* first = language.findSlug(*slug.name);
        fuzz::check(first == &slug, "the first slug of a name is the one found");
        fuzz::check(language.getSlugByName(*slug.name) == slug.value.value_or(""),
                    "a slug's text is its value, or empty without one");
    }
    return 0;
}
