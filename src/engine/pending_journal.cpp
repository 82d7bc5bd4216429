/*
 * Turns a store change into the journal's text and back, and puts that text on disk so that a
 * crash leaves either the old journal or the new one. Writing goes through encode, a temporary
 * file, a sync, a rename and a folder sync, in that order. Reading hands the file's whole text to
 * decode, which walks it once with Reader and gives a change only when each part reads and the
 * closing count agrees. A journal cut short is therefore refused whole, never applied in part.
 */
#include "engine/pending_journal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/numbers.hpp"

namespace gloam::engine {
namespace {

// decode checks these words one by one rather than against this constant, so a change here must be
// made there too, or journals just written are refused.
constexpr std::string_view kHeader = "gloamreach pending changes 1";

// Writes the byte count first, so blanks, colons and line ends inside need no escaping: "a b"
// becomes "3:a b".
void field(std::string& out, const std::string& bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

std::string number(std::int32_t value) {
    return std::to_string(value);
}

// Nine significant digits give every float back exactly (the browser's standard library has no
// std::to_chars for floating point).
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// Reads the journal's text from the front.
class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}
    bool atEnd() const { return rest_.empty(); }
    // A word up to the next blank or line end.
    std::string_view word() {
        // With neither a blank nor a line end left, the word is all the remaining text. The
        // separator itself stays unread, so callers must take it before the next word.
        const auto end = rest_.find_first_of(" \n");
        const auto w = rest_.substr(0, end);
        rest_.remove_prefix(w.size());
        return w;
    }
    bool take(char c) {
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }
    // Reads what the free function field wrote: from "3:a b 7" it gives "a b" and leaves " 7". The
    // count must be digits alone, and a count larger than the text left gives none instead of a
    // shortened value.
    std::optional<std::string> field() {
        const auto colon = rest_.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        std::size_t size = 0;
        const auto digits = rest_.substr(0, colon);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
            return std::nullopt;
        rest_.remove_prefix(colon + 1);
        if (rest_.size() < size) return std::nullopt;
        std::string out(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return out;
    }
    template <typename T>
    std::optional<T> parsed() {
        const auto w = word();
        T value{};
        std::from_chars_result result{};
        if constexpr (std::is_floating_point_v<T>)
            result = fromChars(w.data(), w.data() + w.size(), value);
        else
            result = std::from_chars(w.data(), w.data() + w.size(), value);
        // The number must use up the whole word: "12x", an empty word and a value out of T's range
        // all give none.
        if (result.ec != std::errc() || result.ptr != w.data() + w.size() || w.empty())
            return std::nullopt;
        return value;
    }

  private:
    std::string_view rest_;
};

// A write may accept only part of the bytes or be interrupted by a signal, so it goes on from the
// first byte not yet written. On false, errno is what the caller reports.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder that holds the name is synced.
void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path PendingJournal::pathFor(const std::filesystem::path& save) {
    auto journal = save;
    journal += ".pending";
    return journal;
}

// A key "hp" set to the integer 7 gives the line "int 2:hp 7"; a key without a value becomes a
// delete line. The clear line comes before the keys because decode accepts it nowhere else.
std::string PendingJournal::encode(const StoreChange& change) {
    std::string out(kHeader);
    out += '\n';
    if (change.clearsAll) out += "clear\n";
    for (const auto& [key, value] : change.keys) {
        if (!value) {
            out += "delete ";
            field(out, key);
        } else if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            out += "int ";
            field(out, key);
            out += ' ' + number(*i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            out += "float ";
            field(out, key);
            out += ' ' + number(*f);
        } else {
            out += "text ";
            field(out, key);
            out += ' ';
            field(out, std::get<std::string>(*value));
        }
        out += '\n';
    }
    out += "end " + std::to_string(change.keys.size()) + "\n";
    return out;
}

std::optional<StoreChange> PendingJournal::decode(const std::string& text, std::string& reason) {
    Reader in(text);
    if (in.word() != "gloamreach" || !in.take(' ') || in.word() != "pending" || !in.take(' ') ||
        in.word() != "changes" || !in.take(' ') || in.word() != "1" || !in.take('\n')) {
        reason = "it does not start as a journal of this game";
        return std::nullopt;
    }
    StoreChange change;
    std::size_t lines = 0;
    for (;;) {
        const auto kind = in.word();
        if (kind == "end") {
            const auto count = in.take(' ') ? in.parsed<std::size_t>() : std::nullopt;
            // Nothing may follow the end line, and its count must equal the key lines read, so a
            // text that lost lines is refused.
            if (!count || !in.take('\n') || !in.atEnd() || *count != lines) {
                reason = "its last line does not match its content";
                return std::nullopt;
            }
            return change;
        }
        if (kind == "clear" && lines == 0 && !change.clearsAll && in.take('\n')) {
            change.clearsAll = true;
            continue;
        }
        std::optional<std::string> key;
        if (kind == "int" || kind == "float" || kind == "text" || kind == "delete")
            key = in.take(' ') ? in.field() : std::nullopt;
        if (!key) {
            reason = "line " + std::to_string(lines + 2) + " does not read";
            return std::nullopt;
        }
        std::optional<StoreValue> value;
        bool read = kind == "delete";
        if (kind == "int" && in.take(' ')) {
            if (const auto i = in.parsed<std::int32_t>()) value = *i, read = true;
        } else if (kind == "float" && in.take(' ')) {
            if (const auto f = in.parsed<float>()) value = *f, read = true;
        } else if (kind == "text" && in.take(' ')) {
            if (auto t = in.field()) value = std::move(*t), read = true;
        }
        if (!read || !in.take('\n')) {
            reason = "line " + std::to_string(lines + 2) + " does not read";
            return std::nullopt;
        }
        // An empty value is kept, since it means that the key is deleted. If a key comes twice the
        // later line wins, though both count towards the total.
        change.keys[*key] = std::move(value);
        ++lines;
    }
}

bool PendingJournal::write(const std::filesystem::path& journal, const StoreChange& change,
                           std::string& error) {
    auto temporary = journal;
    temporary += ".tmp";
    const std::string bytes = encode(change);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    // The bytes must reach the disk before the rename; otherwise a power loss could leave the
    // journal's name on an incomplete file.
    if (ok) ok = ::fsync(fd) == 0;
    // The reason is taken before close, which may set errno itself. A failed close counts as a
    // failure only when no earlier one was recorded.
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // The rename replaces an existing journal in one step. Until it succeeds the old journal is
    // untouched, and any failure deletes the temporary file.
    if (ok && ::rename(temporary.c_str(), journal.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(journal.parent_path());
    return true;
}

std::optional<StoreChange> PendingJournal::read(const std::filesystem::path& journal,
                                                std::string& reason) {
    // The reason is cleared first because an empty one is how the caller tells a missing journal
    // from one that does not read.
    reason.clear();
    std::error_code ec;
    if (!std::filesystem::exists(journal, ec)) return std::nullopt;
    std::ifstream in(journal, std::ios::binary);
    if (!in) {
        reason = "it cannot be read";
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        reason = "it cannot be read";
        return std::nullopt;
    }
    return decode(text, reason);
}

void PendingJournal::remove(const std::filesystem::path& journal) {
    std::error_code ec;
    // The folder is synced only when a file was deleted, so that a power loss does not bring the
    // journal back to be applied again.
    if (std::filesystem::remove(journal, ec)) syncFolder(journal.parent_path());
}

}  // namespace gloam::engine
