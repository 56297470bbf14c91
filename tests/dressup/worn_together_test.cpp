// Items that cannot be worn together (a catalogue row's "excludes" column): the demo pack's heart
// eye patch and any glasses. Putting either on takes the other off, in both orders, and nothing
// else comes off with it.
#include <gtest/gtest.h>

#include "dressup/outfit_history.h"
#include "dressup/shuffle.h"
#include "dressup_world.h"

namespace dressup::test {
namespace {

constexpr int kEyePatch = 6003, kGlasses = 21002, kMask = 6001;

void Wear(DressupWorld& w, int c, int uid) {
    GameManager& gm = w.gm();
    gm.currentMainMenu = c;
    gm.ChangeEquip(gm.GetIndex(c, uid));
}
int Worn(DressupWorld& w, int c) { return w.gm().GetUID(c, w.gm().equipState[size_t(c)].index); }

TEST(WornTogether, AnEyePatchAndGlassesTakeEachOtherOffInEitherOrder) {
    struct Order {
        int firstC, first, thenC, then;
    };
    for (const Order& o : {Order{DM::Faceacc2, kEyePatch, DM::Glasses, kGlasses},
                           Order{DM::Glasses, kGlasses, DM::Faceacc2, kEyePatch}}) {
        DressupWorld w;
        w.Open(0);
        Wear(w, DM::Faceacc, 5001);
        Wear(w, o.firstC, o.first);
        Wear(w, o.thenC, o.then);
        EXPECT_EQ(Worn(w, o.thenC), o.then);
        EXPECT_EQ(Worn(w, o.firstC), -1) << o.first << " stays on under " << o.then;
        EXPECT_EQ(w.SpriteIn(o.firstC == DM::Glasses ? "glasses" : "faceacc2"), "<empty>");
        EXPECT_EQ(Worn(w, DM::Faceacc), 5001) << "nothing else comes off";
    }
}

TEST(WornTogether, ItemsThatExcludeNothingStayTogether) {
    DressupWorld w;
    w.Open(0);
    Wear(w, DM::Faceacc2, kMask);
    Wear(w, DM::Glasses, kGlasses);
    EXPECT_EQ(Worn(w, DM::Faceacc2), kMask);
    EXPECT_EQ(Worn(w, DM::Glasses), kGlasses);
}

}  // namespace
}  // namespace dressup::test

namespace dressup::test {
namespace {

// The shuffle draws the eye patch now and then; with it the glasses never come, and a locked pair
// of glasses keeps the patch away instead.
TEST(WornTogether, TheShuffleNeverPutsAnEyePatchOverGlasses) {
    DressupWorld w;
    w.Open(0);
    const DM& dm = *w.dm();
    OutfitLook now = CaptureLook(w.gm());
    now.state[DM::Glasses].index = w.gm().GetIndex(DM::Glasses, kGlasses);
    for (bool glassesLocked : {false, true}) {
        ShuffleLocks locks{};
        locks[DM::Glasses] = glassesLocked;
        std::mt19937 rng(7);
        int patches = 0;
        for (int round = 0; round < 400; ++round) {
            const OutfitLook look = ShuffleLook(dm, now, locks, {}, 8, rng);
            const bool patch = w.gm().GetUID(DM::Faceacc2, look.state[DM::Faceacc2].index) == kEyePatch;
            patches += patch;
            EXPECT_FALSE(patch && look.state[DM::Glasses].index >= 0) << "round " << round;
            if (glassesLocked) {
                EXPECT_EQ(look.state[DM::Glasses].index, now.state[DM::Glasses].index);
            }
        }
        if (glassesLocked) {
            EXPECT_EQ(patches, 0);
        } else {
            EXPECT_GT(patches, 0) << "the patch never came: the rule went untried";
        }
    }
}

}  // namespace
}  // namespace dressup::test
