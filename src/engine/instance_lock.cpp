#include "engine/instance_lock.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "engine/log.hpp"

namespace gloam::engine {
namespace {

#ifndef __EMSCRIPTEN__
// A name in the abstract socket space (no file, gone with the process), the same for every copy
// that opens the folder by whatever path: a hash of its canonical path, so that no folder's path
// is too long for a socket's name.
std::string channelNameOf(const std::filesystem::path& folder) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec) canonical = std::filesystem::absolute(folder, ec);
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char c : canonical.string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("gloamreach-") + hex;
}

socklen_t addressOf(const std::string& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract space.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

int listenOn(const std::string& name) {
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    sockaddr_un address;
    const socklen_t length = addressOf(name, address);
    if (bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(s, 4) != 0) {
        Log::warning(std::string("a later copy of the game cannot ask this one for its window: ") +
                     std::strerror(errno));
        close(s);
        return -1;
    }
    return s;
}
#endif

}  // namespace

InstanceLock InstanceLock::take(const std::filesystem::path& folder) {
    InstanceLock lock;
#ifdef __EMSCRIPTEN__
    // The page keeps a second tab out before the game starts.
    (void)folder;
    lock.state_ = State::Held;
#else
    const auto file = folder / kFileName;
    // Close-on-exec: a helper the game starts (a speech service) must not keep the lock alive.
    lock.file_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock.file_ < 0) {
        Log::warning("the data folder's lock " + file.string() + " cannot be made (" +
                     std::strerror(errno) + "); another copy of the game is not kept out");
        return lock;
    }
    lock.channelName_ = channelNameOf(folder);
    if (flock(lock.file_, LOCK_EX | LOCK_NB) != 0) {
        lock.state_ = errno == EWOULDBLOCK ? State::Taken : State::Unavailable;
        if (lock.state_ == State::Unavailable)
            Log::warning("the data folder's lock " + file.string() + " cannot be taken (" +
                         std::strerror(errno) + "); another copy of the game is not kept out");
        close(lock.file_);
        lock.file_ = -1;
        return lock;
    }
    lock.state_ = State::Held;
    lock.listener_ = listenOn(lock.channelName_);
#endif
    return lock;
}

InstanceLock::~InstanceLock() {
#ifndef __EMSCRIPTEN__
    if (listener_ >= 0) close(listener_);
    if (file_ >= 0) close(file_);  // lets the lock go
#endif
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : state_(other.state_),
      file_(std::exchange(other.file_, -1)),
      listener_(std::exchange(other.listener_, -1)),
      channelName_(std::move(other.channelName_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        InstanceLock gone(std::move(*this));
        state_ = other.state_;
        file_ = std::exchange(other.file_, -1);
        listener_ = std::exchange(other.listener_, -1);
        channelName_ = std::move(other.channelName_);
    }
    return *this;
}

bool InstanceLock::askToShow() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (state_ != State::Taken) return false;
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_un address;
    const socklen_t length = addressOf(channelName_, address);
    bool reached = connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (reached) reached = send(s, "show\n", 5, MSG_NOSIGNAL) == 5;
    close(s);
    return reached;
#endif
}

bool InstanceLock::showRequested() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (listener_ < 0) return false;
    bool asked = false;
    // Each connection is one request; what it says does not matter.
    while (true) {
        const int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;
        close(c);
        asked = true;
    }
    return asked;
#endif
}

}  // namespace gloam::engine
