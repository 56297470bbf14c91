// What is worn is seen: every earring with every side hair, every brow with every bang, counted in
// the drawn frame. A part counts as seen when taking only its attachments away changes pixels of the
// frame, in the same pose (the clock stands still between the two frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup_world.h"
#include "platform/skeleton/skeleton.h"

namespace dressup::test {
namespace {

// Fewer changed pixels than this and a part is a speck at the edge of a lock, not an item one sees.
constexpr int kEarringPixels = 40, kBrowPixels = 60;

// The frame pixels that change when the named slots draw nothing.
int PixelsOf(DressupWorld& w, const std::vector<std::string>& slots) {
    std::vector<unsigned char> with, without;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(with));
    for (const std::string& name : slots)
        if (skeleton::Slot* s = w.skeleton().skeleton().FindSlot(name)) s->attachment = nullptr;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(without));
    int changed = 0;
    for (size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(with[i + size_t(k)]) - int(without[i + size_t(k)])) > 24) {
                ++changed;
                break;
            }
    return changed;
}

// Puts list position `index` of category c on (-1: takes it off), as the grid does.
void Wear(GameManager& gm, int c, int index) {
    gm.currentMainMenu = c;
    gm.ChangeEquip(index);
}

struct Pairing {
    const char* name;
    int over;                        // the category whose every item must show ...
    int under;                       // ... with every item of this one (and its bare look)
    std::vector<std::string> slots;  // where the first category draws
    int pixels;
};
void PrintTo(const Pairing& p, std::ostream* os) { *os << p.name; }

class WornVisibility : public ::testing::TestWithParam<Pairing> {};

TEST_P(WornVisibility, EveryItemShowsWithEveryItemItCouldHideUnder) {
    const Pairing& p = GetParam();
    DressupWorld w;
    w.Open(0);
    w.clock.SetDelta(0);  // one pose for both frames of a count
    GameManager& gm = w.gm();
    const auto& overs = w.dm()->equipData[size_t(p.over)];
    const int unders = int(w.dm()->equipData[size_t(p.under)].size());
    for (int u = GameManager::IsPossibleUnEquip(p.under) ? -1 : 0; u < unders; ++u) {
        for (int o = 0; o < int(overs.size()); ++o) {
            Wear(gm, p.under, u);
            Wear(gm, p.over, o);
            const int under = gm.GetUID(p.under, u);
            EXPECT_GE(PixelsOf(w, p.slots), p.pixels)
                << overs[size_t(o)].Id() << " under "
                << (under < 0 ? std::string("the bare look") : std::to_string(under));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WornVisibility,
    ::testing::Values(
        Pairing{
            "EarringsWithSideHair", DM::Earrings, DM::Sidehair, {"earring_L", "earring_R"}, kEarringPixels},
        Pairing{"BrowsWithBangs", DM::Brow, DM::Banghair, {"brow"}, kBrowPixels}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dressup::test

namespace dressup::test {
namespace {

// The pixels drawn only by the named slots, as a mask of the frame.
std::vector<bool> MaskOf(DressupWorld& w, const std::vector<std::string>& keep) {
    skeleton::Skeleton& sk = w.skeleton().skeleton();
    std::vector<std::shared_ptr<const skeleton::Attachment>> kept;
    for (skeleton::Slot& s : sk.Slots())
        if (std::find(keep.begin(), keep.end(), s.data->name) == keep.end()) s.attachment = nullptr;
    std::vector<unsigned char> with, without;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(with));
    for (const std::string& name : keep)
        if (skeleton::Slot* s = sk.FindSlot(name)) s->attachment = nullptr;
    w.Frames(1);
    EXPECT_TRUE(w.graphics().ReadFrame(without));
    std::vector<bool> mask(with.size() / 4);
    for (size_t i = 0; i < mask.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(with[i * 4 + size_t(k)]) - int(without[i * 4 + size_t(k)])) > 8) mask[i] = true;
    return mask;
}

// Pieces of the mask larger than a speck (8-connected).
int Pieces(const std::vector<bool>& mask, int width) {
    std::vector<bool> seen(mask.size());
    int pieces = 0;
    for (size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start] || seen[start]) continue;
        int size = 0;
        std::vector<size_t> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = int(i % size_t(width)), y = int(i / size_t(width));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || nx >= width || ny < 0 || size_t(ny) * size_t(width) >= mask.size())
                        continue;
                    const size_t j = size_t(ny) * size_t(width) + size_t(nx);
                    if (mask[j] && !seen[j]) seen[j] = true, stack.push_back(j);
                }
        }
        pieces += size >= 20;
    }
    return pieces;
}

// Two slots of one garment meet at a joint in every pose: the pants' seat and legs drawn alone are
// one piece of cloth, never a seat and two legs with a gap at the hips.
TEST(JointsHold, TrouserLegsStayJoinedToTheSeatInEveryPose) {
    DressupWorld w;
    w.Open(0);
    GameManager& gm = w.gm();
    const auto& pants = w.dm()->equipData[DM::Pants];
    const auto& poses = w.dm()->equipData[DM::Pose];
    for (int p = 0; p < int(pants.size()); ++p) {
        if (pants[size_t(p)].DesignIndex() != p || pants[size_t(p)].Id() == 13003)
            continue;  // 13003 has no legs
        for (int q = 0; q < int(poses.size()); ++q) {
            gm.currentMainMenu = DM::Pants;
            gm.ChangeEquip(p);
            gm.ChangeMenu(DM::Pose);
            gm.ChangeEquip(q);
            w.Frames(40);
            const std::vector<bool> mask = MaskOf(w, {"pants", "pants_leg_L", "pants_leg_R"});
            EXPECT_EQ(Pieces(mask, 720), 1) << pants[size_t(p)].Id() << " in pose " << poses[size_t(q)].Id();
            gm.ChangeMenu(DM::Pants);
        }
    }
}

}  // namespace
}  // namespace dressup::test
