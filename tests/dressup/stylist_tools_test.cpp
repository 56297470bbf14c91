// The stylist's tools on the dress-up screen, played with real input where a player would use it:
// the shuffle under its rules and locks, undo and redo of every kind of change, the zoom, and the
// sticker bin.
#include "dressup/stylist_tools.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "dressup/dressup_state.h"
#include "dressup/dressup_world.h"
#include "dressup/equip_item_ui.h"
#include "dressup/outfit_history.h"
#include "dressup/sticker_bin.h"
#include "dressup/view_zoom.h"
#include "platform/render/camera.h"
#include "shell/popup.h"
#include "support/game_world.h"

namespace dressup::test {
namespace {

using T = engine::InputEvent::Type;

// These three look the object up afresh at each call, so a test can call them again after a
// restart instead of holding a reference into the old scene. The results are dereferenced
// unchecked: the dress-up screen must be open.
StylistTools& Tools(engine::World& w) { return *w.FindObjectOfType<StylistTools>(); }
ViewZoom& Zoom(engine::World& w) { return *w.FindObjectOfType<ViewZoom>(); }
render::Camera& Camera(engine::World& w) { return *w.Find("Main Camera")->GetComponent<render::Camera>(); }

// A negative index means that nothing is worn in the category; index 0 is already a real item.
bool Chosen(const GameManager& gm, int c) { return gm.equipState[size_t(c)].index >= 0; }
// The index must not be negative, because the cast to size_t would turn -1 into a huge position.
// Free means that neither kind of ad stands before the item.
bool FreeItem(const DM& dm, int c, int index) {
    const int t = dm.equipData[size_t(c)][size_t(index)].Adtype();
    return t != DM::Interstitial && t != DM::Reward;
}

// Everything of the dump that makes the look: the selection, the marks, the drawing, the stickers,
// the background and the layer switches (not the animation, which a change may start).
nlohmann::json LookDump(DressupWorld& w) {
    nlohmann::json d = DumpState(w.gm());
    d.erase("animation");
    // Scroll directions and panel positions can change between two dumps of the same look, for
    // instance while a panel slides, and would make an undo look wrong when it is right.
    d.erase("isSideScroll");
    d.erase("isHideScroll");
    d.erase("sidePanelX");
    d.erase("colorPanelShown");
    d.erase("colourways");  // the swatches come and go with the side panel's slide
    // Added by hand from the test world, so that a step which changes only the background still
    // makes two dumps differ.
    d["background"] = w.Background();
    // The pack's transparent placeholder and an empty slot both draw nothing.
    for (auto& slot : d["slots"])
        if (slot.value("sprite", "") == DressupWorld::kPlaceholder) {
            // Both ways of drawing nothing are brought to one form: a null attachment and no
            // sprite entry. Without this, an undo that empties a slot instead of putting the
            // placeholder back would count as a difference.
            slot["attachment"] = nullptr;
            slot.erase("sprite");
        }
    return d;
}

// On a mismatch, only what differs.
testing::AssertionResult SameDump(const nlohmann::json& got, const nlohmann::json& want) {
    // The diff is a JSON patch that turns the wanted dump into the one received, so the values
    // printed on a failure are the received ones.
    if (got == want) return testing::AssertionSuccess();
    return testing::AssertionFailure() << nlohmann::json::diff(want, got).dump();
}

// ---------------------------------------------------------------- shuffle

// Over many seeded shuffles, with some categories locked and every option on: the outfit rules
// hold, only free items are chosen, locked categories stay, and no ad or ticket is touched.
TEST(Shuffle, TwoHundredSeededShufflesKeepEveryRuleAndEveryLock) {
    // The full game world is used here because the test watches the ad network and the tickets as
    // well as the outfit.
    testing_support::GameWorld g;
    g.OpenMainGame();
    g.Seconds(1.2f);  // the ads have loaded: a shuffle that asked for one would show it
    g.prefs().SetInt("skipTicket", 2);
    GameManager& gm = *GameManager::instance;
    StylistTools& tools = Tools(g.world());
    // A fixed seed makes the run repeatable, so a failure comes back at the same round number.
    tools.Reseed(20261224);
    tools.options = {.pet = true, .background = true, .pose = true};
    // A skirt is on and locked, so the pants may never come; the eyes and the glasses are locked too.
    gm.ChangeMenu(DM::Skirt);
    // Index 1 puts a skirt on before the lock is set. A lock on a bare skirt would not keep the
    // pants away, so the later check on the pants depends on this line.
    gm.ChangeEquip(1);
    for (int c : {int(DM::Eye), int(DM::Skirt), int(DM::Glasses)}) tools.SetLock(c, true);
    g.Frames(2);
    // A copy, not a reference: the live state changes with each shuffle, and the locked categories
    // are compared with this one.
    const std::vector<GameManager::EquipState> before = gm.equipState;
    // Counts the stored keys that begin with "item_". Each comparison adds 1 or 0, and the same
    // count after the shuffles must match, which shows that no unlock was added.
    const int unlocksBefore = [&] {
        int n = 0;
        g.prefs().ForEach(
            [&](std::string_view k, bool, int32_t, std::string_view) { n += k.rfind("item_", 0) == 0; });
        return n;
    }();

    const auto* character = gm.equipCharacter;
    const int hairColours = 8;
    for (int round = 0; round < 200; ++round) {
        tools.Shuffle();
        g.Frames(1);
        SCOPED_TRACE("shuffle " + std::to_string(round));
        EXPECT_FALSE(Chosen(gm, DM::Skirt) && Chosen(gm, DM::Pants)) << "a skirt with pants";
        // Starting the inner loop at c + 1 visits each pair of categories once and never compares
        // a category with itself. Empty categories are passed on with their negative index.
        for (int c = DM::Brow; c <= DM::Glasses; ++c)
            for (int k = c + 1; k <= DM::Glasses; ++k)
                EXPECT_FALSE(
                    g.dm().Excludes(c, gm.equipState[size_t(c)].index, k, gm.equipState[size_t(k)].index))
                    << "worn together: " << gm.GetUID(c, gm.equipState[size_t(c)].index) << " and "
                    << gm.GetUID(k, gm.equipState[size_t(k)].index);
        if (Chosen(gm, DM::Shirt)) {
            // Sleeveless under a sleeved outer; a vest leaves the shirt's sleeves on.
            const bool sleevedOuter =
                Chosen(gm, DM::Outer) &&
                !g.dm().IsSleevelessOuter(gm.GetUID(DM::Outer, gm.equipState[DM::Outer].index));
            // Three cases meet in this one comparison: with no outer or with a vest the shirt
            // keeps its sleeves, so both sides are false; with a sleeved outer both are true.
            EXPECT_EQ(character->sleeveless(), sleevedOuter) << "shirt form against the outer";
        }
        for (int c : {int(DM::Banghair), int(DM::Backhair), int(DM::Sidehair)}) {
            const auto& s = gm.equipState[size_t(c)];
            // The colour is checked even when no hair is worn in the part, because the state keeps
            // a colour for it all the same. Colours count from 1, not from 0.
            EXPECT_GE(s.hairColor, 1);
            EXPECT_LE(s.hairColor, hairColours);
            if (s.index >= 0) {
                // From here the drawing is checked, not the state: the skeleton slot for this part
                // must hold the sprite of the chosen item in the chosen colour. Item 7001 in
                // colour 3 would have to show "Sprites/7001_3".
                const std::string slot = character->PartName(c, 1);
                const int UID = gm.GetUID(c, s.index);
                auto* sk = gm.equipCharacter->GetComponent<skeleton::SkeletonAnimation>();
                const skeleton::Slot* drawn = sk->skeleton().FindSlot(slot);
                ASSERT_TRUE(drawn && drawn->attachment && drawn->attachment->sprite) << slot;
                EXPECT_EQ(drawn->attachment->sprite->name,
                          "Sprites/" + std::to_string(UID) + "_" + std::to_string(s.hairColor));
            }
        }
        for (int c = 1; c < int(gm.equipState.size()); ++c) {
            const int index = gm.equipState[size_t(c)].index;
            // Stickers are left out because several can be placed at once; they are checked below
            // through their objects in the scene.
            if (index >= 0 && c != DM::Pet) {
                EXPECT_TRUE(FreeItem(g.dm(), c, index)) << "locked item in " << c;
            }
        }
        for (int c : {int(DM::Eye), int(DM::Skirt), int(DM::Glasses)}) {
            EXPECT_EQ(gm.equipState[size_t(c)].index, before[size_t(c)].index) << "locked category " << c;
        }
        // Follows from the locked skirt: with a skirt held on, no shuffle may choose pants.
        EXPECT_LT(gm.equipState[DM::Pants].index, 0);
        for (engine::Transform* t : gm.accessoryTransform->children()) {
            // A sticker removed by a shuffle can still be listed among the children while it waits
            // to be destroyed, and must not be judged as part of the new look.
            if (t->gameObject()->destroyed()) continue;
            // The object's name begins with the item's number, and stoi stops at the first
            // character that is not a digit.
            const int UID = std::stoi(t->gameObject()->name);
            EXPECT_TRUE(FreeItem(g.dm(), DM::Pet, gm.GetIndex(DM::Pet, UID))) << "locked sticker";
        }
        // Asked in every round, since an advert that opened and closed again would leave no trace
        // to find after the loop.
        EXPECT_FALSE(g.network().showingFullScreen()) << "an ad";
    }
    EXPECT_EQ(g.prefs().GetInt("skipTicket", 0), 2);
    int unlocksAfter = 0;
    g.prefs().ForEach([&](std::string_view k, bool, int32_t, std::string_view) {
        unlocksAfter += k.rfind("item_", 0) == 0;
    });
    EXPECT_EQ(unlocksAfter, unlocksBefore);
}

TEST(Shuffle, TheSameSeedGivesTheSameLooksAndOptionsKeepPetBackgroundAndPoseOut) {
    // Each run builds its own world, so the seed is the only thing that differs between two runs.
    // The result is the sequence of five selections.
    auto run = [](uint32_t seed) {
        DressupWorld w;
        w.Open();
        Tools(w.world()).Reseed(seed);
        std::vector<nlohmann::json> looks;
        for (int i = 0; i < 5; ++i) {
            w.Tap("ShuffleButton");
            looks.push_back(DumpState(w.gm())["selection"]);
            // The options are left at their defaults here, and under those a shuffle adds no
            // sticker and leaves background and pose at index 0.
            EXPECT_EQ(w.StickerCount(), 0);
            EXPECT_EQ(w.gm().equipState[DM::Background].index, 0);
            EXPECT_EQ(w.gm().equipState[DM::Pose].index, 0);
        }
        return looks;
    };
    EXPECT_EQ(run(5), run(5));
    // The two sequences need to differ in only one of their five looks, so two seeds that happen
    // to share a single look do not fail the test.
    EXPECT_NE(run(5), run(6));
}

TEST(Shuffle, ABottomLockDecidesTheOtherBottom) {
    struct Case {
        const char* name;
        int locked;
        bool lockedWorn;
        // -1 makes no demand: with the skirt locked bare, pants may come or stay away from one
        // shuffle to the next.
        int expectWorn;  // the bottom every shuffle must show
    };
    const Case cases[] = {
        {"locked pants worn keep the skirt off", DM::Pants, true, DM::Pants},
        {"locked bare skirt leaves pants to the shuffle", DM::Skirt, false, -1},
        {"locked skirt worn keeps the pants off", DM::Skirt, true, DM::Skirt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DressupWorld w;
        w.Open();
        GameManager& gm = w.gm();
        gm.ChangeMenu(k.locked);
        // Index 0 puts the first item on and -1 takes the category off, so the lock set below
        // holds either an item or its absence.
        gm.ChangeEquip(k.lockedWorn ? 0 : -1);
        StylistTools& tools = Tools(w.world());
        tools.Reseed(3);
        tools.SetLock(k.locked, true);
        for (int i = 0; i < 30; ++i) {
            tools.Shuffle();
            EXPECT_FALSE(Chosen(gm, DM::Skirt) && Chosen(gm, DM::Pants));
            if (k.expectWorn > 0) {
                EXPECT_TRUE(Chosen(gm, k.expectWorn));
            }
            // A lock keeps bareness as firmly as it keeps an item: the locked skirt that started
            // off must still be off after thirty shuffles.
            EXPECT_EQ(Chosen(gm, k.locked), k.lockedWorn);
        }
    }
}

// ---------------------------------------------------------------- undo and redo

struct Step {
    // Also used as the name of the generated test, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // Changes made here are recorded in the history too, which is why the test notes the history's
    // position after this has run.
    std::function<void(DressupWorld&)> prepare;  // before the step, not part of it
    std::function<void(DressupWorld&)> act;      // the step, through the screen's controls
};

// Goes through the camera as it stands now, so the point is right under any zoom. Ask again after
// a sticker or the camera has moved; k is the position among the children, which shifts when an
// earlier sticker is removed.
engine::Vec2 StickerPoint(DressupWorld& w, int k) {
    engine::Transform* t = w.gm().accessoryTransform->GetChild(k);
    const engine::Vec3 p = t->position();
    return Camera(w.world()).WorldToScreenPoint({p.x, p.y});
}

// The middle of the bin, which stands over the foot of the character view while a sticker is dragged.
constexpr engine::Vec2 kOverTheBin{360, 1280 - 482 - 67};

// Leaves the Pet menu open, and the steps that tap the reset afterwards need that, as the button
// works on the current list. Two calls give two stickers of the same item.
void AddSticker(DressupWorld& w) {
    w.Tap("Menu22");
    w.Tap("Item22001");
    w.Frames(2);
}

const Step kSteps[] = {
    {"ItemOn", [](DressupWorld& w) { w.Tap("Menu10"); }, [](DressupWorld& w) { w.Tap("Item10002"); }},
    {"ItemOff", [](DressupWorld& w) { w.Tap("Menu10"); }, [](DressupWorld& w) { w.Tap("Item10001"); }},
    {"OuterOverShirt", [](DressupWorld& w) { w.Tap("Menu11"); }, [](DressupWorld& w) { w.Tap("Item11001"); }},
    {"SkirtReplacesPants", [](DressupWorld& w) { w.Tap("Menu12"); },
     [](DressupWorld& w) { w.Tap("Item12001"); }},
    {"SkinColour", [](DressupWorld&) {}, [](DressupWorld& w) { w.Tap("Item1003"); }},
    {"HairColour",
     [](DressupWorld& w) {
         // The swatches slide in with the side panel, and ten frames let it arrive before the step
         // taps one.
         w.Tap("Menu7");
         w.Frames(10);
     },
     [](DressupWorld& w) { w.Tap("HairColor5"); }},
    {"LayerSwitch", [](DressupWorld& w) { w.Tap("Menu10"); }, [](DressupWorld& w) { w.Tap("LayerToggle"); }},
    // The switch flipped with no shirt on redraws the bare look under it; undo brings that look back.
    {"ShirtOnAfterTheSwitchFlippedBare",
     [](DressupWorld& w) {
         w.Tap("Menu10");
         // The shirt worn at the start is item 10001, and tapping a worn item takes it off. The
         // switch is then flipped on a bare category.
         w.Tap("Item10001");
         w.Tap("LayerToggle");
     },
     [](DressupWorld& w) { w.Tap("Item10002"); }},
    {"Reset",
     [](DressupWorld& w) {
         // Something has to be worn first, or the reset would change nothing and the step would
         // fail its own check.
         w.Tap("Menu16");
         w.Tap("Item16001");
     },
     [](DressupWorld& w) { w.Tap("RecycleButton"); }},
    {"StickerAdded", [](DressupWorld& w) { w.Tap("Menu22"); }, [](DressupWorld& w) { w.Tap("Item22001"); }},
    {"StickerMoved", AddSticker,
     [](DressupWorld& w) {
         // The sticker's place is read when the step runs. Screen y grows downwards, so this drag
         // goes 150 pixels left and 60 down.
         const engine::Vec2 from = StickerPoint(w, 0);
         w.Drag(from, {from.x - 150, from.y + 60});
     }},
    {"StickerThrownAway",
     [](DressupWorld& w) {
         // With two stickers, the undo has to bring back the thrown one without disturbing the one
         // that stayed.
         AddSticker(w);
         AddSticker(w);
     },
     [](DressupWorld& w) { w.Drag(StickerPoint(w, 0), kOverTheBin); }},
    {"AllStickersReset",
     [](DressupWorld& w) {
         AddSticker(w);
         AddSticker(w);
     },
     [](DressupWorld& w) { w.Tap("RecycleButton"); }},
    {"Shuffle", [](DressupWorld& w) { Tools(w.world()).Reseed(11); },
     [](DressupWorld& w) { w.Tap("ShuffleButton"); }},
};

// Found by GoogleTest through the type's namespace; it prints the step's name in messages.
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

class UndoRedo : public testing::TestWithParam<Step> {};

TEST_P(UndoRedo, UndoGivesBackTheDumpBeforeTheStepAndRedoTheOneAfter) {
    DressupWorld w;
    w.Open();
    GetParam().prepare(w);
    w.Frames(3);
    const nlohmann::json before = LookDump(w);
    // Read after the preparation, so the expected position is relative: exactly one more, even
    // where the step changes several categories at once, as the outer, the skirt and the shuffle
    // can.
    const std::size_t at = Tools(w.world()).history().position();
    GetParam().act(w);
    w.Frames(3);
    const nlohmann::json after = LookDump(w);
    ASSERT_NE(before, after) << "the step changed nothing";
    EXPECT_EQ(Tools(w.world()).history().position(), at + 1) << "one step, however many calls it took";

    ASSERT_TRUE(w.Tap("UndoButton"));
    w.Frames(3);
    // The redo below starts from the undone state, so a fault in the undo can also show up in the
    // second comparison.
    EXPECT_TRUE(SameDump(LookDump(w), before));
    ASSERT_TRUE(w.Tap("RedoButton"));
    w.Frames(3);
    EXPECT_TRUE(SameDump(LookDump(w), after));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, UndoRedo, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step>& i) { return std::string(i.param.name); });

// The grid's drawn marks, not its entries: every shown cell's `On` picture is up exactly when the
// cell is the chosen item. Returns the cells that disagree.
std::vector<std::string> WrongMarks(DressupWorld& w, int chosen) {
    // Walks the live cells of the scene instead of the list's data, so a cell whose entry changed
    // but which was not redrawn is reported by name. Cells without data, inactive cells and cells
    // without the picture are passed over.
    std::vector<std::string> wrong;
    for (engine::Component* c : w.world().CollectComponents()) {
        auto* cell = dynamic_cast<EquipItemUI*>(c);
        if (!cell || !cell->m_data || !cell->gameObject()->activeInHierarchy() || !cell->m_imgOn) continue;
        if (cell->m_imgOn->gameObject()->activeSelf() != (cell->m_data->Index() == chosen))
            wrong.push_back(cell->gameObject()->name);
    }
    return wrong;
}

// The look a shuffle would give under `seed`, without drawing it.
OutfitLook ShuffleUnder(DressupWorld& w, uint32_t seed) {
    // Works on its own generator and a captured look, so neither the screen nor the tools'
    // generator moves. With the same look, locks and options, reseeding the tools with this seed
    // makes the next shuffle give this very look.
    std::mt19937 rng(seed);
    StylistTools& tools = Tools(w.world());
    return ShuffleLook(*w.dm(), CaptureLook(w.gm()), tools.locks(), tools.options, 8, rng);
}

TEST(History, UndoRedoAndShuffleRedrawEveryCellWhoseMarkMoves) {
    struct Move {
        const char* name;
        int from, to;  // item positions in a grid of six a row
        // Tells whether going from a to b is the same kind of move as this one. For the move from
        // 1 to 3, a shuffle from 1 to 5 fits: same row, ascending. From 1 to 8 does not, as 8 / 6
        // is row 1. Between different rows the direction does not count, and index 0 is left out.
        bool fits(int a, int b) const {
            const bool sameRow = a / 6 == b / 6;
            return a > 0 && b > 0 && a != b && (from / 6 == to / 6) == sameRow &&
                   (sameRow ? (a < b) == (from < to) : true);
        }
    };
    const Move moves[] = {
        {"same row ascending", 1, 3}, {"same row descending", 4, 2}, {"different rows", 1, 8}};
    enum Action { kUndo, kRedo, kShuffle };
    const std::pair<Action, const char*> actions[] = {
        {kUndo, "undo"}, {kRedo, "redo"}, {kShuffle, "shuffle"}};
    // Turns a position into the name of its cell: index 1 is "Item10002".
    const auto item = [](int index) { return "Item" + std::to_string(10001 + index); };
    for (const Move& m : moves)
        for (const auto& [action, actionName] : actions) {
            SCOPED_TRACE(std::string(m.name) + ", " + actionName);
            data::Catalogue cat = DemoCatalogue();
            // Twelve shirts fill two rows of six, which the move from 1 to 8 needs.
            SetItems(cat, DM::Shirt, 12);
            DressupWorld w(cat);
            w.Open();
            ASSERT_TRUE(w.Tap("Menu10"));
            w.Frames(2);
            int to = m.to;
            // Each branch ends with the shirt at `from` and one button press away from `to`, so
            // the checks after the switch serve the three actions alike.
            switch (action) {
                case kUndo:  // the mark goes back from `from` to `to`
                    // Tapped in reverse: `to` first and `from` second, so the last step in the
                    // history is the one whose undo leads back to `to`.
                    w.Tap(item(m.to));
                    w.Tap(item(m.from));
                    w.Frames(2);
                    break;
                case kRedo:  // forward again from `from` to `to`
                    w.Tap(item(m.from));
                    w.Tap(item(m.to));
                    w.Frames(2);
                    // Puts the shirt back at `from` and leaves the step to `to` ahead, ready for
                    // the redo.
                    w.Tap("UndoButton");
                    w.Frames(2);
                    break;
                case kShuffle: {
                    // Every other category locked; the seed is the first whose shirt makes the move.
                    for (int c = 1; c < data::kCategoryCount; ++c)
                        Tools(w.world()).SetLock(c, c != DM::Shirt);
                    // `from` must be worn before the search, because the prediction starts from
                    // the current look.
                    w.Tap(item(m.from));
                    w.Frames(2);
                    uint32_t seed = 1;
                    // The limit stops the search from running for ever when no seed fits; the
                    // assertion below then reports it.
                    while (!m.fits(m.from, ShuffleUnder(w, seed).state[DM::Shirt].index) && seed < 5000)
                        ++seed;
                    // The shuffle only has to make the same kind of move, so its target can differ
                    // from the one in the table and replaces it here.
                    to = ShuffleUnder(w, seed).state[DM::Shirt].index;
                    ASSERT_TRUE(m.fits(m.from, to)) << "no seed moves the shirt so";
                    Tools(w.world()).Reseed(seed);
                    break;
                }
            }
            ASSERT_EQ(w.gm().equipState[DM::Shirt].index, m.from);
            // The marks must be right before the button is pressed; otherwise a mark that was
            // wrong from the start would be blamed on the action.
            ASSERT_TRUE(WrongMarks(w, m.from).empty());
            ASSERT_TRUE(w.Tap(action == kUndo   ? "UndoButton"
                              : action == kRedo ? "RedoButton"
                                                : "ShuffleButton"));
            w.Frames(2);
            ASSERT_EQ(w.gm().equipState[DM::Shirt].index, to);
            EXPECT_EQ(WrongMarks(w, to), std::vector<std::string>{});
        }
}

// The hair grid draws each item in the colour chosen for its part, however the colour came.
TEST(History, HairIconsShowTheChosenColourThroughSwatchesUndoAndAllHair) {
    DressupWorld w;
    w.Open();
    // The colours the shown cells' icons are drawn in, read from the icons' names.
    auto iconColours = [&] {
        // A set folds equal colours together, so a single entry means that the icons agree; one
        // icon left in the old colour would add a second.
        std::set<std::string> out;
        for (engine::Component* c : w.world().CollectComponents())
            if (auto* cell = dynamic_cast<EquipItemUI*>(c);
                cell && cell->m_data && cell->m_imgIcon && cell->m_imgIcon->sprite) {
                const std::string& name = cell->m_imgIcon->sprite->name;
                // Takes what follows the last underscore, so a name that ends in "_5" gives "5".
                // With no underscore, npos + 1 wraps to 0 and the whole name is returned, which
                // matches none of the expected colours.
                out.insert(name.substr(name.rfind('_') + 1));
            }
        return out;
    };
    using Colours = std::set<std::string>;
    ASSERT_TRUE(w.Tap("Menu7"));
    w.Frames(10);
    EXPECT_EQ(iconColours(), Colours{"3"});
    ASSERT_TRUE(w.Tap("HairColor5"));
    w.Frames(2);
    EXPECT_EQ(iconColours(), Colours{"5"});
    ASSERT_TRUE(w.Tap("UndoButton"));
    w.Frames(2);
    EXPECT_EQ(iconColours(), Colours{"3"});
    ASSERT_TRUE(w.Tap("Menu8"));
    w.Frames(10);
    EXPECT_EQ(iconColours(), Colours{"3"}) << "back hair keeps its own colour";
    ASSERT_TRUE(w.Tap("HairAllToggle"));
    ASSERT_TRUE(w.Tap("HairColor6"));
    w.Frames(2);
    EXPECT_EQ(iconColours(), Colours{"6"});
    // The colour was chosen while the back hair's list was open, so this other list can show it
    // only if the toggle spread the choice.
    ASSERT_TRUE(w.Tap("Menu9"));
    w.Frames(10);
    EXPECT_EQ(iconColours(), Colours{"6"}) << "all hair took the colour";
}

TEST(History, ButtonsGreyOutAtTheEndsAndANewStepDropsTheRedoTail) {
    DressupWorld w;
    w.Open();
    w.Frames(1);
    auto* undo = w.world().Find("UndoButton")->GetComponent<ui::Button>();
    auto* redo = w.world().Find("RedoButton")->GetComponent<ui::Button>();
    // Opening the screen must not count as a step, so at first there is nothing to undo or redo.
    EXPECT_FALSE(undo->interactable);
    EXPECT_FALSE(redo->interactable);

    w.Tap("Item1002");
    w.Tap("Item1003");
    w.Frames(1);
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(redo->interactable);
    w.Tap("UndoButton");
    w.Tap("UndoButton");
    w.Frames(1);
    EXPECT_FALSE(undo->interactable);
    EXPECT_TRUE(redo->interactable);
    EXPECT_EQ(w.gm().equipState[DM::Body].index, 0);
    // The button is grey by now, and a tap on it must leave the look alone instead of stepping
    // before the start.
    w.Tap("UndoButton");  // nothing further back
    EXPECT_EQ(w.gm().equipState[DM::Body].index, 0);

    // The trace: steps to 1002 and 1003 are undone, one redo returns to 1002, and 1005 then
    // replaces the step to 1003. The history holds 1002 and 1005, so its length is 2, and one undo
    // lands on 1002, index 1.
    w.Tap("RedoButton");
    w.Tap("Item1005");  // a new step: what was undone past here is gone
    w.Frames(1);
    EXPECT_FALSE(redo->interactable);
    EXPECT_EQ(Tools(w.world()).history().length(), 2u);
    w.Tap("UndoButton");
    EXPECT_EQ(w.gm().equipState[DM::Body].index, 1);
}

TEST(History, KeepsAtLeastAHundredStepsAndDropsTheOldestBeyondItsSize) {
    DressupWorld w;
    w.Open();
    StylistTools& tools = Tools(w.world());
    for (int i = 0; i < 120; ++i) {
        // Alternates between index 2 and index 0, beginning with 2, so that each call differs from
        // the look before it; an unchanged look would not be recorded.
        w.gm().ChangeEquip(i % 2 ? 0 : 2);
        // A frame after each change keeps the changes apart, so that they are recorded as 120
        // separate steps.
        w.Frames(1);
    }
    EXPECT_EQ(tools.history().position(), 120u);
    for (int i = 0; i < 120; ++i) tools.Undo();
    EXPECT_EQ(w.gm().equipState[DM::Body].index, 0);
    EXPECT_FALSE(tools.history().canUndo());

    // From here a history is driven on its own, without the screen, so that its limit can be
    // passed quickly.
    OutfitHistory h;
    OutfitLook look = CaptureLook(w.gm());
    h.Reset(look);
    for (std::size_t i = 0; i < OutfitHistory::kMaxSteps + 30; ++i) {
        // Runs through colours 1 to 7 and takes 8 when the next one equals the current colour.
        // Each round therefore really changes the look, and the 30 extra steps push against the
        // limit.
        look.state[DM::Banghair].hairColor =
            int(i % 7) + 1 == look.state[DM::Banghair].hairColor ? 8 : int(i % 7) + 1;
        h.Record(look);
    }
    EXPECT_EQ(h.length(), OutfitHistory::kMaxSteps);
    EXPECT_FALSE(h.Record(look)) << "the same look again is no step";
}

TEST(History, ChangesWhileAPopupIsOpenSettleIntoOneStepWhenItCloses) {
    DressupWorld w;
    w.Open();
    StylistTools& tools = Tools(w.world());
    // While this flag is up no step is recorded, although the changes themselves are applied at
    // once.
    w.dm()->isPopup = true;
    w.gm().ChangeEquip(3);
    w.Frames(2);
    w.gm().ChangeEquip(4);
    w.Frames(2);
    EXPECT_EQ(tools.history().position(), 0u);
    w.dm()->isPopup = false;
    w.Frames(1);
    EXPECT_EQ(tools.history().position(), 1u);
    // One undo goes from index 4 straight to 0; the index 3 in between was never a step of its
    // own.
    tools.Undo();
    EXPECT_EQ(w.gm().equipState[DM::Body].index, 0);
}

TEST(CategoryLock, LocksAreKeptAcrossARestart) {
    testing_support::GameWorld g;
    g.OpenMainGame();
    Tools(g.world()).SetLock(DM::Eye, true);
    Tools(g.world()).SetLock(DM::Pose, true);
    Tools(g.world()).SetLock(DM::Glasses, true);
    // Locked and then released, to show that a release is stored as well as a lock: after the
    // restart only eyes and pose may be locked.
    Tools(g.world()).SetLock(DM::Glasses, false);
    g.Restart();
    g.OpenMainGame();
    for (int c = 1; c < data::kCategoryCount; ++c) {
        EXPECT_EQ(Tools(g.world()).locked(c), c == DM::Eye || c == DM::Pose) << c;
    }
    // A damaged value locks only what its bits say, and never category 0.
    g.prefs().SetInt(StylistTools::kLocksKey, -1);
    // The value is written directly to the store, so a restart is needed for the tools to read it.
    // -1 has every bit set, which makes category 0 the interesting one.
    g.Restart();
    g.OpenMainGame();
    EXPECT_FALSE(Tools(g.world()).locked(0));
    EXPECT_TRUE(Tools(g.world()).locked(DM::Pose));
}

// ---------------------------------------------------------------- zoom

TEST(Zoom, AboutThePointerKeepsThePointUnderItWhereItIs) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        float from, to;
    };
    const Case cases[] = {
        {"face, 1x to 2x", {360, 420}, 1, 2},
        {"off centre, 1x to 2.5x", {180, 700}, 1, 2.5f},
        {"zoomed further", {500, 300}, 1.5f, 2.2f},
        {"zoomed out a little", {360, 500}, 2.4f, 1.6f},
    };
    DressupWorld w;
    w.Open();
    ViewZoom& zoom = Zoom(w.world());
    render::Camera& cam = Camera(w.world());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Puts the view back to 1x, so no case depends on where the one before it left the camera.
        zoom.ResetZoom();
        // The starting zoom is made about another point than the one under test, so for starts
        // above 1x the camera is already off its resting place.
        zoom.ZoomAbout({360, 520}, k.from);
        // The world point under the pointer is noted before the zoom; if the camera shifts by the
        // right amount, the same screen point finds it again.
        const engine::Vec2 before = cam.ScreenToWorld(k.at);
        zoom.ZoomAbout(k.at, k.to);
        EXPECT_FLOAT_EQ(zoom.zoom(), k.to);
        const engine::Vec2 after = cam.ScreenToWorld(k.at);
        EXPECT_NEAR(after.x, before.x, 1e-4);
        EXPECT_NEAR(after.y, before.y, 1e-4);
    }
}

