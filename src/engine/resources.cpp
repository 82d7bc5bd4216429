/*
 * Turns a resource path without extension into a file under one root, and keeps track of files
 * that must first be fetched from a remote site. A lookup checks the path, then tries the kind's
 * extensions on disk and after that in the remote listing, so a file it returns may not be
 * readable yet. Callers therefore pass the file to ready, which asks the remote for it and is
 * called again in later frames. The root and the on-demand records are shared statics without
 * locking. endFrame has to close each frame, or a picture wanted only for drawing is not fetched.
 */
#include "engine/resources.hpp"

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/log.hpp"
#include "gloamreach/build_settings.hpp"

namespace gloam::engine {
namespace {

std::filesystem::path& rootSlot() {
    static std::filesystem::path root = Resources::defaultRoot();
    return root;
}

struct OnDemand {
    std::shared_ptr<RemoteFiles> remote;
    std::map<std::filesystem::path, Need> asked;  // asked for, not seen here yet
    // Pictures wanted for drawing in this frame and in the one before.
    std::set<std::filesystem::path> shownNow;
    std::set<std::filesystem::path> shownBefore;
};

OnDemand& onDemand() {
    static OnDemand d;
    return d;
}

// The path of a file under the root, relative to it; empty when it lies elsewhere.
std::string underRoot(const std::filesystem::path& file) {
    // The comparison is purely textual and does not touch the disk. With the root /a, the file
    // /a/ui/x.png gives ui/x.png, while /b/x.png gives ../b/x.png and is turned away.
    const auto relative = file.lexically_relative(rootSlot());
    const std::string text = relative.generic_string();
    if (text.empty() || text.rfind("..", 0) == 0) return {};
    return text;
}

bool listedRemotely(const std::filesystem::path& file) {
    const auto& remote = onDemand().remote;
    if (!remote) return false;
    const std::string relative = underRoot(file);
    return !relative.empty() && remote->lists(relative);
}

// Sends one request per file while its entry stays in asked, because emplace leaves an existing
// entry alone. The remote is used without a null test, so listedRemotely must have said yes first.
// A need only moves towards Shown: a file asked for as Whenever and then as Shown counts as Shown,
// and a later Whenever does not put it back.
void ask(OnDemand& d, const std::filesystem::path& file, Need need) {
    const auto [it, added] = d.asked.emplace(file, need);
    if (added)
        d.remote->request(underRoot(file));
    else if (need < it->second)
        it->second = need;  // needed sooner than first asked
}

// The order is the order of preference: find returns the first match, so a .webp on disk wins over
// a .png of the same name.
std::vector<std::string_view> extensionsOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return {".xml", ".txt", ".json"};
        case ResourceKind::Picture:
            return {".webp", ".png", ".svg"};
        case ResourceKind::Font:
            return {".ttf", ".otf"};
        case ResourceKind::Audio:
            return {".ogg", ".wav"};
    }
    return {};
}

std::string_view kindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Picture:
            return "picture";
        case ResourceKind::Font:
            return "font";
        case ResourceKind::Audio:
            return "audio";
    }
    return "resource";
}

}  // namespace

// Affects later lookups only; paths that find has already returned still point under the old root.
void Resources::setRoot(const std::filesystem::path& root) {
    rootSlot() = root;
}

const std::filesystem::path& Resources::root() {
    return rootSlot();
}

