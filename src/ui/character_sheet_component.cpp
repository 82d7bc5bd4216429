#include "ui/character_sheet_component.hpp"

#include "ui/gamebook_repository_object.hpp"

namespace gloam::ui {

void CharacterSheetComponent::start() {
    // The holder's own sheet starts before the holder has built the session; the screen's sheet
    // after it loads the mirror then.
    if (story::Session* session = content::GamebookRepositoryObject::playSession())
        session->sheet().start();
}

}  // namespace gloam::ui
