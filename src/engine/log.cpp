/*
 * Sends each log line to stderr, an optional file and the registered sinks, all held in one
 * process-wide state behind a mutex. A write formats the line and does the file work under the
 * lock, then calls the sinks after releasing it. The file is rotated by size, with the byte count
 * carried on from what the file held when opened. LogCapture is a sink that collects lines for as
 * long as it lives.
 */
#include "engine/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace gloam::engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::filesystem::path file;
    std::ofstream out;
    std::uintmax_t written = 0;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

std::string timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // Taken from the same reading as the seconds, so the two parts cannot disagree.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return buffer;
}

// The caller holds the mutex. The incoming line is counted before it is written, so a line that
// would cross the limit starts the new file instead. One older file is kept, under the same name
// with ".1" added.
void rotateIfNeeded(LogState& s, std::size_t incoming) {
    if (!s.out.is_open() || s.written + incoming <= Log::kMaxFileBytes) return;
    s.out.close();
    std::error_code ec;
    auto rotated = s.file;
    rotated += ".1";
    std::filesystem::rename(s.file, rotated, ec);
    s.out.open(s.file, std::ios::out | std::ios::trunc);
    s.written = 0;
}

}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        std::string line = timestamp();
        line += ' ';
        line += levelName(level);
        line += ": ";
        line += message;
        line += '\n';
        if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
        if (s.out.is_open()) {
            rotateIfNeeded(s, line.size());
            s.out << line;
            s.out.flush();
            s.written += line.size();
        }
        // Sinks are called from a copy, outside the lock: a sink that itself logs or adds or
        // removes sinks would otherwise block on the mutex this thread already holds.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

bool Log::openFile(const std::filesystem::path& folder) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.out.close();
    s.file = folder / "gloamreach.log";
    std::error_code ec;
    const auto size =
        std::filesystem::exists(s.file, ec) ? std::filesystem::file_size(s.file, ec) : 0;
    // The file is opened for appending, so text from earlier runs counts towards the size limit.
    s.written = ec ? 0 : size;
    s.out.open(s.file, std::ios::out | std::ios::app);
    if (!s.out.is_open()) {
        // Printed directly, as Log::write() would wait for the mutex held here.
        std::fprintf(stderr, "%s warning: cannot write the log file %s\n", timestamp().c_str(),
                     s.file.string().c_str());
        s.file.clear();
        return false;
    }
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.out.close();
    s.file.clear();
}

std::filesystem::path Log::filePath() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.file;
}

void Log::setStderr(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so removing an old id a second time cannot drop someone
    // else's sink.
    const int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture()
    : id_(Log::addSink([this](LogLevel level, std::string_view text) {
          // The text is copied because the view is only good during the call.
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object, so it has to be unregistered before the object
    // goes.
    Log::removeSink(id_);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == level) ++n;
    return n;
}

}  // namespace gloam::engine