TEST(Zoom, WheelPinchAndDoubleTapDriveItAndNothingPassesTheLimits) {
    DressupWorld w;
    w.Open();
    ViewZoom& zoom = Zoom(w.world());
    w.world().QueueInput({T::Wheel, {360, 400}, 0, 2});
    w.Frames(1);
    // Two notches give 1.2 x 1.2 = 1.44: the wheel multiplies the zoom and does not add to it.
    EXPECT_NEAR(zoom.zoom(), 1.44f, 1e-4);
    w.world().QueueInput({T::Wheel, {360, 400}, 0, 50});
    // Fifty notches would go far beyond the limit, so the zoom must stop exactly at it.
    w.Frames(1);
    EXPECT_FLOAT_EQ(zoom.zoom(), ViewZoom::kMaxZoom);
    // Over the grid the wheel is the grid's.
    w.world().QueueInput({T::Wheel, {360, 1100}, 0, -50});
    w.Frames(1);
    EXPECT_FLOAT_EQ(zoom.zoom(), ViewZoom::kMaxZoom);

    // A double tap on an empty spot goes back to 1x and puts the camera where it was.
    w.Tap(engine::Vec2{80, 560});
    // The second tap lands two pixels off the first, as a real finger would, and must still count
    // as a double tap.
    w.Tap(engine::Vec2{82, 562});
    EXPECT_FLOAT_EQ(zoom.zoom(), 1);
    EXPECT_EQ(zoom.cameraPosition(), (engine::Vec2{0, 0}));

    // Two fingers spread from 100 to 200 pixels apart: twice as close.
    w.world().QueueInput({T::PointerDown, {310, 500}, 1});
    // The last field is the pointer's id; two different ids are what make this a pinch and not one
    // finger jumping about.
    w.world().QueueInput({T::PointerDown, {410, 500}, 2});
    w.Frames(1);
    // Each finger moves 10 pixels outwards five times, so the gap grows from 100 to 200. Their
    // middle stays at x = 360, and the zoom follows the ratio, 200 / 100 = 2.
    for (int i = 1; i <= 5; ++i) {
        w.world().QueueInput({T::PointerMove, {310.f - 10 * i, 500}, 1});
        w.world().QueueInput({T::PointerMove, {410.f + 10 * i, 500}, 2});
        w.Frames(1);
    }
    EXPECT_NEAR(zoom.zoom(), 2, 1e-4);
    w.world().QueueInput({T::PointerUp, {260, 500}, 1});
    w.world().QueueInput({T::PointerUp, {460, 500}, 2});
    w.Frames(1);
    // The zoomed frame never leaves the unzoomed one.
    const float roomX = 3.6f * (1 - 1 / zoom.zoom()), roomY = 6.4f * (1 - 1 / zoom.zoom());
    // At 2x half of the frame is hidden, so the camera may move by 3.6 x (1 - 1/2) = 1.8 sideways
    // and 6.4 x (1 - 1/2) = 3.2 up or down before an edge would show.
    EXPECT_LE(std::abs(zoom.cameraPosition().x), roomX + 1e-4);
    EXPECT_LE(std::abs(zoom.cameraPosition().y), roomY + 1e-4);
}

