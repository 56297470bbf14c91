// The character-select screen through a player's taps: the first start, the arrows at both ends,
// the scroll rule, slot changes that load one preview while the other shows, taps refused while
// that runs, opening slots (ticket, rewarded ad, offline, at the limit), the back key, stored slot
// counts that cannot be trusted, and the start control bringing the slot's layer switches along.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/list_view.h"
#include "select_world.h"
#include "shell/popup.h"
#include "shell/skip_ticket.h"

namespace charselect::test {
namespace {

using testing_support::GameWorldOptions;

// Every test opens the screen through this helper, after its stored data and options are in place,
// because the screen takes over slot and count when it opens.
void OpenSelect(GameWorld& g) { g.Open("CharacterSelect"); }

// Finds the cell by object name, then its child "On". A missing cell or child gives false, the
// same as a mark that is switched off, so a false result alone does not prove that the cell
// exists.
bool ImageOnShown(GameWorld& g, const std::string& cell) {
    engine::GameObject* go = g.world().Find(cell);
    engine::GameObject* on = go ? go->FindChild("On") : nullptr;
    return on && on->activeInHierarchy();
}

TEST(CharacterSelect, FirstStartShowsTwoSlotsWithTheFirstChosen) {
    GameWorld g;
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    // An assert, not an expect: the lines below dereference the pointer, so the test has to stop
    // here if the screen did not open.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g.dm().gameState, DM::CharacterSelect);
    // Slots are counted from 0 in the data, while the cells are named from 1: characterSlot 0 is
    // the cell "Slot1".
    EXPECT_EQ(g.dm().characterSlot, 0);
    EXPECT_EQ(s->m_view->itemCount(), 2);
    EXPECT_TRUE(g.Visible("Slot1"));
    EXPECT_TRUE(g.Visible("Slot2"));
    EXPECT_FALSE(g.Visible("Slot3"));
    EXPECT_TRUE(ImageOnShown(g, "Slot1"));
    EXPECT_FALSE(ImageOnShown(g, "Slot2"));
    EXPECT_FALSE(s->prevButton->activeSelf());
    EXPECT_TRUE(s->nextButton->activeSelf());
    // Preview "0" shows slot 0, "1" waits hidden 100 units to the right.
    EXPECT_TRUE(s->characterObject[0]->activeSelf());
    EXPECT_FALSE(s->characterObject[1]->activeSelf());
    EXPECT_EQ(Loader(g, 0)->currentCharacterSlot, 0);
    EXPECT_FLOAT_EQ(
        s->characterObject[1]->transform().position().x - s->characterObject[0]->transform().position().x,
        100.f);
    EXPECT_TRUE(g.sound().musicSource->isPlaying());
}

TEST(CharacterSelect, ArrowsStopAtBothEnds) {
    GameWorld g;
    g.prefs().SetInt("characterSlotMax", 3);
    g.dm().characterSlotMax = 3;
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    // The handler is called directly because the previous arrow is hidden at slot 0 and cannot be
    // tapped. The handler has to hold the bound itself.
    s->PrevButton();
    EXPECT_EQ(g.dm().characterSlot, 0);
    ASSERT_TRUE(g.Tap("NextButton"));
    // The frames let the first change finish; a second tap during a running change would be
    // refused and the slot would stay at 1.
    g.Frames(3);
    ASSERT_TRUE(g.Tap("NextButton"));
    g.Frames(3);
    EXPECT_EQ(g.dm().characterSlot, 2);
    EXPECT_TRUE(s->prevButton->activeSelf());
    // With three slots open the last index is 2, and 2 + 1 is not below 3, so there is no next
    // slot to offer.
    EXPECT_FALSE(s->nextButton->activeSelf());
    s->NextButton();
    EXPECT_EQ(g.dm().characterSlot, 2);
    EXPECT_TRUE(ImageOnShown(g, "Slot3"));
    EXPECT_FALSE(ImageOnShown(g, "Slot2"));
    EXPECT_FALSE(ImageOnShown(g, "Slot1"));
}

TEST(CharacterSelect, ArrowsScrollLaterSlotsToTheFrontAndEarlyOnesToTheStart) {
    GameWorld g;
    g.dm().characterSlotMax = 10;
    g.dm().characterSlot = 4;
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    EXPECT_EQ(s->m_view->firstShownIndex(), 4);  // slot 5 selected at start: cell 5 first
    s->NextButton();
    g.Frames(3);
    EXPECT_EQ(g.dm().characterSlot, 5);
    EXPECT_EQ(s->m_view->firstShownIndex(), 5);  // cell 6 first
    EXPECT_FLOAT_EQ(s->m_view->scrollPosition(), s->m_view->ItemStart(5));
    // Two steps back go from 5 to 4 to 3. Slot 3 is under the limit of four, so the list goes to
    // its very start and not to the start of item 3.
    for (int i = 0; i < 2; ++i) {
        s->PrevButton();
        g.Frames(3);
    }
    EXPECT_EQ(g.dm().characterSlot, 3);
    EXPECT_FLOAT_EQ(s->m_view->scrollPosition(), s->m_view->ItemStart(0));  // below four: the list's start
    EXPECT_EQ(s->m_view->firstShownIndex(), 0);
}

TEST(CharacterSelect, ASlotChangeLoadsTheHiddenPreviewAndSwapsThem) {
    GameWorld g;
    // A full record gives the preview clothes to load, so the change lasts several frames and the
    // state in between can be checked.
    PutFullRecord(g.prefs(), 1);
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    // Taken before the change: the hidden preview waits 100 units to the right and must end up at
    // exactly this place.
    const float shownX = s->characterObject[0]->transform().position().x;
    ASSERT_TRUE(g.Tap("Slot2"));
    EXPECT_EQ(g.dm().characterSlot, 1);
    EXPECT_TRUE(s->isCharacterLoading);
    EXPECT_TRUE(s->loadingAnimation->activeSelf());
    // During a load the arrows are checked by the alpha of their images, whereas at the ends of
    // the list they are checked by whether the button object is active.
    EXPECT_FLOAT_EQ(s->prevImage()->color.a, 0.f);
    EXPECT_FLOAT_EQ(s->nextImage()->color.a, 0.f);
    EXPECT_TRUE(s->characterObject[1]->activeSelf());

    // While it loads, cells and arrows do nothing and add-slot opens nothing.
    ASSERT_TRUE(g.Tap("Slot1"));
    // From slot 1 a step back to slot 0 would normally be allowed, so the running load is what
    // keeps the slot at 1 here.
    s->PrevButton();
    s->AddSlotButton();
    EXPECT_EQ(g.dm().characterSlot, 1);
    EXPECT_EQ(g.dm().characterSlotMax, 2);
    EXPECT_TRUE(ImageOnShown(g, "Slot2"));

    ASSERT_TRUE(g.FramesUntil([&] { return !s->isCharacterLoading; }, 60));
    EXPECT_EQ(s->currentCharacterObject, 1);
    EXPECT_FLOAT_EQ(s->characterObject[1]->transform().position().x, shownX);
    EXPECT_FALSE(s->characterObject[0]->activeSelf());
    EXPECT_FALSE(s->loadingAnimation->activeSelf());
    EXPECT_FLOAT_EQ(s->prevImage()->color.a, 1.f);
    EXPECT_EQ(Loader(g, 1)->currentCharacterSlot, 1);
    // The slot number alone could be right on an undressed preview; the sprite shows that the
    // clothes of record 1 arrived too.
    EXPECT_EQ(SlotSprite(s->characterObject[1], "shirt"), "Sprites/10002_1");
}

TEST(CharacterSelect, GoingBackToTheOtherPreviewsSlotNeedsNoLoad) {
    GameWorld g;
    PutFullRecord(g.prefs(), 0);
    PutFullRecord(g.prefs(), 1);
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    // Preview "1" takes slot 1 while preview "0" is hidden but keeps slot 0. That leftover is what
    // the step back can reuse.
    s->NextButton();
    ASSERT_TRUE(g.FramesUntil([&] { return !s->isCharacterLoading; }, 60));
    s->PrevButton();
    // Preview "0" still shows slot 0: the swap happens in the same step, with no frame of loading.
    EXPECT_FALSE(s->isCharacterLoading);
    EXPECT_EQ(s->currentCharacterObject, 0);
    EXPECT_TRUE(s->characterObject[0]->activeSelf());
    EXPECT_FALSE(s->characterObject[1]->activeSelf());
    EXPECT_EQ(Loader(g, 0)->currentCharacterSlot, 0);
}

TEST(CharacterSelect, AddSlotWithATicketOpensSelectsAndStoresIt) {
    GameWorld g;
    g.prefs().SetInt("skipTicket", 1);
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("AddSlotButton"));
    g.Frames(2);
    // The new slot's index equals the old count: two slots were open, so the third has index 2 and
    // becomes the selected one. The stored count has to follow the running one, or the slot would
    // be lost on the next run.
    EXPECT_EQ(g.dm().characterSlotMax, 3);
    EXPECT_EQ(g.prefs().GetInt("characterSlotMax"), 3);
    EXPECT_EQ(g.dm().characterSlot, 2);
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 0);
    EXPECT_EQ(g.ToastText(), g.Text("TicketUsed"));
    EXPECT_TRUE(g.Visible("Slot3"));
    EXPECT_TRUE(ImageOnShown(g, "Slot3"));
    EXPECT_FALSE(ImageOnShown(g, "Slot1"));
    EXPECT_FALSE(Screen(g)->nextButton->activeSelf());
}

