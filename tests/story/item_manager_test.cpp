#include <gtest/gtest.h>

#include "story/item_manager.hpp"
#include "test_support.hpp"

namespace gloam::character {
namespace {

class ItemManagerTest : public test::GameTest {};

TEST_F(ItemManagerTest, CatalogueHoldsTheFiveItemsInOrder) {
    ItemManager::InitItems();
    ItemManager::InitItems();
    ASSERT_TRUE(ItemManager::ITEMS());
    std::vector<std::string> names;
    for (const auto& item : *ItemManager::ITEMS())
        names.push_back(item->name());
    EXPECT_EQ(names, (std::vector<std::string>{"gun", "bullets", "journal", "knife", "lighter"}));
    EXPECT_EQ(ItemManager::FindItemByName("knife"), (*ItemManager::ITEMS())[3]);
    EXPECT_EQ(ItemManager::FindItemByName("Knife"), nullptr);
    EXPECT_EQ(ItemManager::FindItemByName("knife "), nullptr);
    EXPECT_EQ((*ItemManager::ITEMS())[0]->itemSpritePath(), "Sprites/item_gun");
    EXPECT_EQ((*ItemManager::ITEMS())[0]->qty(), 0);
}

TEST_F(ItemManagerTest, AMissingPictureLeavesTheItemWithoutOne) {
    ItemManager::InitItems();
    const auto gun = ItemManager::FindItemByName("gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->itemSprite(), nullptr) << "the test fixtures hold no item pictures";
    EXPECT_EQ(gun->name(), "gun");
}

}  // namespace
}  // namespace gloam::character
