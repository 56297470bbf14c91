#include "data/category_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using data::Category;
using data::CategoryFacts;
using data::kCategoryCount;

// The readers trust combinations of facts: a hair part is drawn on the character, a layer switch
// belongs to a garment, a category that cannot be taken off has an item to show. A table edit that
// breaks one of these would leave some screen without its rule.
TEST(CategoryFacts, FactsAgreeWithEachOther) {
    for (int c = 1; c < kCategoryCount; ++c) {
        const CategoryFacts& f = Category(c);
        SCOPED_TRACE(std::string(f.name));
        EXPECT_FALSE(f.name.empty());
        EXPECT_TRUE(!f.hair || f.worn);
        EXPECT_TRUE(!f.bareLook || f.worn);
        EXPECT_TRUE(!f.layerSwitch || f.worn);
        EXPECT_TRUE(!f.layerOn || f.layerSwitch);
        EXPECT_TRUE(!f.sticker || (f.optional && !f.worn && !f.defaultItem));
        EXPECT_TRUE(f.optional || f.defaultItem) << "nothing to show once its item is off";
    }
}

TEST(CategoryFacts, NumbersOutsideTheCategoriesHaveNoFacts) {
    for (int c : {0, -1, kCategoryCount, 1000}) {
        const CategoryFacts& f = Category(c);
        EXPECT_TRUE(f.name.empty()) << c;
        EXPECT_FALSE(f.hair || f.worn || f.optional || f.defaultItem || f.sticker || f.layerSwitch) << c;
    }
}

TEST(CategoryFacts, ListsOfCategoriesFollowCategoryOrder) {
    for (const auto& list :
         {std::vector<int32_t>(data::kHairCategories.begin(), data::kHairCategories.end()),
          std::vector<int32_t>(data::kLayerSwitchCategories.begin(), data::kLayerSwitchCategories.end()),
          std::vector<int32_t>(data::kWornCategories.begin(), data::kWornCategories.end())}) {
        ASSERT_FALSE(list.empty());
        for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]);
    }
    for (int32_t c : data::kHairCategories) EXPECT_TRUE(Category(c).hair) << c;
}

struct UidCase {
    int32_t UID;
    int32_t rangeCode;
    int32_t itemNumber;
    int category;  // among kCodes
};
// Category codes need not follow the category numbers; the reserved row's 0 is a code too.
const std::vector<int32_t> kCodes = {0, 1000, 5000, 2000, 5000};

TEST(CategoryFacts, AUidTellsItsRangeItemAndCategory) {
    const UidCase cases[] = {
        {.UID = 1001, .rangeCode = 1000, .itemNumber = 1, .category = 1},
        {.UID = 1999, .rangeCode = 1000, .itemNumber = 999, .category = 1},
        // The code itself belongs to its category.
        {.UID = 1000, .rangeCode = 1000, .itemNumber = 0, .category = 1},
        {.UID = 2012, .rangeCode = 2000, .itemNumber = 12, .category = 3},
        // Two rows of one code: the first counts.
        {.UID = 5003, .rangeCode = 5000, .itemNumber = 3, .category = 2},
        {.UID = 3001, .rangeCode = 3000, .itemNumber = 1, .category = -1},
        // No item rounds to code 0, and is never item 1.
        {.UID = -1, .rangeCode = 0, .itemNumber = -1, .category = 0},
        {.UID = -1001, .rangeCode = -1000, .itemNumber = -1, .category = -1},
    };
    for (const UidCase& c : cases) {
        SCOPED_TRACE(c.UID);
        EXPECT_EQ(data::RangeCode(c.UID), c.rangeCode);
        EXPECT_EQ(data::ItemNumber(c.UID), c.itemNumber);
        EXPECT_EQ(data::CategoryOfUID(kCodes, c.UID), c.category);
    }
    // The content generator keeps its codes inside rows of its own.
    struct Row {
        int id;
    };
    const std::vector<Row> rows = {{0}, {1000}, {2000}};
    EXPECT_EQ(data::CategoryOfUID(rows, 2007, &Row::id), 2);
    EXPECT_EQ(data::CategoryOfUID(rows, 9007, &Row::id), -1);
}

}  // namespace
