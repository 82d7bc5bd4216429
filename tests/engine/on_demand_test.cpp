// Files that arrive on demand (the page's site): listed before they are here, asked for when
// first needed, a change of screen held back for the next screen's files, a picture laid out
// with the site's size before it has come, and music that starts once its clip has arrived.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/arriving_audio.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

// A site of listed files that arrive when the test says so.
class FakeSite final : public RemoteFiles {
  public:
    explicit FakeSite(std::filesystem::path root) : root_(std::move(root)) {}
    std::map<std::string, std::pair<int, int>> listed;  // path -> picture size (0 x 0: none)
    std::vector<std::string> requests;

    bool lists(const std::string& relative) const override { return listed.count(relative) > 0; }
    bool pictureSize(const std::string& relative, int& width, int& height) const override {
        const auto it = listed.find(relative);
        if (it == listed.end() || it->second.first == 0) return false;
        width = it->second.first;
        height = it->second.second;
        return true;
    }
    void request(const std::string& relative) override { requests.push_back(relative); }
    void arrive(const std::string& relative) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "arrived";
    }

  private:
    std::filesystem::path root_;
};

class OnDemandTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Resources::setRoot(root.path());
        site = std::make_shared<FakeSite>(root.path());
        Resources::setRemote(site);
        Sprite::clearCache();
    }
    void TearDown() override {
        Resources::setRemote(nullptr);
        Sprite::clearCache();
        test::EngineTest::TearDown();
    }
    test::TempFolder root;
    std::shared_ptr<FakeSite> site;
};

TEST_F(OnDemandTest, AListedFileIsFoundAskedForOnceAndReadWhenItHasArrived) {
    site->listed["gloamreach_en_GB.xml"] = {0, 0};
    const auto file = Resources::locate("gloamreach_en_GB", ResourceKind::Text);
    ASSERT_TRUE(file.has_value()) << "found where it will be";
    EXPECT_TRUE(site->requests.empty()) << "finding fetches nothing";
    EXPECT_FALSE(Resources::ready(*file, Need::NextScreen));
    EXPECT_FALSE(Resources::ready(*file, Need::NextScreen));
    EXPECT_EQ(site->requests, std::vector<std::string>{"gloamreach_en_GB.xml"});
    EXPECT_EQ(Resources::waiting(Need::NextScreen), 1u);
    EXPECT_FALSE(Resources::readText("gloamreach_en_GB").has_value());
    EXPECT_TRUE(log.contains("has not arrived yet"));

    site->arrive("gloamreach_en_GB.xml");
    EXPECT_EQ(Resources::waiting(Need::NextScreen), 0u);
    EXPECT_TRUE(Resources::ready(*file));
    EXPECT_EQ(Resources::readText("gloamreach_en_GB"), "arrived");
    // Nothing the site lacks is found, and nothing is asked for it.
    EXPECT_FALSE(Resources::find("gloamreach_xx", ResourceKind::Text).has_value());
    EXPECT_EQ(site->requests.size(), 1u);
}

TEST_F(OnDemandTest, APictureIsFetchedOnceItIsWantedInTwoFramesRunning) {
    site->listed["Sprites/Gallery/01_doorway.png"] = {1080, 720};
    site->listed["Sprites/UI/gallery_locked.png"] = {200, 200};
    const auto flash = *Resources::find("Sprites/Gallery/01_doorway", ResourceKind::Picture);
    const auto shown = *Resources::find("Sprites/UI/gallery_locked", ResourceKind::Picture);
    // A screen's first frame draws a thumbnail before its controller puts the lock on it.
    EXPECT_FALSE(Resources::ready(flash));
    EXPECT_FALSE(Resources::ready(shown));
    Resources::endFrame();
    EXPECT_FALSE(Resources::ready(shown));
    Resources::endFrame();
    EXPECT_EQ(site->requests, std::vector<std::string>{"Sprites/UI/gallery_locked.png"});
    EXPECT_EQ(Resources::waiting(Need::Shown), 1u);
    // Wanted again later, a picture is fetched again only after two frames.
    EXPECT_FALSE(Resources::ready(flash));
    Resources::endFrame();
    Resources::endFrame();
    EXPECT_FALSE(Resources::ready(flash));
    EXPECT_EQ(site->requests.size(), 1u);
}