TEST(CharacterSelect, TwoAddSlotTapsInOneFrameSpendOneTicketForOneSlot) {
    GameWorld g;
    g.prefs().SetInt("skipTicket", 1);
    OpenSelect(g);
    // Both before the grant at the end of the frame: the second finds the ticket on its way.
    Screen(g)->AddSlotButton();
    Screen(g)->AddSlotButton();
    g.Frames(2);
    EXPECT_EQ(g.dm().characterSlotMax, 3);
    EXPECT_EQ(g.prefs().GetInt("characterSlotMax"), 3);
    // The default of -1 tells a ticket count that was stored as 0 from one that is not stored at
    // all.
    EXPECT_EQ(g.prefs().GetInt("skipTicket", -1), 0);
}

TEST(CharacterSelect, AddSlotWithoutATicketOpensItAfterTheRewardedAd) {
    GameWorld g;
    g.Seconds(1.5f);  // the rewarded ad loads
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("AddSlotButton"));
    // The tap only starts the ad. The count must stay at 2 until the reward has been earned.
    EXPECT_EQ(g.dm().characterSlotMax, 2);
    ASSERT_TRUE(g.FramesUntil([&] { return g.Visible("AdClose"); }, 120));
    // Watched to its reward, then closed.
    g.Seconds(6);
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Frames(3);
    EXPECT_EQ(g.dm().characterSlotMax, 3);
    EXPECT_EQ(g.dm().characterSlot, 2);
    // The reward opens the slot directly and leaves no ticket behind.
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 0);
}

