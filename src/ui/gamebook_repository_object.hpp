// The long-lived holder of the one repository that every screen shares.
#pragma once

#include <memory>

#include "engine/long_lived.hpp"
#include "story/gamebook_repository.hpp"
#include "story/session.hpp"
#include "ui/character_sheet_component.hpp"

namespace gloam::content {

class GamebookRepositoryObject : public engine::LongLivedHolder<GamebookRepositoryObject> {
  public:
    GamebookRepositoryObject() = default;
    GamebookRepositoryObject(const GamebookRepositoryObject& other)
        : LongLivedHolder(other), characterSheet(other.characterSheet) {}

    // The sheet component assigned with the screen layout; actions are dispatched to it.
    ui::CharacterSheetComponent* characterSheet = nullptr;
    // Built when the holder starts, from the document of the stored language.
    std::unique_ptr<GamebookRepository> repository;
    // Plays the story over the repository; built with it.
    std::unique_ptr<story::Session> session;

    void start() override;
    // The rules' sheet of the component, or null.
    character::CharacterSheet* rulesSheet() const {
        return characterSheet ? &characterSheet->sheet : nullptr;
    }
    // Replaces the document with the one of the language now stored; the sheet stays.
    void SwitchGamebookLanguage();

    void remapReferences(const engine::CloneMap& map) override {
        characterSheet = map.mapComponent(characterSheet);
    }
    std::string_view typeName() const override { return "GamebookRepositoryObject"; }
};

}  // namespace gloam::content