// The wheel scrolls the list it is over, and zooms only over the character; a popup on top keeps it.
TEST(Zoom, TheWheelScrollsTheMenuAndTheGridAndZoomsOnlyTheCharacter) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        float notches;
        // The first three name what the wheel must move, and the others must stay still; the last
        // one opens a popup before the wheel turns.
        bool menu, grid, zoom, popup;
    };
    const Case cases[] = {
        {"over the menu, towards the player", {360, 888}, -2, true, false, false, false},
        {"over the grid, towards the player", {360, 1100}, -2, false, true, false, false},
        {"over the character", {360, 480}, 2, false, false, true, false},
        {"over the grid under a popup", {360, 1100}, -2, false, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        data::Catalogue cat = DemoCatalogue();
        SetItems(cat, DM::Body, 40);  // a grid long enough to scroll
        DressupWorld w(cat);
        w.Open();
        w.Frames(2);
        // Any popup over the grid would serve; the settings are simply opened from here.
        if (k.popup) w.gm().popupScript->SettingButton(0);
        w.Frames(1);
        w.world().QueueInput({T::Wheel, k.at, 0, k.notches});
        w.Frames(1);
        EXPECT_EQ(w.gm().m_MenuView->scrollPosition() > 0, k.menu);
        EXPECT_EQ(w.gm().m_EquipView->scrollPosition() > 0, k.grid);
        EXPECT_EQ(Zoom(w.world()).zoom() > 1, k.zoom);
        if (k.grid) {
            // Two notches scroll 240 units, 120 each. The five notches back would be 600, more
            // than was scrolled, so the list must stop at 0.
            EXPECT_FLOAT_EQ(w.gm().m_EquipView->scrollPosition(), 240);
            // Back the other way, and never past the start.
            w.world().QueueInput({T::Wheel, k.at, 0, 5});
            w.Frames(1);
            EXPECT_FLOAT_EQ(w.gm().m_EquipView->scrollPosition(), 0);
        }
    }
}

