// The game's log: timestamped lines with a level, to stderr and to a rotating file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::engine {

enum class LogLevel { Info, Warning, Error };

std::string_view levelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Starts writing "gloamreach.log" in the folder; the file is rotated to ".1" before it
    // would pass the size limit. Gives false (and logs to stderr) when the file cannot be opened.
    static bool openFile(const std::filesystem::path& folder);
    static void closeFile();
    static std::filesystem::path filePath();
    static void setStderr(bool enabled);

    // Extra receivers of every line (tests capture the log through these).
    static int addSink(Sink sink);
    static void removeSink(int id);

    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
};

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace gloam::engine