std::filesystem::path Resources::defaultRoot() {
    std::error_code ec;
    // An installed program finds its data beside itself (bin/../share/gloamreach), so an install
    // under any prefix or DESTDIR works without rebuilding.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The link cannot be read where there is no /proc, and the search then goes on with the source
    // tree. Normalizing is textual, so /opt/bin/../share/gloamreach becomes /opt/share/gloamreach.
    if (!ec) {
        const auto beside = (program.parent_path() / build::kAssetsFromProgram).lexically_normal();
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    // A program in its build folder reads the source tree's assets.
    const std::filesystem::path source = build::kSourceAssets;
    if (std::filesystem::is_directory(source, ec)) return source;
    // The last choice is returned without checking that it exists; a missing folder shows up later
    // as resources that are not found.
    return build::kInstallAssets;
}

bool Resources::isSafePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.front() == '\\')
        return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    if (resourcePath.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "ui/" the second round
    // starts at 3, the size, and finds an empty part. "ui//x" fails in the same way, and "ui/x"
    // ends at the break.
    while (start <= resourcePath.size()) {
        const std::size_t end = resourcePath.find('/', start);
        const std::string_view part = resourcePath.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::find(std::string_view resourcePath,
                                                     ResourceKind kind) {
    if (!isSafePath(resourcePath)) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensionsOf(kind)) {
        std::filesystem::path candidate = root() / std::string(resourcePath);
        // Appending keeps dots that belong to the name: "ui/v1.2" becomes ui/v1.2.png, where
        // replace_extension would give ui/v1.png.
        candidate += std::string(ext);
        // The disk is tried for all extensions before the remote listing, so an x.png that is here
        // is used even when the site also lists x.webp.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    // A file of the site that has not come yet is found where it will be.
    for (std::string_view ext : extensionsOf(kind)) {
        std::filesystem::path candidate = root() / std::string(resourcePath);
        candidate += std::string(ext);
        if (listedRemotely(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view resourcePath,
                                                       ResourceKind kind) {
    // find makes the same check silently; it is repeated here so that a refused path gets its own
    // message instead of "no resource".
    if (!isSafePath(resourcePath)) {
        Log::error("refused the " + std::string(kindName(kind)) + " resource path '" +
                   std::string(resourcePath) + "': it must be relative and without '..'");
        return std::nullopt;
    }
    auto found = find(resourcePath, kind);
    if (!found) {
        std::string tried;
        for (std::string_view ext : extensionsOf(kind)) {
            if (!tried.empty()) tried += ", ";
            tried += ext;
        }
        Log::error("no " + std::string(kindName(kind)) + " resource '" + std::string(resourcePath) +
                   "' under " + root().string() + " (tried " + tried + ")");
    }
    return found;
}

std::optional<std::string> Resources::readText(std::string_view resourcePath) {
    const auto file = locate(resourcePath, ResourceKind::Text);
    if (!file) return std::nullopt;
    // For a listed file that is not here, this call also sends the request. The first read then
    // fails, and the caller has to try again once the file has arrived.
    if (!ready(*file, Need::NextScreen)) {
        Log::error("the text resource " + file->string() + " has not arrived yet");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::error("cannot read the text resource " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test and gives an empty string, which callers can tell from the
    // nullopt of a failure.
    if (in.bad()) {
        Log::error("reading the text resource " + file->string() + " failed");
        return std::nullopt;
    }
    return std::move(text).str();
}

void Resources::setRemote(std::shared_ptr<RemoteFiles> remote) {
    // The whole record is replaced, so files asked of the former remote are no longer counted by
    // waiting. A null remote turns fetching on demand off.
    onDemand() = OnDemand{std::move(remote), {}};
}

bool Resources::ready(const std::filesystem::path& file, Need need) {
    std::error_code ec;
    auto& d = onDemand();
    if (std::filesystem::is_regular_file(file, ec)) {
        // An arrived file leaves the record here or in waiting, whichever looks first.
        if (!d.asked.empty()) d.asked.erase(file);
        return true;
    }
    if (!listedRemotely(file)) return false;
    // A screen's first frame is drawn before its controllers start (a locked picture is still
    // its own then): a picture is fetched once it is wanted in two frames running.
    if (need == Need::Shown && !d.asked.count(file)) {
        // Wanted in frame 1, a picture is only noted; endFrame moves the note to shownBefore, and
        // being wanted again in frame 2 sends the request. Wanted in frames 1 and 3 but not 2, it
        // starts over.
        d.shownNow.insert(file);
        if (d.shownBefore.count(file)) ask(d, file, need);
        return false;
    }
    // Reached at once for NextScreen and Whenever, and for Shown when the file was asked for
    // before, where it can only make the need more urgent.
    ask(d, file, need);
    return false;
}

void Resources::endFrame() {
    auto& d = onDemand();
    d.shownBefore = std::move(d.shownNow);
    // A moved-from set has no guaranteed content, so it is cleared before the next frame notes its
    // pictures.
    d.shownNow.clear();
}

void Resources::prefetch(std::string_view resourcePath, ResourceKind kind, Need need) {
    if (!onDemand().remote) return;
    // Only the asking matters, so the answer of ready is dropped. find is used rather than locate
    // to keep a missing file out of the log.
    if (const auto file = find(resourcePath, kind)) ready(*file, need);
}

std::size_t Resources::waiting(Need need) {
    auto& d = onDemand();
    std::size_t count = 0;
    std::error_code ec;
    // Counting also drops the files that have arrived, whatever their need. The iterator advances
    // either through erase or at the end of the loop, never both.
    for (auto it = d.asked.begin(); it != d.asked.end();) {
        if (std::filesystem::is_regular_file(it->first, ec)) {
            it = d.asked.erase(it);
            continue;
        }
        if (it->second == need) ++count;
        ++it;
    }
    return count;
}

bool Resources::remotePictureSize(const std::filesystem::path& file, int& width, int& height) {
    std::error_code ec;
    const auto& remote = onDemand().remote;
    // Once the file is on disk the answer is false, and the size has to come from the file itself.
    if (!remote || std::filesystem::is_regular_file(file, ec)) return false;
    const std::string relative = underRoot(file);
    return !relative.empty() && remote->pictureSize(relative, width, height);
}

}  // namespace gloam::engine
