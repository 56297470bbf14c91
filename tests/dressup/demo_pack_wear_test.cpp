// Every item of the demo pack, put on a fresh character through the dress-up screen's own
// controller and composer: each one must draw every part it has from its own sprites (or the bare
// part the composer stands in with), never leave a part of its category empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/catalogue_loader.h"
#include "dressup_world.h"

namespace dressup::test {
namespace {

bool IsHair(int c) { return c == DM::Banghair || c == DM::Backhair || c == DM::Sidehair; }

std::vector<std::string> PartNames(DressupWorld& w, int c) {
    const data::CodeData& row = w.dm()->codeTable.dataArray[size_t(c)];
    const auto& names = row.Slot();
    return {names.begin(),
            names.begin() + std::min<std::ptrdiff_t>(row.Numberofslots(), std::ptrdiff_t(names.size()))};
}

class DemoPackWear : public ::testing::TestWithParam<int> {};

TEST_P(DemoPackWear, EveryItemDrawsEachOfItsParts) {
    const int c = GetParam();
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    gm.ChangeMenu(c);
    w.Frames(1);
    const auto& items = w.dm()->equipData[size_t(c)];
    ASSERT_FALSE(items.empty());
    const int code = w.Code(c);
    const std::vector<std::string> parts = PartNames(w, c);
    for (size_t i = 0; i < items.size(); ++i) {
        const int uid = items[i].Id();
        SCOPED_TRACE("item " + std::to_string(uid));
        const int stickers = w.StickerCount();
        gm.ChangeEquip(int32_t(i));
        w.Frames(1);
        if (c == DM::Pet) {
            EXPECT_EQ(w.StickerCount(), stickers + 1);
            continue;
        }
        if (c == DM::Background) {
            EXPECT_EQ(w.Background(), "Sprites/" + std::to_string(uid));
            continue;
        }
        if (c == DM::Pose) {
            const skeleton::TrackEntry* entry = w.skeleton().state().GetCurrent(0);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->AnimationName(), w.dm()->equipTable[DM::Pose].dataArray[i].Aniname());
            continue;
        }
        for (size_t p = 0; p < parts.size(); ++p) {
            const std::string shown = w.SpriteIn(parts[p]);
            const std::string own = "Sprites/" + std::to_string(uid);
            std::vector<std::string> allowed;
            if (IsHair(c))
                allowed = {own + "_" + std::to_string(gm.equipState[size_t(c)].hairColor)};
            else if (parts.size() == 1)
                allowed = {own};
            else
                allowed = {own + "_" + std::to_string(p + 1)};
            // A shirt or pants item may lack a part: the composer shows the bare part instead.
            if ((c == DM::Shirt || c == DM::Pants) && parts.size() > 1)
                allowed.push_back("Sprites/" + std::to_string(code) + "_" + std::to_string(p + 1));
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), shown), allowed.end())
                << parts[p] << " shows " << shown;
        }
    }
}

std::string CategoryLabel(const ::testing::TestParamInfo<int>& info) {
    return std::string(data::kCategoryNames[size_t(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Categories, DemoPackWear, ::testing::Range(int(DM::Brow), int(data::kCategoryCount)),
                         CategoryLabel);

}  // namespace
}  // namespace dressup::test