TEST_F(OnDemandTest, ASpriteHasTheSitesSizeBeforeItsFileHasCome) {
    site->listed["Sprites/Gallery/05_town.png"] = {1080, 720};
    const auto sprite = Sprite::load("Sprites/Gallery/05_town");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 1080);
    EXPECT_EQ(sprite->height(), 720);
    EXPECT_TRUE(site->requests.empty()) << "laying a picture out fetches nothing";
}

TEST_F(OnDemandTest, AChangeOfScreenWaitsForTheFilesAskedForTheNextScreens) {
    site->listed["gloamreach_fr_FR.xml"] = {0, 0};
    open("Menu", [](Scene& s) { s.create("M"); });
    engine.screens().add("Book", [](Scene& s) { s.create("B"); });
    Resources::prefetch("gloamreach_fr_FR", ResourceKind::Text);
    ASSERT_TRUE(engine.loadScene("Book"));
    frames(3);
    EXPECT_EQ(engine.currentSceneName(), "Menu");
    EXPECT_TRUE(engine.holdingForFiles());
    EXPECT_TRUE(engine.needsFrames());

    site->arrive("gloamreach_fr_FR.xml");
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), "Book");
    EXPECT_FALSE(engine.holdingForFiles());
    // A picture on its way holds no change of screen back.
    site->listed["Sprites/UI/bg_panel.png"] = {1080, 1920};
    Resources::ready(*Resources::find("Sprites/UI/bg_panel", ResourceKind::Picture));
    ASSERT_TRUE(engine.loadScene("Menu"));
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), "Menu");
}

TEST_F(OnDemandTest, MusicStartsOnceSoundIsAllowedAndItsClipHasArrived) {
    site->listed["Audio/music_loop.ogg"] = {0, 0};
    site->listed["Audio/dice_roll.ogg"] = {0, 0};
    site->arrive("Audio/button_click.ogg");
    bool allowed = false;
    auto silent = std::make_unique<SilentAudio>();
    SilentAudio& heard = *silent;
    ArrivingAudio audio(std::move(silent), [&] { return allowed; });

    AudioSourceState music{1, "Audio/music_loop", 0.6f, true, false, true};
    audio.play(music);
    EXPECT_TRUE(site->requests.empty()) << "no music is fetched before sound may be heard";
    EXPECT_TRUE(audio.isPlaying(1));
    music.mute = true;
    audio.update(music);
    allowed = true;
    audio.poll();
    EXPECT_EQ(site->requests, std::vector<std::string>{"Audio/music_loop.ogg"});
    EXPECT_EQ(heard.playCount("Audio/music_loop"), 0);
    site->arrive("Audio/music_loop.ogg");
    audio.poll();
    EXPECT_EQ(heard.playCount("Audio/music_loop"), 1);
    ASSERT_NE(heard.state(1), nullptr);
    EXPECT_TRUE(heard.state(1)->mute) << "what changed while it was held";
    EXPECT_EQ(audio.held(), 0u);

    // An effect is not heard late, but its clip is asked for; one that is here plays at once.
    audio.play({2, "Audio/dice_roll", 1, false, false, false});
    EXPECT_EQ(audio.held(), 0u);
    EXPECT_EQ(site->requests.back(), "Audio/dice_roll.ogg");
    audio.play({3, "Audio/button_click", 1, false, false, false});
    EXPECT_EQ(heard.playCount("Audio/button_click"), 1);
    // Music stopped while held never starts.
    site->listed["Audio/other_loop.ogg"] = {0, 0};
    audio.play({4, "Audio/other_loop", 1, true, false, true});
    audio.stop(4);
    site->arrive("Audio/other_loop.ogg");
    audio.poll();
    EXPECT_EQ(heard.playCount("Audio/other_loop"), 0);
}

}  // namespace
}  // namespace gloam::engine
