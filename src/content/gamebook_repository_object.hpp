// The long-lived holder of the one repository that every screen shares.
#pragma once

#include <memory>

#include "character/character_sheet.hpp"
#include "content/gamebook_repository.hpp"
#include "engine/long_lived.hpp"

namespace gloam::content {

class GamebookRepositoryObject : public engine::LongLivedHolder<GamebookRepositoryObject> {
  public:
    GamebookRepositoryObject() = default;
    GamebookRepositoryObject(const GamebookRepositoryObject& other)
        : LongLivedHolder(other), characterSheet(other.characterSheet) {}

    // The sheet component assigned with the screen layout; actions are dispatched to it.
    character::CharacterSheet* characterSheet = nullptr;
    // Built when the holder starts, from the document of the stored language.
    std::unique_ptr<GamebookRepository> repository;

    void start() override;
    // Replaces the document with the one of the language now stored; the sheet stays.
    void SwitchGamebookLanguage();

    void remapReferences(const engine::CloneMap& map) override {
        characterSheet = map.mapComponent(characterSheet);
    }
    std::string_view typeName() const override { return "GamebookRepositoryObject"; }
};

}  // namespace gloam::content
