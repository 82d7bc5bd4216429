/*
 * Checks the item catalogue once InitItems has filled it: which items it holds, their order, and
 * lookup by exact name. The catalogue is a member of the fixture, so each test gets a new one and
 * calls InitItems before it looks anything up.
 */
#include <gtest/gtest.h>

#include "story/item_manager.hpp"
#include "test_support.hpp"

namespace gloam::character {
namespace {

class ItemManagerTest : public test::GameTest {
  protected:
    ItemManager catalogue;
};

TEST_F(ItemManagerTest, CatalogueHoldsTheFiveItemsInOrder) {
    catalogue.InitItems();
    // The repeated call must leave the same five items, not append five more.
    catalogue.InitItems();
    ASSERT_TRUE(catalogue.ITEMS());
    std::vector<std::string> names;
    for (const auto& item : *catalogue.ITEMS())
        names.push_back(item->name());
    EXPECT_EQ(names, (std::vector<std::string>{"gun", "bullets", "journal", "knife", "lighter"}));
    // Compares pointers: the lookup hands out the catalogue's own item.
    EXPECT_EQ(catalogue.FindItemByName("knife"), (*catalogue.ITEMS())[3]);
    EXPECT_EQ(catalogue.FindItemByName("Knife"), nullptr);
    EXPECT_EQ(catalogue.FindItemByName("knife "), nullptr);
    EXPECT_EQ((*catalogue.ITEMS())[0]->itemSpritePath(), "Sprites/item_gun");
    EXPECT_EQ((*catalogue.ITEMS())[0]->qty(), 0);
}

TEST_F(ItemManagerTest, AMissingPictureLeavesTheItemWithoutOne) {
    catalogue.InitItems();
    const auto gun = catalogue.FindItemByName("gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->itemSprite(), nullptr) << "the test fixtures hold no item pictures";
    EXPECT_EQ(gun->name(), "gun");
}

}  // namespace
}  // namespace gloam::character
