// The long-lived holder of the one repository that every screen shares.
#pragma once

#include <memory>

#include "engine/long_lived.hpp"
#include "story/gamebook_repository.hpp"
#include "story/session.hpp"
#include "ui/services.hpp"

namespace gloam::content {

class GamebookRepositoryObject : public engine::LongLivedHolder<GamebookRepositoryObject> {
  public:
    GamebookRepositoryObject() = default;
    GamebookRepositoryObject(const GamebookRepositoryObject& other)
        : LongLivedHolder(other), services(other.services) {}

    // The run's services, handed by the app with the screen; a holder without them (a test's
    // screen) builds its own when it starts.
    ui::Services* services = nullptr;
    // The services' repository, with the document of the stored language from the start on.
    GamebookRepository* repository = nullptr;
    // Plays the story over the repository.
    story::Session* session = nullptr;

    void start() override;
    // The session's sheet, which the repository dispatches to, or null before the start.
    character::CharacterSheet* rulesSheet() const { return session ? &session->sheet() : nullptr; }
    // The session of the registered holder, or null when there is none yet.
    static story::Session* playSession() {
        GamebookRepositoryObject* holder = Instance();
        return holder ? holder->session : nullptr;
    }
    // That session's sheet (the run, its mirror and catalogue), or null.
    static character::CharacterSheet* playSheet() {
        story::Session* played = playSession();
        return played ? &played->sheet() : nullptr;
    }
    // Replaces the document with the one of the language now stored; the sheet stays.
    void SwitchGamebookLanguage();

    std::string_view typeName() const override { return "GamebookRepositoryObject"; }

  private:
    // Takes the handed services, or builds its own, once.
    void takeServices();

    std::unique_ptr<ui::Services> ownServices_;
};

}  // namespace gloam::content
