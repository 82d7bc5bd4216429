/*
 * Builds the item catalogue from the constant table, finds items in it by name and loads their
 * pictures on demand.
 */
#include "story/item_manager.hpp"

namespace gloam::character {

Item::Item(std::string name, std::string picturePath)
    : name_(std::move(name)), picturePath_(std::move(picturePath)) {}

engine::SpritePtr Item::itemSprite() const {
    // A null result is stored too, so a failed load is not tried again.
    if (!sprite_) sprite_ = engine::Sprite::load(picturePath_);
    return *sprite_;
}

void Item::setItemSprite(engine::SpritePtr sprite) {
    // The path is read before the move below empties sprite.
    picturePath_ = sprite ? sprite->resourcePath() : std::string();
    sprite_ = std::move(sprite);
}

void ItemManager::InitItems() {
    std::vector<ItemPtr> items;
    for (const auto& [name, picture] : kItemCatalogue)
        items.push_back(std::make_shared<Item>(name, picture));
    // Replaces the earlier catalogue; items already handed out live on through their shared
    // pointers.
    items_ = std::move(items);
}

ItemPtr ItemManager::FindItemByName(const std::string& itemName) const {
    if (!items_) return nullptr;
    for (const auto& item : *items_)
        if (item->name() == itemName) return item;
    return nullptr;
}

const std::vector<ItemPtr>* ItemManager::ITEMS() const {
    return items_ ? &*items_ : nullptr;
}

}  // namespace gloam::character