TEST(CharacterSelect, ARewardedAdClosedEarlyOpensNoSlotAndSaysWhy) {
    GameWorld g;
    g.Seconds(1.5f);  // the rewarded ad loads
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("AddSlotButton"));
    ASSERT_TRUE(g.FramesUntil([&] { return g.Visible("AdClose"); }, 120));
    // One second, against six in the test above: the ad can already be closed, but the reward has
    // not been earned.
    g.Seconds(1);
    ASSERT_TRUE(g.Tap("AdClose"));
    g.Frames(3);
    EXPECT_EQ(g.dm().characterSlotMax, 2);
    EXPECT_EQ(g.ToastText(), g.Text("RewardNotEarned"));
}

// The slot the player last chose is where the next run opens, within the slots that are open.
TEST(CharacterSelect, TheNextRunOpensOnTheSlotLastChosen) {
    struct Case {
        const char* name;
        // An ASSERT inside one of these lambdas returns from the lambda only, so the rest of the
        // case still runs after a failure.
        std::function<void(GameWorld&)> choose;  // in the first run
        int opensOn;
    };
    // Two slots are open, so the valid indexes are 0 and 1: a stored 7 comes down to 1 and a
    // stored -4 goes up to 0. In the arrow case the 40 frames let the first change finish, since
    // the second tap would be refused while it runs.
    const Case cases[] = {
        {"a slot cell", [](GameWorld& g) { ASSERT_TRUE(g.Tap("Slot2")); }, 1},
        {"there and back with the arrows",
         [](GameWorld& g) {
             ASSERT_TRUE(g.Tap("NextButton"));
             g.Frames(40);
             ASSERT_TRUE(g.Tap("PrevButton"));
         },
         0},
        {"a stored slot past the open ones", [](GameWorld& g) { g.prefs().SetInt("lastSlot", 7); }, 1},
        {"a negative stored slot", [](GameWorld& g) { g.prefs().SetInt("lastSlot", -4); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        PutFullRecord(g.prefs(), 1);
        OpenSelect(g);
        g.Frames(5);
        k.choose(g);
        // Lets the chosen slot finish loading before the restart.
        g.Frames(40);
        g.Restart();
        OpenSelect(g);
        g.Frames(40);
        EXPECT_EQ(g.dm().characterSlot, k.opensOn);
        EXPECT_TRUE(Screen(g)->list()[size_t(k.opensOn)]->IsSelected);
        // Either preview may be the one on show, so the check follows whichever is active.
        for (int i = 0; i < 2; ++i)
            if (Screen(g)->characterObject[size_t(i)]->activeSelf()) {
                EXPECT_EQ(Loader(g, i)->currentCharacterSlot, k.opensOn);
            }
    }
}

TEST(CharacterSelect, AddSlotOfflineShowsTheNetworkToastAndOpensNothing) {
    GameWorldOptions o;
    o.online = false;
    GameWorld g(o);
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("AddSlotButton"));
    g.Frames(2);
    EXPECT_EQ(g.dm().characterSlotMax, 2);
    EXPECT_EQ(g.ToastText(), g.Text("NetworkError"));
}

// Two slot changes asked for in one frame run one after the other: one preview shows, and it shows
// the selected slot; a ticket goes only for a slot that opened.
TEST(CharacterSelect, SlotChangesInOneFrameAreServedOneAtATime) {
    struct Case {
        const char* name;
        std::vector<std::string> clicks;  // in one frame
        bool rewardDuringTheChange;       // a rewarded slot arrives while the change runs
        int slots, selected, tickets;     // afterwards
    };
    // Each case starts with two slots and two tickets. Adding twice opens one slot: 3 slots, index
    // 2 selected, 1 ticket left, as the second click costs nothing. When the cell comes first, the
    // add is refused and both tickets stay. A reward is different: it is already earned, so it is
    // kept until the running change ends and then opens the third slot without a ticket.
    const Case cases[] = {
        {"add a slot twice with two tickets", {"AddSlotButton", "AddSlotButton"}, false, 3, 2, 1},
        {"add a slot, then a slot cell", {"AddSlotButton", "Slot2"}, false, 3, 2, 1},
        {"a slot cell, then add a slot", {"Slot2", "AddSlotButton"}, false, 2, 1, 2},
        {"a slot cell, then the arrow", {"Slot2", "NextButton"}, false, 2, 1, 2},
        {"a rewarded slot while a slot change runs", {"Slot2"}, true, 3, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        g.prefs().SetInt("skipTicket", 2);
        PutFullRecord(g.prefs(), 1);  // dressed, so that loading it takes frames
        OpenSelect(g);
        g.Frames(5);
        ASSERT_TRUE(g.ClicksInOneFrame(k.clicks));
        if (k.rewardDuringTheChange) {
            // Without a change in progress the reward would arrive at an idle screen and the case
            // would test nothing.
            ASSERT_TRUE(Screen(g)->isCharacterLoading);
            // The type has to be set before the call below, which takes no argument to say what
            // the reward is for.
            g.dm().rewardType = DM::AddSlot;
            g.ads().UserEarnedReward();
        }
        ASSERT_TRUE(g.FramesUntil([&] { return !Screen(g)->slotChangeBusy(); }, 300));
        // Gives a wrongly queued second change time to start, which the next check would then see.
        g.Frames(3);
        EXPECT_FALSE(Screen(g)->slotChangeBusy()) << "a second change ran after the first";
        EXPECT_EQ(g.dm().characterSlotMax, k.slots);
        // The default of 2 covers the cases that open no slot and so may never store a count.
        EXPECT_EQ(g.prefs().GetInt("characterSlotMax", 2), k.slots);
        EXPECT_EQ(g.dm().characterSlot, k.selected);
        EXPECT_EQ(g.prefs().GetInt("skipTicket"), k.tickets);
        int shown = 0;
        for (int i = 0; i < 2; ++i)
            if (Screen(g)->characterObject[size_t(i)]->activeSelf()) {
                ++shown;
                EXPECT_EQ(Loader(g, i)->currentCharacterSlot, k.selected) << "preview " << i;
            }
        EXPECT_EQ(shown, 1);
        int marked = 0;
        // A bool adds 0 or 1, so the sum is the number of selected entries. Exactly one may be
        // marked, and the line after next checks which.
        for (const auto& e : Screen(g)->list()) marked += e->IsSelected;
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(Screen(g)->list()[size_t(k.selected)]->IsSelected);
        EXPECT_FALSE(Screen(g)->loadingAnimation->activeSelf());
    }
}

TEST(CharacterSelect, AtTwentySlotsAddSlotOnlyShowsTheToast) {
    GameWorld g;
    g.prefs().SetInt("skipTicket", 3);
    g.dm().characterSlotMax = 20;
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("AddSlotButton"));
    g.Frames(2);
    EXPECT_EQ(g.dm().characterSlotMax, 20);
    // The limit has to be tested before a ticket is spent: all three are still there.
    EXPECT_EQ(g.prefs().GetInt("skipTicket"), 3);
    EXPECT_EQ(g.ToastText(), g.Text("SlotMax"));
    EXPECT_FALSE(g.Visible("AdClose"));
}

// "Add a slot" looks spent exactly while every slot is open, from the start or from the tap that
// opened the twentieth; the spent button still takes the tap that tells why.
TEST(CharacterSelect, AddSlotLooksSpentOnceEverySlotIsOpen) {
    // Gives an empty name when the image or its sprite is missing, so the comparison fails with a
    // readable message instead of a crash.
    auto sprite = [](GameWorld& g) {
        const auto* img = Screen(g)->addSlotImage;
        return img && img->sprite ? img->sprite->name : std::string();
    };
    struct Case {
        int open;
        bool spentAtStart, spentAfterATap;
    };
    // The one ticket lets the tap open a slot without an ad: 18 becomes 19 and the button keeps
    // its look, 19 becomes 20 and it changes, and at 20 it looks spent from the start and the tap
    // opens nothing.
    for (const Case& k : {Case{18, false, false}, Case{19, false, true}, Case{20, true, true}}) {
        SCOPED_TRACE(k.open);
        GameWorld g;
        g.prefs().SetInt("skipTicket", 1);
        g.dm().characterSlotMax = k.open;
        OpenSelect(g);
        const engine::Color ink = Screen(g)->addSlotLabel->color;
        EXPECT_EQ(sprite(g), k.spentAtStart ? "Sprites/UI/slot_add_spent" : "Sprites/UI/slot_add");
        ASSERT_TRUE(g.Tap("AddSlotButton"));
        g.Frames(3);
        EXPECT_EQ(sprite(g), k.spentAfterATap ? "Sprites/UI/slot_add_spent" : "Sprites/UI/slot_add");
        // The label colour must change exactly when the tap changes the look, which is only the
        // case with 19 slots. With 20 the ink was read when the button already looked spent, so it
        // stays equal.
        EXPECT_EQ(!(Screen(g)->addSlotLabel->color == ink), k.spentAfterATap != k.spentAtStart);
        EXPECT_TRUE(Screen(g)->addSlotImage->GetComponent<ui::Button>()->interactable);
        if (k.spentAtStart) {
            EXPECT_EQ(g.ToastText(), g.Text("SlotMax"));
        }
    }
}

TEST(CharacterSelect, BackKeyOpensTheQuitPanelAndClosesIt) {
    GameWorld g;
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    g.world().QueueInput({GameWorld::Type::BackKey, {}});
    g.Frames(1);
    EXPECT_TRUE(g.dm().isPopup);
    EXPECT_EQ(s->popupScript->popupState, shell::Popup::Quit);
    EXPECT_TRUE(g.Visible("QuitYesButton"));
    // The same key closes the panel when it is open, so the second press must not open another.
    g.world().QueueInput({GameWorld::Type::BackKey, {}});
    g.Frames(1);
    EXPECT_FALSE(g.dm().isPopup);
}

// A stored count is the player's data: out of range it must never index past the slot list.
struct StoredCount {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    int stored, slot;
    int wantMax, wantSlot;
};
class StoredSlotCounts : public ::testing::TestWithParam<StoredCount> {};

TEST_P(StoredSlotCounts, AreBoundedToWhatCanBeOpen) {
    const StoredCount& p = GetParam();
    GameWorld g;
    // Written before the screen opens, because opening it is what brings the values into range.
    g.dm().characterSlotMax = p.stored;
    g.dm().characterSlot = p.slot;
    OpenSelect(g);
    CharacterSelect* s = Screen(g);
    EXPECT_EQ(g.dm().characterSlotMax, p.wantMax);
    EXPECT_EQ(g.dm().characterSlot, p.wantSlot);
    EXPECT_EQ(s->m_view->itemCount(), p.wantMax);
    // The next arrow shows only if a later slot is open: 0 + 1 is below 2, but 19 + 1 is not below
    // 20.
    EXPECT_EQ(s->nextButton->activeSelf(), p.wantSlot + 1 < p.wantMax);
    // Called directly, so it also runs where the arrow is hidden. From slot 0 of 2 it moves to 1;
    // from the last slot it must stay.
    s->NextButton();
    g.Frames(3);
    EXPECT_LT(g.dm().characterSlot, p.wantMax);
}

// A count of 25 is cut to 20 and slot 19 remains valid; a count of 0 rises to the 2 slots of a
// first start; slot 5 with two open becomes the last one, 1.
INSTANTIATE_TEST_SUITE_P(CharacterSelect, StoredSlotCounts,
                         ::testing::Values(StoredCount{"TwentyFive", 25, 19, 20, 19},
                                           StoredCount{"Zero", 0, 0, 2, 0},
                                           StoredCount{"SlotPastTheOpenOnes", 2, 5, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterSelect, StartDuringASlotChangeKeepsTheSlotsStoredLayerSwitch) {
    GameWorld g;
    PutFullRecord(g.prefs(), 1, /*shirtLayer=*/0);
    OpenSelect(g);
    ASSERT_TRUE(g.Tap("Slot2"));
    ASSERT_TRUE(Screen(g)->isCharacterLoading);  // the preview has not reached the shirt yet
    ASSERT_TRUE(g.Tap("StartButton"));
    g.Frames(2);
    ASSERT_NE(g.world().Find("GameManager"), nullptr);
    EXPECT_EQ(g.dm().characterSlot, 1);
    // Indexed by slot, then by clothing part. The value must come from the stored record, since
    // the half-loaded preview had no shirt state of its own to hand over when start was tapped.
    EXPECT_EQ(g.dm().layerState[1][DM::Shirt], 0);
}

}  // namespace
}  // namespace charselect::test
