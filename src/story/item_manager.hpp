// The catalogue of the items the story knows, with their pictures.
#pragma once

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

class ItemManager {
  public:
    // Builds a new catalogue of the five items and makes it ITEMS.
    static void InitItems();
    // The first catalogue item with exactly that name, or null.
    static ItemPtr FindItemByName(const std::string& itemName);
    // Null until InitItems first runs.
    static const std::vector<ItemPtr>* ITEMS();
};

}  // namespace gloam::character
