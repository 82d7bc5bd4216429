// The story document reader on arbitrary bytes: never a crash, and a document that reads holds
// sections that its own lookup finds again.
#include <cstdint>

#include "fuzz_support.hpp"
#include "story/gamebook_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    auto result = content::readGamebook(std::string(fuzz::asText(data, size)));
    if (!result.gamebook) {
        fuzz::check(!result.error.empty(), "a refused document gives a reason");
        return 0;
    }
    fuzz::check(result.error.empty(), "a document that reads carries no reason");
    const auto& book = *result.gamebook;
    for (const auto& episode : book.Episodes) {
        fuzz::check(episode != nullptr, "every section is a record");
        if (!episode->number) continue;
        const auto found = book.getEpisodeById(*episode->number);
        fuzz::check(found && found->number == episode->number,
                    "the lookup finds a section by its own id");
    }
    const auto missing = book.getEpisodeById(std::string(1, '\0') + "no such section");
    fuzz::check(missing && !missing->number && missing->links.empty(),
                "an unknown id gives the empty section");
    return 0;
}
