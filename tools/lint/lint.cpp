/*
 * Runs the checks language by language and gathers their findings in one Report. Each language's
 * story and language file are loaded first, then checked for content and font coverage, and the
 * story is played through by the chosen readers if asked. The first story that loads becomes the
 * reference for those after it, so the order of options.languages matters. Exploration figures go
 * to the summary stream, not the Report.
 */
#include "lint/lint.hpp"

#include <fstream>
#include <ostream>

#include "lint/checks.hpp"
#include "lint/explore.hpp"
#include "lint/rules_used.hpp"
#include "lint/font_coverage.hpp"
#include "lint/screen_resources.hpp"
#include "lint/story_map.hpp"
#include "story/info.hpp"

namespace gloam::lint {

Report lintAssets(const Options& options, std::ostream& summary) {
    Report report;
    std::optional<StoryDocument> reference;
    // Declared outside the loop so that faces common to several languages are read, and their
    // faults reported, once.
    FaceShelf faces(options.fonts.empty() ? options.assets : options.fonts);
    for (const std::string& language : options.languages) {
        if (!content::Info::XML_FILE_NAME().contains(language)) {
            report.error(language, 0, "not one of the game's languages");
            continue;
        }
        auto story = loadStory(options.assets, language, report);
        auto strings = loadLanguageFile(options.assets, language, report);
        // Stays empty when the language file did not load or has no "help" slug.
        std::optional<std::string> helpRoot;
        if (strings) {
            const std::string help = strings->slugs->getSlugByName("help");
            if (!help.empty()) helpRoot = help;
            // The language file is checked even without a story, hence the pointer that may be
            // null.
            checkLanguageFile(*strings, story ? &*story : nullptr, report);
            checkFontCoverage(strings->file, strings->source, facesOf(language), faces, report);
        }
        if (!story) continue;
        checkFontCoverage(story->file, story->source, facesOf(language), faces, report);
        checkStory(*story, helpRoot, report);
        if (reference) checkSameStructure(*reference, *story, report);
        // True only for the first story that loaded, so rules nobody uses are noted once and not
        // per language.
        if (!reference) noteUnusedRules(*story, report);
        if (options.explore > 0 && !options.readers.empty()) {
            // What any of the readers reaches or is stranded in counts once.
            ExploreResult all;
            for (const ReaderKind reader : options.readers) {
                // Each reader starts from the same seed, so its run does not depend on which
                // readers came before it.
                const auto result = explore(*story, options.explore, options.seed, reader);
                summary << story->file << " (" << readerName(reader) << "): " << result.playthroughs
                        << " playthroughs; endings:";
                for (const auto& [ending, times] : result.endings)
                    summary << ' ' << ending << '=' << times;
                summary << "; " << result.routesToEnding.size() << " distinct paths to 100 from "
                        << result.lastStepsToEnding.size() << " different last sections; "
                        << result.reached.size() << " sections reached\n";
                result.figures.print(summary, readerName(reader));
                all.playthroughs += result.playthroughs;
                all.reached.insert(result.reached.begin(), result.reached.end());
                for (const auto& [id, times] : result.stranded)
                    all.stranded[id] += times;
                all.tooLong += result.tooLong;
            }
            reportExploration(*story, all, report);
        }
        if (options.map && !reference) {
            std::ofstream out(*options.map);
            writeStoryMap(*story, out);
            // A file that could not be opened leaves the stream failed, so this one test after
            // writing covers that too.
            if (!out) report.error(options.map->string(), 0, "cannot write the story map");
        }
        // Must stay the last step of the loop body: the move empties the story the checks above
        // read.
        if (!reference) reference = std::move(story);
    }
    if (options.screenResources) {
        // Leaves out the unknown names, which the loop above has already reported.
        std::vector<std::string> languages;
        for (const std::string& language : options.languages)
            if (content::Info::XML_FILE_NAME().contains(language)) languages.push_back(language);
        checkScreenResources(options.assets, languages, report);
    }
    return report;
}

}  // namespace gloam::lint
