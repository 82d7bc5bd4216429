/*
 * Joins the engine's resources and sound to the page's script through small JavaScript functions,
 * so Module.gloamreachAssets must exist before any of them is called. installSiteFiles gives
 * Resources an object that passes its questions and requests to the page, then walks the page's
 * list of first paths. arrivingSound leaves a plain pointer to its wrapper, which filesTurn polls;
 * with no wrapper made, that step is skipped.
 */
#include "engine/sdl/browser/site_files.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/arriving_audio.hpp"
#include "engine/resources.hpp"

// The page's side of these calls is Module.gloamreachAssets, set up by host.js.
// clang-format off
EM_JS(int, gloam_site_lists, (const char* path), {
    return Module.gloamreachAssets.lists(UTF8ToString(path)) ? 1 : 0;
});
// HEAP32 is indexed in 4-byte ints, hence the shift of the byte addresses by 2. With no size
// known, width and height stay untouched.
EM_JS(int, gloam_site_picture_size, (const char* path, int* width, int* height), {
    var size = Module.gloamreachAssets.pictureSize(UTF8ToString(path));
    if (!size) return 0;
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
    return 1;
});
EM_JS(void, gloam_site_request, (const char* path), {
    Module.gloamreachAssets.request(UTF8ToString(path));
});
// The caller owns the returned block and must free it; the extra byte holds the closing zero.
EM_JS(char*, gloam_site_first_paths, (), {
    var text = Module.gloamreachAssets.firstPaths().join('\n');
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(int, gloam_sound_allowed, (), { return Module.gloamreachAssets.soundAllowed() ? 1 : 0; });
EM_JS(void, gloam_show_wait, (int waiting), { Module.gloamreachAssets.showWait(!!waiting); });
// clang-format on

namespace gloam::engine::sdl::browser {
namespace {

class SiteFiles final : public RemoteFiles {
  public:
    bool lists(const std::string& relative) const override {
        return gloam_site_lists(relative.c_str()) != 0;
    }
    bool pictureSize(const std::string& relative, int& width, int& height) const override {
        return gloam_site_picture_size(relative.c_str(), &width, &height) != 0;
    }
    void request(const std::string& relative) override { gloam_site_request(relative.c_str()); }
};

// Not an owner: the wrapper belongs to arrivingSound's caller and must outlive the filesTurn
// calls.
ArrivingAudio*& sound() {
    static ArrivingAudio* installed = nullptr;
    return installed;
}

}  // namespace

void installSiteFiles() {
    Resources::setRemote(std::make_shared<SiteFiles>());
    // The first screens' files come right after the code: the first screen, blank, moves on
    // once they are here.
    char* paths = gloam_site_first_paths();
    std::string_view rest = paths ? paths : "";
    while (!rest.empty()) {
        // For "a\n\nb", end is 1, then 0 (the empty line is skipped), then 1 again, where find
        // gives npos and min cuts it to the size.
        const auto end = std::min(rest.size(), rest.find('\n'));
        if (end > 0)
            Resources::ready(Resources::root() / std::string(rest.substr(0, end)),
                             Need::NextScreen);
        rest.remove_prefix(std::min(rest.size(), end + 1));
    }
    // Freed only now, since rest looks into this block.
    std::free(paths);
}

std::unique_ptr<AudioBackend> arrivingSound(std::unique_ptr<AudioBackend> inner) {
    auto wrapped = std::make_unique<ArrivingAudio>(std::move(inner),
                                                   [] { return gloam_sound_allowed() != 0; });
    sound() = wrapped.get();
    return wrapped;
}

void filesTurn(bool screenHeldBack) {
    Resources::endFrame();
    if (ArrivingAudio* s = sound()) s->poll();
    // Starting at -1 makes the first turn tell the page either way; later turns call it only on a
    // change.
    static int shown = -1;
    const int waiting = screenHeldBack || Resources::waiting(Need::Shown) > 0 ? 1 : 0;
    if (waiting != shown) gloam_show_wait(waiting);
    shown = waiting;
}

}  // namespace gloam::engine::sdl::browser