TEST(Zoom, ASaveWhileZoomedWritesTheSameRecordAsUnzoomed) {
    DressupWorld w;
    w.Open();
    AddSticker(w);
    AddSticker(w);
    // Fixed places keep the two stickers from lying on each other, and both records are taken from
    // the same arrangement.
    w.gm().accessoryTransform->GetChild(0)->localPosition = {0.6f, 2.6f, 0};
    w.gm().accessoryTransform->GetChild(1)->localPosition = {-1.6f, 2.2f, 0};
    w.Frames(1);
    // Saves and then copies the stored keys with their text, so the two results can be compared as
    // whole maps. The copies are needed because the second save writes to the same store.
    auto record = [&] {
        w.gm().SaveCoordi();
        std::map<std::string, std::string> out;
        w.prefs.ForEach(
            [&](std::string_view k, bool, int32_t, std::string_view v) { out[std::string(k)] = v; });
        return out;
    };
    const auto unzoomed = record();
    Zoom(w.world()).ZoomAbout({380, 380}, 2.5f);
    w.Frames(1);
    EXPECT_EQ(record(), unzoomed);
    // A sticker dragged while zoomed lands under the finger, in the view's own space.
    const engine::Vec2 from = StickerPoint(w, 0), to{from.x - 40, from.y + 30};
    // The object under the point is taken, not child 0 by assumption, since the drag moves
    // whichever sticker is on top there.
    engine::GameObject* held = w.world().RaycastAll(from);  // the top one, where two overlap
    ASSERT_TRUE(held && held->GetComponent<StickerThrow>());
    w.Drag(from, to);
    const engine::Vec3 p = held->transform().position();
    // The point of release is converted with the zoomed camera; a drag that ignored the zoom would
    // move the sticker 2.5 times too far and miss it.
    const engine::Vec2 under = Camera(w.world()).ScreenToWorld(to);
    EXPECT_NEAR(p.x, under.x, 0.02f);
    EXPECT_NEAR(p.y, under.y, 0.02f);
}

