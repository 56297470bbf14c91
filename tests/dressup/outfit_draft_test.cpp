// A slot's draft: unsaved changes kept when the game is closed, offered back on the slot's next
// dress-up screen, and dropped by a save, a leave without saving or a discard. The store is the
// real file across a restart of the game.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/game_manager.h"
#include "shell/popup.h"
#include "support/game_world.h"

namespace dressup::test {
namespace {

using DM = data::DataManager;
using testing_support::GameWorld;

// Gathers the keys that begin with the draft prefix, whatever their slot or value type, so
// comparing the result with an empty list proves that no stray draft value is left. The views are
// copied into strings.
std::vector<std::string> DraftKeys(store::PrefStore& prefs) {
    std::vector<std::string> out;
    prefs.ForEach([&](std::string_view k, bool, int32_t, std::string_view) {
        // Searching backwards from position 0 can match only at the start of the key, so this is a
        // plain "starts with" test.
        if (k.rfind(data::record::kDraftPrefix, 0) == 0) out.emplace_back(k);
    });
    return out;
}

// Also false when there is no GameManager, which lets a test ask after the player has left the
// dress-up screen without a null dereference.
bool OfferShown() {
    engine::GameObject* panel =
        GameManager::instance ? GameManager::instance->popupScript->Panel(shell::Popup::Draft) : nullptr;
    return panel && panel->activeInHierarchy();
}

// A background and the shirt's layer switch changed, then the window closed (what SIGTERM becomes).
void ChangeAndClose(GameWorld& g) {
    // The dress-up screen must be open here, since the instance is used unchecked.
    GameManager& gm = *GameManager::instance;
    gm.ChangeMenu(DM::Background);
    // ChangeEquip and LayerButton take no category: they act on the menu chosen just before, so
    // each ChangeMenu has to come first. Index 3 of the backgrounds is item 23004.
    gm.ChangeEquip(3);
    gm.ChangeMenu(DM::Shirt);
    gm.LayerButton(false);
    g.Frames(2);
    g.world().QueueInput({engine::InputEvent::Type::Quit, {}});
    // Quit is only queued above; this frame is what delivers it.
    g.Frames(1);
}

TEST(Draft, AnUnsavedChangeSurvivesACloseAndEachAnswerToTheOfferEndsAsThePlayerChose) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;  // after the offer shows
        // Negative when the answers lead off the dress-up screen; then the active scene is checked
        // instead.
        int background;                 // the one the screen shows afterwards
        int shirtLayer;
        bool draftKept;
        const char* savedBackground;  // the saved record's value ("" for none)
        const char* toast;            // a locale key, or ""
    };
    // Restoring alone keeps the draft, because the changes are still unsaved; only the save or the
    // leave that follows ends it. Where nothing is kept, the shirt's layer goes back to 1.
    const Case cases[] = {
        {"restore", {"DraftRestoreButton"}, 3, 0, true, "", ""},
        {"discard", {"DraftDiscardButton"}, 0, 1, false, "", ""},
        {"restore, then save",
         {"DraftRestoreButton", "SaveButton", "SaveYesButton"},
         3,
         0,
         false,
         "23004",
         "Saved"},
        {"restore, then leave without saving",
         {"DraftRestoreButton", "HomeButton", "LeaveButton"},
         -1,
         1,
         false,
         "",
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        g.OpenMainGame();
        // With a fresh store there is nothing to offer, so the offer seen after the restart can
        // only come from the close.
        ASSERT_FALSE(OfferShown());
        ChangeAndClose(g);
        ASSERT_TRUE(g.world().quitRequested());
        EXPECT_TRUE(data::record::HasDraft(g.prefs(), 0));
        EXPECT_FALSE(g.prefs().HasKey("0_23000")) << "a draft is no save";

        g.Restart();
        g.OpenMainGame();
        g.Frames(1);
        ASSERT_TRUE(OfferShown());
        // The draft is already worn before any answer, so a restore has only to keep it, while a
        // discard has to bring index 0 and layer 1 back.
        EXPECT_EQ(GameManager::instance->equipState[DM::Background].index, 3)
            << "the draft shows behind the offer";
        EXPECT_EQ(g.dm().layerState[0][DM::Shirt], 0);
        for (const std::string& tap : k.taps) {
            ASSERT_TRUE(g.Tap(tap));
            // Gives a popup opened by one tap time to appear before the next tap looks for its
            // button.
            g.Frames(2);
        }
        EXPECT_FALSE(OfferShown());
        if (k.background >= 0) {
            ASSERT_NE(GameManager::instance, nullptr);
            EXPECT_EQ(GameManager::instance->equipState[DM::Background].index, k.background);
        } else {
            EXPECT_EQ(g.world().activeScene()->name(), "CharacterSelect");
        }
        EXPECT_EQ(g.dm().layerState[0][DM::Shirt], k.shirtLayer);
        EXPECT_EQ(data::record::HasDraft(g.prefs(), 0), k.draftKept);
        // HasDraft answers with a single yes or no; the key list also catches one value left
        // behind.
        if (!k.draftKept) {
            EXPECT_EQ(DraftKeys(g.prefs()), std::vector<std::string>{});
        }
        EXPECT_EQ(g.prefs().GetString("0_23000"), k.savedBackground);
        // An empty key means that the case makes no claim about a toast.
        if (*k.toast) {
            EXPECT_EQ(g.ToastText(), g.Text(k.toast));
        }
    }
}

TEST(Draft, NoChangeSinceTheLastSaveOrLoadKeepsNoDraft) {
    struct Case {
        const char* name;
        bool change, save;
    };
    const Case cases[] = {{"opened and closed", false, false}, {"changed and saved", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        g.OpenMainGame();
        if (k.change) {
            GameManager::instance->ChangeMenu(DM::Background);
            GameManager::instance->ChangeEquip(2);
        }
        if (k.save) {
            ASSERT_TRUE(GameManager::instance->SaveCoordi());
        }
        g.Frames(2);
        g.world().QueueInput({engine::InputEvent::Type::Quit, {}});
        g.Frames(1);
        EXPECT_EQ(DraftKeys(g.prefs()), std::vector<std::string>{});
        // The store was checked above; reopening checks that the screen agrees with it.
        g.Restart();
        g.OpenMainGame();
        g.Frames(1);
        EXPECT_FALSE(OfferShown());
    }
}

// A draft is the player's data like a save: damaged values leave their categories fresh, a mark of
// the wrong kind offers nothing, and a discard removes every key of it.
TEST(Draft, ADamagedDraftOpensSafelyAndGoesWhole) {
    struct Case {
        const char* name;
        // Writes the prepared values straight into the store. It runs before the screen opens,
        // because opening is when a draft is picked up.
        std::function<void(store::PrefStore&)> put;
        bool offered;
    };
    const Case cases[] = {
        {"values not in the writer's form",
         [](store::PrefStore& p) {
             p.SetInt("draft_0", 1);
             p.SetString("draft_0_23000", "23x04");
             p.SetString("draft_0_22000", "22001,nan,1|,,|-5,1,1");
             p.SetString("draft_0_7000", "7001|99");
             p.SetString("draft_layer_0_10000", "yes");
         },
         true},
        {"a mark of the wrong kind",
         [](store::PrefStore& p) {
             // The background value here is well formed and would give index 3, so the index 0
             // expected below shows that the mark alone rules the draft out.
             p.SetString("draft_0", "1");
             p.SetString("draft_0_23000", "23004");
         },
         false},
        {"a mark that is not 1",
         [](store::PrefStore& p) {
             p.SetInt("draft_0", 7);
             p.SetString("draft_0_23000", "23004");
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        k.put(g.prefs());
        g.OpenMainGame();
        g.Frames(1);
        ASSERT_EQ(OfferShown(), k.offered);
        // Index 0 and layer 1 are what a fresh slot shows, so no damaged value has reached the
        // look.
        EXPECT_EQ(GameManager::instance->equipState[DM::Background].index, 0);
        EXPECT_EQ(g.dm().layerState[0][DM::Shirt], 1);
        // Without an offer there is no discard button to tap, and the test makes no claim about
        // the keys that stay.
        if (!k.offered) continue;
        ASSERT_TRUE(g.Tap("DraftDiscardButton"));
        g.Frames(2);
        EXPECT_EQ(DraftKeys(g.prefs()), std::vector<std::string>{});
        EXPECT_FALSE(OfferShown());
    }
}

TEST(Draft, ADraftBelongsToItsSlotAlone) {
    GameWorld g;
    g.OpenMainGame();
    ChangeAndClose(g);
    g.Restart();
    // The slot is switched after the restart and before the screen opens, so the screen loads slot
    // 1 from the start.
    g.dm().characterSlot = 1;
    g.OpenMainGame();
    g.Frames(1);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(GameManager::instance->equipState[DM::Background].index, 0);
    // Opening another slot must not use up the draft of slot 0.
    EXPECT_TRUE(data::record::HasDraft(g.prefs(), 0));
}

}  // namespace
}  // namespace dressup::test
