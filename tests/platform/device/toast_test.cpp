// The toast: over everything, gone after its short time, replaced by a newer one; and the network
// check's reading of the kernel's routing tables.
#include "platform/device/toast.h"

#include <gtest/gtest.h>

#include "platform/device/reachability.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"

namespace {

// The clock comes before the world because the world is given its address: members are built in
// this order and destroyed in reverse, so the pointer stays good for the world's whole life.
struct ToastWorld {
    engine::FixedClock clock{1.0 / 60};
    engine::World world{engine::WorldServices{.clock = &clock}};
    // Frames last 1/60 s. The added half rounds to the nearest frame, so a float product just
    // under a whole number does not lose one: 0.2 s is 12 frames.
    void Seconds(float s) { world.RunFrames(int(s * 60 + 0.5f)); }
};

TEST(Toast, ShowsItsTextAboveEverythingForItsShortTime) {
    ToastWorld w;
    device::Toast* toast = device::Toast::Create(w.world);
    EXPECT_EQ(device::Toast::Create(w.world), toast);  // one facility per world
    EXPECT_FALSE(toast->showing());
    toast->Show("Saved!");
    w.world.Step();
    EXPECT_EQ(toast->text(), "Saved!");
    ASSERT_NE(w.world.Find("ToastPanel"), nullptr);
    EXPECT_GT(toast->GetComponent<ui::Canvas>()->sortingOrder, 30000);  // over the ad overlay
    // The Step above has used one frame, so about five are left when this returns; the next 12
    // carry the toast past its end.
    w.Seconds(device::Toast::kShortSeconds - 0.1f);
    EXPECT_TRUE(toast->showing());
    w.Seconds(0.2f);
    EXPECT_FALSE(toast->showing());
    EXPECT_EQ(toast->text(), "");
    EXPECT_EQ(w.world.Find("ToastPanel"), nullptr);
}

TEST(Toast, ANewerToastReplacesTheTextAndStartsItsTimeAgain) {
    ToastWorld w;
    device::Toast* toast = device::Toast::Create(w.world);
    toast->Show("first");
    w.Seconds(1.5f);
    toast->Show("second");
    w.Seconds(1.5f);
    // This is 3 s after the first Show but 1.5 s after the second. It tells a restarted time from
    // one that ran on as long as kShortSeconds lies between 1.5 and 3.
    EXPECT_EQ(toast->text(), "second");
    EXPECT_EQ(toast->shownCount(), 2);
}

TEST(Toast, LetsTapsThroughToWhatIsBelow) {
    ToastWorld w;
    device::Toast* toast = device::Toast::Create(w.world);
    toast->Show("hello");
    w.world.Step();
    // Nothing else was created in this world, so a hit could only be a part of the toast.
    EXPECT_EQ(w.world.RaycastAll({360, 1280 - 220}), nullptr);
}

TEST(Reachability, ADefaultRouteOnARealInterfaceCountsAsOnline) {
    // An online row needs just one of the two readers to find a route; an offline row needs both
    // to refuse. In the flags column 0003 contains the up bit 0001, and 0002 does not.
    struct Case {
        const char* v4;
        const char* v6;
        bool online;
    } cases[] = {
        {"Iface\tDestination\tGateway\tFlags\nwlan0\t00000000\t0102A8C0\t0003\n", "", true},
        {"Iface\tDestination\tGateway\tFlags\neth0\t0002A8C0\t00000000\t0001\n", "", false},  // no default
        {"Iface\tDestination\tGateway\tFlags\nlo\t00000000\t00000000\t0001\n", "", false},    // loopback only
        {"Iface\tDestination\tGateway\tFlags\neth0\t00000000\t0102A8C0\t0002\n", "", false},  // not up
        {"",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fe800000000000000000000000000001 "
         "00000400 00000001 00000000 00000003 eth0\n",
         true},
        {"garbage\nmore garbage\n", "nonsense\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device::HasDefaultRouteIpv4(c.v4) || device::HasDefaultRouteIpv6(c.v6), c.online)
            << c.v4 << c.v6;
    EXPECT_EQ(device::SystemReachability(true).internetReachability(),
              device::NetworkReachability::NotReachable);
}

}  // namespace
