// Services of the system the game runs on: its identity, the browser, quitting, the screen's
// sleep. Headless runs record the requests instead of acting on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gloam::engine {

enum class PlatformId { Android, IOS, Other };

class PlatformServices {
  public:
    virtual ~PlatformServices() = default;
    virtual PlatformId identity() const = 0;
    // Opens the address in the system's browser.
    virtual void openUrl(const std::string& address) = 0;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // False where the program cannot end itself (a browser page cannot close its tab).
    virtual bool canQuit() const { return true; }
    // True: the screen never dims or sleeps while the game runs.
    virtual void setKeepScreenAwake(bool awake) = 0;
    // The language the game shows (a code such as "fr"), for a page around the game to use in
    // what it says itself.
    virtual void setLanguage(const std::string& code) { (void)code; }
};

class HeadlessPlatform final : public PlatformServices {
  public:
    explicit HeadlessPlatform(PlatformId id = PlatformId::Other) : id_(id) {}
    PlatformId identity() const override { return id_; }
    void openUrl(const std::string& address) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    bool canQuit() const override { return canQuit_; }
    void setLanguage(const std::string& code) override { language_ = code; }
    const std::string& language() const { return language_; }
    void setKeepScreenAwake(bool awake) override { awake_ = awake; }
    // Stands in for a browser page, which cannot close itself.
    void setCanQuit(bool can) { canQuit_ = can; }

    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool keepScreenAwake() const { return awake_; }

  private:
    PlatformId id_;
    std::vector<std::string> urls_;
    bool canQuit_ = true;
    std::string language_;
    bool quit_ = false;
    bool awake_ = false;
};

class Platform {
  public:
    // The installed services; headless ones until others are installed.
    static PlatformServices& services();
    static std::unique_ptr<PlatformServices> install(std::unique_ptr<PlatformServices> services);

    static PlatformId identity() { return services().identity(); }
    static void openUrl(const std::string& address) { services().openUrl(address); }
    static void quit() { services().quit(); }
    static bool canQuit() { return services().canQuit(); }
    static void setLanguage(const std::string& code) { services().setLanguage(code); }
    static void setKeepScreenAwake(bool awake) { services().setKeepScreenAwake(awake); }
};

}  // namespace gloam::engine