TEST(Zoom, PhotoModeOpensAtOneTimes) {
    DressupWorld w;
    w.Open();
    Zoom(w.world()).ZoomAbout({360, 400}, 2);
    // OpenPopup takes no argument, so the state that says which popup to open must be set first.
    w.gm().popupScript->popupState = shell::Popup::Camera;
    w.gm().popupScript->OpenPopup();
    w.Frames(1);
    EXPECT_FLOAT_EQ(Zoom(w.world()).zoom(), 1);
}

// ---------------------------------------------------------------- one sticker off

TEST(StickerBin, ShowsWhileDraggingAndTakesOnlyTheStickerLetGoOverIt) {
    DressupWorld w;
    w.Open();
    AddSticker(w);
    AddSticker(w);
    AddSticker(w);
    // Apart, so that each is pressed on its own.
    const engine::Vec3 spots[] = {{-2, 1, 0}, {1.5f, 1.5f, 0}, {-1.5f, 3, 0}};
    for (int k = 0; k < 3; ++k) w.gm().accessoryTransform->GetChild(k)->localPosition = spots[k];
    w.Frames(1);
    StickerBin& bin = *w.world().FindObjectOfType<StickerBin>(true);
    EXPECT_FALSE(bin.shown());
    const std::string kept0 = w.gm().accessoryTransform->GetChild(0)->gameObject()->name;
    // The three stickers share one item and so may share a name; a position tells them apart.
    // Child 2 is noted here because it moves up to place 1 once the middle one is gone.
    const engine::Vec3 keptAt = w.gm().accessoryTransform->GetChild(2)->position();

    // Dragged somewhere else: the bin shows meanwhile and the sticker stays.
    using T = engine::InputEvent::Type;
    const engine::Vec2 from = StickerPoint(w, 1);
    // The events are sent one at a time, because the bin has to be looked at in the middle of the
    // drag, before the finger lifts.
    w.world().QueueInput({T::PointerDown, from});
    w.Frames(1);
    w.world().QueueInput({T::PointerMove, {from.x - 60, from.y + 20}});
    w.Frames(1);
    EXPECT_TRUE(bin.shown());
    w.world().QueueInput({T::PointerUp, {from.x - 60, from.y + 20}});
    w.Frames(1);
    EXPECT_FALSE(bin.shown());
    EXPECT_EQ(w.StickerCount(), 3);

    // Let go over the bin: that one goes, the others stay where they were.
    w.Drag(StickerPoint(w, 1), kOverTheBin);
    // One more frame, so that the removed sticker is gone before the children are counted.
    w.Frames(1);
    EXPECT_EQ(w.StickerCount(), 2);
    EXPECT_EQ(w.gm().accessoryTransform->GetChild(0)->gameObject()->name, kept0);
    // The former third child, now second, must still stand where it stood.
    EXPECT_EQ(w.gm().accessoryTransform->GetChild(1)->position(), keptAt);
    EXPECT_FALSE(bin.shown());
}

