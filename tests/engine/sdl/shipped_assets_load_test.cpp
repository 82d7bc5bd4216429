// Every packaged picture, face and clip the game names exists and loads.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

// Builds each name without a file extension, because EveryPictureDecodes hands it to
// Resources::locate and loads whatever file comes back. The list is written out by hand, so a
// picture added to the game is covered by that test only once its name is added here.
std::vector<std::string> picturePaths() {
    std::vector<std::string> paths;
    for (const char* name : {"01_doorway", "02_case", "03_attack_bar", "04_explosives", "05_town",
                             "06_car", "07_sonya", "08_chase_explosives"})
        paths.push_back(std::string("Sprites/Gallery/") + name);
    for (const char* item : {"gun", "bullets", "journal", "knife", "lighter"})
        paths.push_back(std::string("Sprites/item_") + item);
    // Counts from 1 to 6 with both ends included, giving die1 to die6; there is no die0.
    for (int pips = 1; pips <= 6; ++pips)
        paths.push_back("Sprites/Dice/die" + std::to_string(pips));
    // Four pictures carry words and so exist once per language: three languages give twelve paths,
    // such as Sprites/logo_French. The language is spelled here as it stands in the file names.
    for (const char* language : {"English", "French", "Bulgarian"}) {
        paths.push_back(std::string("Sprites/btn_dice_normal_") + language);
        paths.push_back(std::string("Sprites/fig_1_main_stats_") + language);
        paths.push_back(std::string("Sprites/figure_2_hp_psych_") + language);
        paths.push_back(std::string("Sprites/logo_") + language);
    }
    for (const char* name : {"Sprites/btn_dice_hover", "Sprites/btn_dice_hover_alt",
                             "Sprites/btn_link_disabled", "Sprites/Sets/separator_0"})
        paths.push_back(name);
    for (const char* ui :
         {"bg_menu",       "bg_book",        "bg_panel",      "btn_link",       "dialog_frame",
          "blood_splat",   "control_bar",    "icon_menu",     "icon_sheet",     "icon_book",
          "icon_help",     "icon_settings",  "switch_on",     "switch_off",     "arrow_left",
          "arrow_right",   "slider_track",   "slider_fill",   "slider_handle",  "scroll_handle",
          "gallery_frame", "gallery_locked", "share_twitter", "share_facebook", "share",
          "card",          "button"})
        paths.push_back(std::string("Sprites/UI/") + ui);
    for (int size : {512, 256, 128, 64, 48})
        paths.push_back("Icons/icon_" + std::to_string(size));
    return paths;
}

class ShippedAssetsLoad : public test::GameTest {
  protected:
    void SetUp() override {
        // Runs before setRoot, so whatever root the base set-up may leave behind, the tests look
        // in the source assets folder.
        test::GameTest::SetUp();
        Resources::setRoot(test::sourceAssetsFolder());
    }
};

TEST_F(ShippedAssetsLoad, EveryPictureDecodes) {
    // A decoder that cannot be loaded shows up below as a null surface, with the reason in
    // IMG_GetError.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    for (const auto& path : picturePaths()) {
        SCOPED_TRACE(path);
        const auto file = Resources::locate(path, ResourceKind::Picture);
        // Has to be an ASSERT: the next line dereferences the optional, which must not be empty.
        ASSERT_TRUE(file.has_value());
        SDL_Surface* surface = IMG_Load(file->string().c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        // Gallery pictures must be exactly 1080 wide; their height is left free.
        if (path.rfind("Sprites/Gallery/", 0) == 0) {
            EXPECT_EQ(surface->w, 1080);
        }
        SDL_FreeSurface(surface);
    }
    IMG_Quit();
}

TEST_F(ShippedAssetsLoad, EveryPicturesSizeIsReadAsItDecodes) {
    // Layout uses the size read from the file without decoding it; it must be the size the
    // picture is drawn from.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    // Counts the files checked, because a walk that met no pictures would otherwise pass without
    // comparing anything.
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(test::sourceAssetsFolder())) {
        const auto ext = entry.path().extension();
        // Extensions are compared exactly, dot included and in lower case.
        if (!entry.is_regular_file() || (ext != ".png" && ext != ".svg" && ext != ".webp"))
            continue;
        SCOPED_TRACE(entry.path().string());
        ++pictures;
        SDL_Surface* surface = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        // Start at zero so that a read which leaves them untouched fails the comparisons instead
        // of comparing garbage.
        int width = 0, height = 0;
        EXPECT_TRUE(readPictureSize(entry.path(), width, height));
        EXPECT_EQ(width, surface->w);
        EXPECT_EQ(height, surface->h);
        SDL_FreeSurface(surface);
    }
    EXPECT_GT(pictures, 0) << "the shipped assets hold pictures";
    IMG_Quit();
}

TEST_F(ShippedAssetsLoad, EveryFaceOpensWithItsLatinAndCyrillicLetters) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* font :
         {"Fonts/KellySlab-Regular", "Fonts/PTSerif-Regular", "Fonts/PTSerif-Italic",
          "Fonts/PTSerif-Bold", "Fonts/PTSerif-BoldItalic", "Fonts/PTSans-Regular",
          "Fonts/PTSans-Bold"}) {
        SCOPED_TRACE(font);
        const auto file = Resources::locate(font, ResourceKind::Font);
        ASSERT_TRUE(file.has_value());
        // The size has no bearing on the result, since only the presence of glyphs is asked about.
        TTF_Font* face = TTF_OpenFont(file->string().c_str(), 32);
        ASSERT_NE(face, nullptr) << TTF_GetError();
        // é « ж Ъ, and the accented Bulgarian pronoun ѝ with its capital Ѝ
        for (Uint16 letter : {Uint16{0x00E9}, Uint16{0x00AB}, Uint16{0x0436}, Uint16{0x042A},
                              Uint16{0x045D}, Uint16{0x040D}})
            EXPECT_TRUE(TTF_GlyphIsProvided(face, letter)) << std::hex << letter;
        // Each face is closed before TTF_Quit, which must not run while a face is still open.
        TTF_CloseFont(face);
    }
    TTF_Quit();
}

TEST_F(ShippedAssetsLoad, EveryClipDecodes) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // Must come before the clips are loaded, because Mix_LoadWAV converts each one to the opened
    // device's format: here 44100 Hz and two channels.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const char* clip : {"Audio/music_loop", "Audio/button_click", "Audio/page_flip",
                             "Audio/dialog_pop", "Audio/dice_roll"}) {
        SCOPED_TRACE(clip);
        const auto file = Resources::locate(clip, ResourceKind::Audio);
        ASSERT_TRUE(file.has_value());
        // Despite its name it also reads compressed formats such as OGG. It decodes the whole clip
        // into memory, the music loop included, so alen is the decoded length in bytes.
        Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);
    }
    // Shut down in the reverse of the opening order, after the last chunk has been freed.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace gloam::engine
