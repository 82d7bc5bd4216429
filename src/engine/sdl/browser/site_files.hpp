// The page's assets: the files the first screens need are written into the assets folder
// before the game starts (host.js); the others are listed by the site and fetched into the
// folder when the game first needs them, and the game's sound waits for its music.
#pragma once

#include <memory>

#include "engine/audio.hpp"

namespace gloam::engine::sdl::browser {

// Makes the site's files the assets root's on-demand files.
void installSiteFiles();

// The sound output behind one that holds the music until its clip is here and sound may be
// heard; polled once a frame by the page's loop.
std::unique_ptr<AudioBackend> arrivingSound(std::unique_ptr<AudioBackend> inner);

// Once a frame: starts music that has arrived, and tells the page whether the player waits
// for files (a picture being drawn, or a change of screen held back for them).
void filesTurn(bool screenHeldBack);

}  // namespace gloam::engine::sdl::browser
