// The window brings the save up to date when the system says the app goes to the background or
// ends, and when the window is closed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/preferences.hpp"
#include "engine/sdl/window_app.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine {
namespace {

// Notes each ended frame and each flush, in order.
class FlushJournal final : public PreferencesStore {
  public:
    // The journal is borrowed: it must outlive the store, which appends to it at each flush.
    explicit FlushJournal(std::vector<std::string>* j) : journal_(j) {}
    bool hasKey(const std::string& k) override { return mem_.hasKey(k); }
    std::optional<std::int32_t> getInt(const std::string& k) override { return mem_.getInt(k); }
    std::optional<float> getFloat(const std::string& k) override { return mem_.getFloat(k); }
    std::optional<std::string> getString(const std::string& k) override {
        return mem_.getString(k);
    }
    void setInt(const std::string& k, std::int32_t v) override { mem_.setInt(k, v); }
    void setFloat(const std::string& k, float v) override { mem_.setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { mem_.setString(k, v); }
    void deleteKey(const std::string& k) override { mem_.deleteKey(k); }
    void deleteAll() override { mem_.deleteAll(); }
    // Reports success without writing anything; the values stay in mem_, and the order of the
    // calls is what the test looks at.
    bool flush() override {
        journal_->push_back("flush");
        return true;
    }

  private:
    std::vector<std::string>* journal_;
    MemoryPreferences mem_;
};

using SaveFlushTest = test::SdlTest;

TEST_F(SaveFlushTest, TheSaveIsFlushedWhenTheAppLeavesTheForegroundEndsOrItsWindowCloses) {
    const struct {
        const char* announced;
        Uint32 type;
        Uint8 windowEvent;
    } cases[] = {
        {"going to the background", SDL_APP_WILLENTERBACKGROUND, 0},
        {"the system ending the app", SDL_APP_TERMINATING, 0},
        {"the window closing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        // A fresh journal for each case, so the first four entries belong to this run alone.
        std::vector<std::string> journal;
        Preferences::install(std::make_unique<FlushJournal>(&journal));
        // Sends the event from inside the running loop, in its first update, with a journal entry
        // on either side of the push. A flush noted between "announced" and "pushed" therefore
        // happened during SDL_PushEvent itself, as SDL calls event watchers before it queues the
        // event; a flush after "pushed" came later.
        struct Announcer : CloneableComponent<Announcer> {
            std::vector<std::string>* journal = nullptr;
            SDL_Event event{};
            int frame = 0;
            void update() override {
                if (++frame != 1) return;
                journal->push_back("announced");
                SDL_PushEvent(&event);
                journal->push_back("pushed");
                // The quit is queued behind the announced event, so the loop meets that event
                // first and then ends. SDL copies pushed events, so the local variable may go out
                // of scope.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        Engine engine;
        engine.screens().add("S", [&](Scene& s) {
            auto& a = s.create("A").addComponent<Announcer>();
            a.journal = &journal;
            // SDL_Event is a union whose members all begin with the type, so setting it here
            // serves the app events and the window event alike.
            a.event.type = c.type;
            a.event.window.event = c.windowEvent;
            a.event.window.windowID = 0;
        });
        ASSERT_TRUE(engine.loadScene("S"));
        ASSERT_EQ(sdl::runWindow(engine, {}), 0);
        // Marks the end of the loop before shutdown, so a flush made while shutting down cannot
        // pass for the expected one.
        journal.push_back("loop ended");
        engine.shutdown();
        const std::vector<std::string> announcedAtOnce = {"announced", "flush", "pushed",
                                                          "loop ended"};
        const std::vector<std::string> readWithTheEvents = {"announced", "pushed", "flush",
                                                            "loop ended"};
        // The close is read with the next events; the others are flushed as they are announced.
        const auto& expected = c.type == SDL_WINDOWEVENT ? readWithTheEvents : announcedAtOnce;
        // Both expected lists hold four entries; this check keeps begin() + 4 inside the journal.
        // Later entries are not compared.
        ASSERT_GE(journal.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4), expected);
        // The installed store points at this iteration's journal, so it is replaced before the
        // vector is destroyed.
        Preferences::install(nullptr);
    }
}

}  // namespace
}  // namespace gloam::engine
