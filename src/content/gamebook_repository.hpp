// Finds sections, hands out their events and dispatches actions to the character sheet.
#pragma once

#include <memory>
#include <string>

#include "content/gamebook.hpp"

namespace gloam::content {

class GamebookRepository {
  public:
    // Loads the packaged document at the resource path (without extension); null and a log
    // line when it cannot be loaded.
    static std::unique_ptr<Gamebook> LoadGamebookFromXML(const std::string& filename);
};

}  // namespace gloam::content
