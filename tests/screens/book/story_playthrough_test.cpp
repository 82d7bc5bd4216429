/*
 * Walks the story from section 1 to section 100 to show that a living hero can reach the ending. A
 * search backwards over the links first gives the sections their distance from the ending. At each
 * stop the test then rolls the dice if asked, picks the open link with the smallest distance and
 * taps it. It works on the shipped assets, which SetUp puts in place after the base fixture has
 * done its own set-up.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "reading_fixture.hpp"
#include "story/character_sheet.hpp"
#include "story/info.hpp"
#include "ui/gamebook_repository_object.hpp"

namespace gloam::reading {
namespace {

// Plays the shipped English story through the reading screen, as a finger would: roll every
// dice check, then take the open link that is nearest to the ending.
class StoryPlaythroughTest : public test::ReadingTest {
  protected:
    void SetUp() override {
        test::ReadingTest::SetUp();
        engine::Resources::setRoot(test::sourceAssetsFolder());
        // Sprites cached under the earlier root could otherwise be served for the same paths.
        engine::Sprite::clearCache();
    }

    // Links to the ending, counted backwards over the story's links.
    std::map<std::string, int> distancesToEnding() {
        const auto* book = content::GamebookRepositoryObject::Instance()->repository->gamebook();
        std::map<std::string, std::vector<std::string>> into;
        for (const auto& e : book->Episodes)
            for (const auto& l : e->links)
                into[l.goTo.value_or("")].push_back(*e->number);
        // A section that links straight to 100 gets 1, one that links to that section 2, and so
        // on. The search goes breadth first, so the first distance found is the shortest and is
        // never replaced. Sections with no way to the ending get no entry.
        std::map<std::string, int> distance{{"100", 0}};
        std::deque<std::string> queue{"100"};
        while (!queue.empty()) {
            const std::string at = queue.front();
            queue.pop_front();
            for (const auto& from : into[at])
                if (!distance.contains(from)) {
                    distance[from] = distance[at] + 1;
                    queue.push_back(from);
                }
        }
        return distance;
    }

    void rollIfAsked() {
        engine::GameObject* panel = engine.find("DicePrefab");
        if (!panel) return;
        auto* toggle = panel->getComponentInChildren<engine::Toggle>(true);
        // A toggle that is locked has had its roll, so the section is left as it is.
        if (!toggle || !toggle->interactable) return;
        tapObject(toggle->gameObject());
        frames(12);
        tapObject(toggle->gameObject());
        frames(2);
    }
};

TEST_F(StoryPlaythroughTest, FromSectionOneToTheEnding) {
    engine::Random::seed(20261223);
    createCharacter(4, 4, 4, 20, 20);
    openAt("1");
    const auto distance = distancesToEnding();
    std::vector<std::string> route{section()};
    // Distances ignore that links may be greyed, so the walk can be sent round in circles; the
    // limit ends it.
    for (int step = 0; step < 200 && section() != "100"; ++step) {
        rollIfAsked();
        int best = -1;
        int bestDistance = 1 << 20;
        const auto all = links();
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (!all[k]->getComponent<engine::Button>()->interactable) continue;
            // Buttons and story links share one order, greyed ones included, so k serves for both.
            const auto& link = controller()->currentEpisode->links[k];
            const std::string target = link.goTo.value_or("");
            const auto it = distance.find(target);
            if (it == distance.end() || content::Info::isDeathSection(target)) continue;
            if (it->second < bestDistance) {
                bestDistance = it->second;
                best = static_cast<int>(k);
            }
        }
        ASSERT_GE(best, 0) << "no way on from section " << section();
        // tapLink counts from 1 and includes greyed links, unlike the numbers of the digit keys.
        tapLink(static_cast<std::size_t>(best) + 1);
        route.push_back(section());
    }
    std::string shown;
    for (const auto& s : route)
        shown += s + " ";
    EXPECT_EQ(section(), "100") << shown;
    EXPECT_FALSE(run().isHeroDead()) << shown;
    EXPECT_TRUE(character::PersistentStorage::IsEpisodeVisited("100"));
    EXPECT_TRUE(engine.find("RatePrompt")) << "the rate prompt shows at the ending";
}

}  // namespace
}  // namespace gloam::reading
