#include "story/item_manager.hpp"

namespace gloam::character {
namespace {

std::optional<std::vector<ItemPtr>>& catalogue() {
    static std::optional<std::vector<ItemPtr>> items;
    return items;
}

}  // namespace

Item::Item(std::string name, std::string picturePath)
    : name_(std::move(name)), picturePath_(std::move(picturePath)) {}

engine::SpritePtr Item::itemSprite() const {
    if (!sprite_) sprite_ = engine::Sprite::load(picturePath_);
    return *sprite_;
}

void Item::setItemSprite(engine::SpritePtr sprite) {
    picturePath_ = sprite ? sprite->resourcePath() : std::string();
    sprite_ = std::move(sprite);
}

void ItemManager::InitItems() {
    static constexpr const char* kCatalogue[][2] = {{"gun", "Sprites/item_gun"},
                                                    {"bullets", "Sprites/item_bullets"},
                                                    {"journal", "Sprites/item_journal"},
                                                    {"knife", "Sprites/item_knife"},
                                                    {"lighter", "Sprites/item_lighter"}};
    std::vector<ItemPtr> items;
    for (const auto& [name, picture] : kCatalogue)
        items.push_back(std::make_shared<Item>(name, picture));
    catalogue() = std::move(items);
}

ItemPtr ItemManager::FindItemByName(const std::string& itemName) {
    if (!catalogue()) return nullptr;
    for (const auto& item : *catalogue())
        if (item->name() == itemName) return item;
    return nullptr;
}

const std::vector<ItemPtr>* ItemManager::ITEMS() {
    return catalogue() ? &*catalogue() : nullptr;
}

}  // namespace gloam::character
