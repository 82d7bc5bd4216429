/*
 * Steps a headless engine and checks what a frame leaves behind: preference writes, stacked
 * layout, measured text, keyframe values, the draw list, sound levels and JSON text. The scene
 * tests open a small scene, step it or force its layout, then read rectangles, draw items or a
 * backend's record. Preferences, audio and speech are reached through static calls, so a test
 * installs its own backend before opening the scene. The sound tests shut the engine down before
 * they put the previous backend back, and that order has to stay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio.hpp"
#include "engine/json.hpp"
#include "engine/preferences.hpp"
#include "engine/speech.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

// Writes reach the journal only when the frame ends.
class JournalStore final : public PreferencesStore {
  public:
    // Borrowed, not owned: the vector must outlive the last setInt or endFrame call on the store.
    std::vector<std::string>* journal;
    explicit JournalStore(std::vector<std::string>* j) : journal(j) {}
    bool hasKey(const std::string& k) override { return mem_.hasKey(k); }
    std::optional<std::int32_t> getInt(const std::string& k) override { return mem_.getInt(k); }
    std::optional<float> getFloat(const std::string& k) override { return mem_.getFloat(k); }
    std::optional<std::string> getString(const std::string& k) override {
        return mem_.getString(k);
    }
    // The value goes into memory at once, so a read in the same frame already sees it. The journal
    // entry records only whether a frame was open at the time: "held" inside one, "wrote" outside.
    void setInt(const std::string& k, std::int32_t v) override {
        mem_.setInt(k, v);
        journal->push_back(inFrame_ ? "held " + k : "wrote " + k);
    }
    // Floats, strings and deletions leave no journal entry, so a test that expects an exact
    // journal has to write integers.
    void setFloat(const std::string& k, float v) override { mem_.setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { mem_.setString(k, v); }
    void deleteKey(const std::string& k) override { mem_.deleteKey(k); }
    void deleteAll() override { mem_.deleteAll(); }
    void beginFrame() override { inFrame_ = true; }
    // Adds "commit" even when the frame wrote nothing, so each closed frame shows up in the
    // journal.
    void endFrame() override {
        inFrame_ = false;
        journal->push_back("commit");
    }

  private:
    MemoryPreferences mem_;
    bool inFrame_ = false;
};

TEST_F(EngineTest, PreferenceWritesOfAFrameLandAtItsEnd) {
    std::vector<std::string> journal;
    Preferences::install(std::make_unique<JournalStore>(&journal));
    // Writes one key while running and another on destruction, so the journal tells an ordinary
    // frame from the shutdown.
    struct Writer : CloneableComponent<Writer> {
        void update() override { Preferences::store().setInt("Strength", 7); }
        void onDestroy() override { Preferences::store().setInt("ScrollBarPosition", 1); }
    };
    open("S", [](Scene& s) { s.create("W").addComponent<Writer>(); });
    // Opening the scene may have logged entries of its own; only those of the next step are
    // compared.
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"held Strength", "commit"}));
    journal.clear();
    engine.shutdown();  // end hooks run inside a last frame of writes
    EXPECT_EQ(journal, (std::vector<std::string>{"held ScrollBarPosition", "commit"}));
}

TEST_F(EngineTest, StackedContentFitsItsChildren) {
    open("S", [](Scene& s) {
        auto& content = s.create("Content");
        // The height starts at 0, so the 220 expected below can come only from the stack.
        content.rect().topStretch(0);
        auto& stack = content.addComponent<VerticalLayoutGroup>();
        stack.spacing = 10;
        stack.paddingTop = 5;
        stack.paddingBottom = 15;
        stack.paddingLeft = 40;
        content.addChild("A").addComponent<LayoutElement>().preferredHeight = 100;
        auto& text = content.addChild("Text").addComponent<RichText>("<b>one</b> two");
        text.style.size = 40;
        auto& hidden = content.addChild("Hidden");
        // An inactive child takes neither height nor spacing: three children are stacked, with two
        // gaps of 10.
        hidden.setActive(false);
        auto& fixed = content.addChild("Fixed");
        // With no LayoutElement to give a preferred height, the child counts with its own 30.
        fixed.rect().setSizeDelta({0, 30});
    });
    engine.forceLayout();
    // 5 + 100 + 10 + 50 (one line of 40 x 1.25) + 10 + 30 + 15
    const auto& content = engine.find("Content")->rect();
    EXPECT_FLOAT_EQ(content.height(), 220);
    EXPECT_FLOAT_EQ(content.world.top(), kCanvasHeight);
    const auto& text = engine.find("Content/Text")->rect().world;
    // 115 is the top padding 5, A's 100 and one gap of 10; y grows upwards, so it is subtracted
    // from the canvas top.
    EXPECT_FLOAT_EQ(text.top(), kCanvasHeight - 115);
    EXPECT_FLOAT_EQ(text.height, 50);
    EXPECT_FLOAT_EQ(text.x, 40);
    EXPECT_FLOAT_EQ(text.width, kCanvasWidth - 40);
}

TEST_F(EngineTest, EstimatedTextWrapsAtTheWidth) {
    EstimatingTextLayout layout;
    TextStyle style;
    style.size = 20;  // 10 per character, 25 per line
    struct Case {
        const char* text;
        bool rich;
        float width;
        int lines;
    };
    // At 10 a character "abc def" is 70 wide, so a width of 50 breaks it at the space. The tags of
    // "<i>abc</i>" take no room, and its 30 fits a width of exactly 30. Empty text has no lines
    // and no height.
    const Case cases[] = {{"abc def", false, 1000, 1},  {"abc def", false, 50, 2},
                          {"a<br>b", true, 1000, 2},    {"<i>abc</i>", true, 30, 1},
                          {"one\ntwo", false, 1000, 2}, {"", false, 100, 0}};
    for (const auto& c : cases) {
        style.rich = c.rich;
        const auto m = layout.measure(c.text, style, c.width);
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(m.height, 25.0f * static_cast<float>(c.lines)) << c.text;
    }
}

TEST_F(EngineTest, AnimationPlaysItsKeyframes) {
    open("S", [](Scene& s) {
        auto& bar = s.create("Bar");
        bar.rect().place({0.5f, 1}, {1080, 200}, {0, 0});
        bar.addComponent<OpacityGroup>();
        auto& anim = bar.addComponent<Animation>();
        // Each key is a time in seconds and a value; the empty path means the object that holds
        // the Animation.
        Animation::Clip open{"Open",
                             {{"", Animation::Property::PositionY, {{0, 0}, {1, -123}}},
                              {"", Animation::Property::Opacity, {{0, 0}, {1, 1}}}}};
        anim.addClip(open);
    });
    auto& anim = *engine.find("Bar")->getComponent<Animation>();
    anim.speed = 2.5f;
    ASSERT_TRUE(anim.play("Open"));
    EXPECT_TRUE(anim.isPlaying());
    frames(12);  // 0.2 s at speed 2.5: half way
    EXPECT_NEAR(engine.find("Bar")->rect().anchoredPosition().y, -61.5f, 0.5f);
    EXPECT_NEAR(engine.find("Bar")->getComponent<OpacityGroup>()->alpha(), 0.5f, 0.01f);
    // 25 frames at speed 2.5 make about 1.04 s of clip time, just past the last key, so the clip
    // stops and holds its end value exactly.
    frames(13);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(engine.find("Bar")->rect().anchoredPosition().y, -123);
    EXPECT_FALSE(anim.play("Missing"));
}

TEST_F(EngineTest, OpacityGroupsMultiplyIntoTheDrawList) {
    open("S", [](Scene& s) {
        auto& outer = s.create("Outer");
        outer.addComponent<OpacityGroup>().setAlpha(0.5f);
        auto& inner = outer.addChild("Inner");
        inner.addComponent<OpacityGroup>().setAlpha(3.0f);  // clamped to 1
        inner.addComponent<Image>().color = Color{1, 0, 0, 0.8f};
        inner.addChild("Label").addComponent<Text>("hello");
    });
    EXPECT_FLOAT_EQ(engine.find("Inner")->getComponent<OpacityGroup>()->alpha(), 1.0f);
    const auto frame = engine.buildDrawList();
    // Outer has only an opacity group and draws nothing, which leaves the image and the label.
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[0].kind, DrawItem::Kind::Image);
    // 0.5 from Outer times the clamped 1 from Inner. The image's own alpha of 0.8 stays in its
    // colour and is not multiplied in.
    EXPECT_FLOAT_EQ(frame.items[0].opacity, 0.5f);
    EXPECT_FLOAT_EQ(frame.items[0].color.a, 0.8f);
    EXPECT_EQ(frame.items[1].text, "hello");
    EXPECT_EQ(frame.background, kBackgroundColor);
    engine.step();
    engine.step();
    EXPECT_FALSE(engine.frameChanged()) << "nothing moved";
    EXPECT_FALSE(engine.needsFrames());
}

TEST_F(EngineTest, AudioSourcesPlayThroughTheInstalledOutput) {
    // The raw pointer is kept for the checks while install takes ownership; it must not be used
    // once the previous backend is back.
    auto* silent = new SilentAudio;
    auto previous = Audio::install(std::unique_ptr<AudioBackend>(silent));
    {
        open("S", [](Scene& s) {
            auto& src = s.create("Music").addComponent<AudioSource>();
            src.clip = "Audio/theme";
            src.playOnAwake = true;
        });
        auto& src = *engine.find("Music")->getComponent<AudioSource>();
        EXPECT_TRUE(src.isPlaying());
        src.setMute(true);
        EXPECT_TRUE(src.isPlaying()) << "a muted source keeps playing";
        EXPECT_TRUE(silent->state(src.id())->mute);
        src.play();
        // One play from playOnAwake and one from the explicit call; muting neither stops nor
        // restarts the source.
        EXPECT_EQ(silent->playCount("Audio/theme"), 2);
        engine.shutdown();
    }
    Audio::install(std::move(previous));
}

// The music sinks under the voice while it speaks and comes back once it is done, over a few
// frames each way; frames go on meanwhile even on a screen where nothing moves.
TEST_F(EngineTest, TheMusicIsLoweredWhileTheVoiceSpeaks) {
    auto* silent = new SilentAudio;
    auto previousAudio = Audio::install(std::unique_ptr<AudioBackend>(silent));
    auto* voice = new RecordingSpeech;
    auto previousSpeech = Speech::install(std::unique_ptr<SpeechBackend>(voice));
    open("S", [](Scene& s) {
        auto& src = s.create("Music").addComponent<AudioSource>();
        src.clip = "Audio/theme";
        src.music = true;
        src.setLoop(true);
        src.playOnAwake = true;
    });
    // Hides the fixture's helper of the same name and fixes the step at 1/60 s, since the level's
    // ramp is timed.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0f / 60);
    };
    frames(5);
    EXPECT_FLOAT_EQ(silent->musicLevel(), 1);
    EXPECT_FALSE(engine.needsFrames());

    Speech::say("The door gives.", "en");
    // Two frames catch the ramp midway, between 1 and 0.3; the 60 that follow give it a full
    // second to settle.
    frames(2);
    const float sinking = silent->musicLevel();
    EXPECT_LT(sinking, 1) << "lowered at once";
    EXPECT_GT(sinking, 0.3f) << "not cut off";
    frames(60);
    EXPECT_NEAR(silent->musicLevel(), 0.3f, 1e-4);
    EXPECT_TRUE(engine.needsFrames()) << "the end of the voice is waited for";

    // The recorded voice goes on speaking until told to finish, so the test decides when the music
    // may rise.
    voice->finish();
    frames(2);
    EXPECT_GT(silent->musicLevel(), 0.3f);
    frames(60);
    EXPECT_FLOAT_EQ(silent->musicLevel(), 1);
    EXPECT_FALSE(engine.needsFrames());

    // A stopped reading brings it back as well.
    Speech::say("Run.", "en");
    frames(60);
    EXPECT_NEAR(silent->musicLevel(), 0.3f, 1e-4);
    Speech::stop();
    frames(60);
    EXPECT_FLOAT_EQ(silent->musicLevel(), 1);
    // The scene's music source has to go while the test's backends are still installed.
    engine.shutdown();
    Speech::install(std::move(previousSpeech));
    Audio::install(std::move(previousAudio));
}

TEST(HeadlessRenderer, DrawsNothingSoItRefusesAScreenshot) {
    test::TempFolder folder;
    HeadlessRenderer renderer;
    std::string error;
    // Refusal shows in three ways: a false result, a reason in the error string, and no file left
    // on disk.
    EXPECT_FALSE(renderer.screenshot(DrawList{}, folder.path() / "shot.png", error));
    EXPECT_NE(error.find("nothing is drawn"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png"));
}

TEST(JsonText, WritesWhatTheDumpsReadersExpectAndAlwaysValidJson) {
    struct Case {
        const char* name;
        Json value;
        const char* text;  // compact
    };
    // Numbers are rounded to seven significant digits, so 419.99999 becomes 420, and 0.1f loses
    // the tail it gains as a double. In the last case 0xff can start no character and 0xc3 lacks
    // its second byte, so each becomes U+FFFD while the "(" after them survives.
    const Case cases[] = {
        {"whole numbers without a fraction", Json::array({1.0f, -0.0, 540.0, 3}), "[1,0,540,3]"},
        {"seven significant digits", Json::array({2.0333333333, 0.1f, 419.99999, 1e20}),
         "[2.033333,0.1,420,1e+20]"},
        {"no number for not-a-number and infinities",
         Json::array({std::nan(""), HUGE_VAL, -HUGE_VAL}), "[null,null,null]"},
        {"members in the order set", Json{{"z", 1}, {"a", true}, {"m", nullptr}},
         "{\"z\":1,\"a\":true,\"m\":null}"},
        {"escapes", Json("Line \"one\"\n\t\\ \x01"), "\"Line \\\"one\\\"\\n\\t\\\\ \\u0001\""},
        {"UTF-8 kept", Json("\u00e9\u0436"), "\"\u00e9\u0436\""},
        {"bytes that are not UTF-8 replaced", Json(std::string("a\xff\xc3(b")),
         "\"a\xef\xbf\xbd\xef\xbf\xbd(b\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonText(c.value, -1), c.text) << c.name;
        // With exceptions off, a failed parse returns a discarded value, so a bad case is reported
        // under its name and the loop goes on.
        const Json back = Json::parse(jsonText(c.value), nullptr, false);
        EXPECT_FALSE(back.is_discarded()) << c.name;
        // Texts are compared, not values, because rounding loses digits: 2.0333333333 reads back
        // as 2.033333, which must then print the same.
        EXPECT_EQ(jsonText(back, -1), c.text) << c.name << ": read back the same";
    }
    // The default layout indents by two spaces and keeps an empty object on one line.
    EXPECT_EQ(jsonText(Json{{"a", Json::array({1})}, {"b", Json::object()}}),
              "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");
}

}  // namespace
}  // namespace gloam::engine
