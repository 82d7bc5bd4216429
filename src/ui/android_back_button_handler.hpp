// The long-lived handler of the back key (Escape on the desktop, the system back button on
// Android): what the key does depends on the screen being shown.
#pragma once

#include "engine/long_lived.hpp"

namespace gloam::reading {
class ModalHelper;
}

namespace gloam::shell {

class AndroidBackButtonHandler : public engine::LongLivedHolder<AndroidBackButtonHandler> {
  public:
    static constexpr const char* kObjectName = "AndroidBackButtonHandler";

    AndroidBackButtonHandler() = default;
    AndroidBackButtonHandler(const AndroidBackButtonHandler& other) : LongLivedHolder(other) {}

    // The dialog helper on the handler's own object; taken when the handler starts.
    reading::ModalHelper* modalHelper = nullptr;

    void start() override;
    // Acts once in each frame in which the back key went down.
    void update() override;
    // What one press does on the screen of that name.
    void HandleBack(const std::string& screen);

    std::string_view typeName() const override { return "AndroidBackButtonHandler"; }
};

}  // namespace gloam::shell
