// The catalogue of the items the story knows, with their pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace gloam::character {

class Item {
  public:
    Item(std::string name, std::string picturePath);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The picture, loaded on first use; null when the path names no packaged picture.
    engine::SpritePtr itemSprite() const;
    const std::string& itemSpritePath() const { return picturePath_; }
    void setItemSprite(engine::SpritePtr sprite);
    std::int32_t qty() const { return qty_; }
    void setQty(std::int32_t qty) { qty_ = qty; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

  private:
    std::string name_;
    std::string picturePath_;
    mutable std::optional<engine::SpritePtr> sprite_;
    std::int32_t qty_ = 0;
    std::string label_;
};

using ItemPtr = std::shared_ptr<Item>;

// The five items by name and picture, in the catalogue's order.
struct ItemEntry {
    const char* name;
    const char* picture;
};
inline constexpr std::array<ItemEntry, 5> kItemCatalogue = {{{"gun", "Sprites/item_gun"},
                                                             {"bullets", "Sprites/item_bullets"},
                                                             {"journal", "Sprites/item_journal"},
                                                             {"knife", "Sprites/item_knife"},
                                                             {"lighter", "Sprites/item_lighter"}}};

// One catalogue of items, built from kItemCatalogue; the character sheet of a run keeps one.
class ItemManager {
  public:
    // Builds a new catalogue of the five items and makes it ITEMS.
    void InitItems();
    // The first catalogue item with exactly that name, or null.
    ItemPtr FindItemByName(const std::string& itemName) const;
    // Null until InitItems first runs.
    const std::vector<ItemPtr>* ITEMS() const;

  private:
    std::optional<std::vector<ItemPtr>> items_;
};

}  // namespace gloam::character
