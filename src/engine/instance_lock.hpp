// One copy of the game per data folder: the first takes the folder's lock for as long as it
// runs, and a copy started after it finds the lock taken and asks the first to show its window.
#pragma once

#include <filesystem>
#include <string>

namespace gloam::engine {

class InstanceLock {
  public:
    enum class State {
        Held,         // this process is the folder's copy of the game
        Taken,        // another running copy holds the folder
        Unavailable,  // the lock cannot be made (a read-only folder): nothing is kept out
    };

    // Takes the lock of the folder, a file named kFileName in it, held until this object goes
    // (the system lets it go when the process ends, however it ends).
    static InstanceLock take(const std::filesystem::path& folder);

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

    // Taken: asks the copy that holds the folder to bring its window forward; false when it
    // could not be reached.
    bool askToShow() const;
    // Held: true when a later copy asked since the last call (never waits).
    bool showRequested();

    static constexpr const char* kFileName = "gloamreach.lock";

  private:
    State state_ = State::Unavailable;
    int file_ = -1;
    int listener_ = -1;        // Held: where later copies ask
    std::string channelName_;  // the local socket's name, from the folder's path
};

}  // namespace gloam::engine