// ---------------------------------------------------------------- locks

TEST(CategoryLock, ALongPressOnAMenuCellLocksItWithoutSwitchingTheGridAndTheToggleFollows) {
    DressupWorld w;
    w.Open();
    StylistTools& tools = Tools(w.world());
    // The menu scrolls, so the cell is brought into view before its point on the screen is asked
    // for.
    ASSERT_TRUE(w.Reveal("Menu5"));
    const engine::Vec2 cell = *w.ScreenPointOf("Menu5");
    w.world().QueueInput({T::PointerDown, cell});
    // Holding the pointer still over sixty frames is what makes this a long press; the release
    // afterwards must not count as a tap, so the grid stays on the body list.
    w.Frames(60);
    w.world().QueueInput({T::PointerUp, cell});
    w.Frames(2);
    EXPECT_TRUE(tools.locked(DM::Faceacc));
    EXPECT_EQ(w.gm().currentMainMenu, DM::Body) << "a long press is no tap";
    EXPECT_TRUE(w.world().Find("Menu5")->FindChild(MenuCellLock::kBadgeName)->activeSelf());

    w.Tap("Menu5");  // a tap still switches, and the lock toggle shows the category's lock
    w.Frames(1);
    EXPECT_EQ(w.gm().currentMainMenu, DM::Faceacc);
    auto* toggle = w.world().Find("LockToggle")->GetComponent<ui::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    w.Tap("LockToggle");
    // The lock itself changes at once with the tap, while the badge on the cell is looked at only
    // after another frame.
    EXPECT_FALSE(tools.locked(DM::Faceacc));
    w.Frames(1);
    EXPECT_FALSE(w.world().Find("Menu5")->FindChild(MenuCellLock::kBadgeName)->activeSelf());
}

}  // namespace
}  // namespace dressup::test
