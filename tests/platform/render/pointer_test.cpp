// Taps and drags on world objects: BoxCollider2D under a camera, found by the render system's
// raycast and dispatched by the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_probe.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Ref;
using engine::Vec2;
using engine::World;
using enginetest::Journal;
using enginetest::Probe;
using Lines = std::vector<std::string>;

// The default camera at the origin: 100 px per world unit, world (0, 0) at the centre of the
// 720 x 1280 frame, screen y down.
Vec2 Screen(Vec2 world) { return {360 + world.x * 100, 640 - world.y * 100}; }

// Members are destroyed in reverse order, so the order here matters: the render system goes before
// the world and the graphics it was given, and the journal outlives the world whose probes hold a
// pointer to it.
class PointerTest : public ::testing::Test {
  protected:
    Journal j;
    std::unique_ptr<render::Graphics> graphics = render::Graphics::CreateSurface();
    World world;
    render::RenderSystem system{world, graphics.get()};
    render::Camera* camera = nullptr;

    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the camera
    // without checking it.
    void SetUp() override {
        ASSERT_NE(graphics, nullptr);
        camera = world.CreateObject("Main Camera")->AddComponent<render::Camera>();
    }
    // An object with a touch area of `size` world units centred on `at`, and a probe unless told.
    GameObject* Touchable(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr,
                          bool probe = true) {
        GameObject* go = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<render::BoxCollider2D>()->size = size;
        if (probe) go->AddComponent<Probe>(&j);
        return go;
    }
    // The pointer callbacks in the journal, without the lifecycle steps.
    Lines Events() const {
        Lines out;
        for (const std::string& l : j.lines) {
            // Takes what follows the last dot, so "Button.Down" gives "Down". A line with no dot
            // is compared whole, because npos + 1 is 0. Comparing the full step keeps "Drag" apart
            // from "BeginDrag" and "EndDrag".
            const std::string step = l.substr(l.rfind('.') + 1);
            for (const char* e : {"Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag"})
                if (step == e) out.push_back(l);
        }
        return out;
    }
    // This only queues the event; the callbacks come in the next world.Step(), so a test has to
    // step before it looks at the journal.
    void Send(InputEvent::Type type, Vec2 screen) { world.QueueInput({type, screen}); }
    // Press and release are handled in the same step, in the order they were queued.
    void Tap(Vec2 screen) {
        Send(InputEvent::Type::PointerDown, screen);
        Send(InputEvent::Type::PointerUp, screen);
        world.Step();
    }
};

TEST_F(PointerTest, TapLandsInsideTheTouchAreaOnly) {
    // The area spans x 0.5 to 1.5 and y 1.75 to 2.25. The hits near the corners lie 0.05 inside an
    // edge, and the misses at 1.55 and 2.3 lie 0.05 outside one.
    Touchable("Button", {1, 2}, {1, 0.5f});
    struct Case {
        Vec2 world;
        bool hit;
    };
    const Case cases[] = {
        {{1, 2}, true},     {{1.45f, 2.2f}, true}, {{0.55f, 1.8f}, true}, {{1.55f, 2}, false},
        {{1, 2.3f}, false}, {{-1, -2}, false},     {{1, -2}, false},  // mirrored in y
    };
    for (const Case& c : cases) {
        // The fixture's journal keeps growing across the loop, so it is cleared before each tap to
        // leave only this case's lines.
        j.Clear();
        Tap(Screen(c.world));
        EXPECT_EQ(Events(), c.hit ? (Lines{"Button.Down", "Button.Up", "Button.Click"}) : Lines{})
            << "world point " << c.world.x << ", " << c.world.y;
    }
}

TEST_F(PointerTest, CameraPositionAndSizeMapTheScreen) {
    camera->transform().localPosition = {5, -1, -10};
    // The size is half the view's height in units: 1280 / (2 * 3.2) = 200.
    camera->orthographicSize = 3.2f;  // 200 px per unit
    Touchable("Far", {5.5f, -1}, {0.2f, 0.2f});
    // The object is 0.5 units right of the camera, so 100 px right of the centre: 360 + 100 = 460,
    // at the middle height. At the default 100 px per unit this point would be a whole unit from
    // the camera, outside the 0.2 wide box.
    Tap({460, 640});
    EXPECT_TRUE(j.Has("Far.Click"));
}

TEST_F(PointerTest, ReleaseOutsideGivesUpButNoClick) {
    Touchable("Button", {0, 0}, {1, 1});
    Send(InputEvent::Type::PointerDown, Screen({0, 0}));
    world.Step();
    EXPECT_EQ(Events(), (Lines{"Button.Down"}));
    // The release is 2.5 units past the box's edge, yet the pressed object still gets its Up. No
    // move was sent, so no drag begins either.
    Send(InputEvent::Type::PointerUp, Screen({3, 3}));
    world.Step();
    EXPECT_EQ(Events(), (Lines{"Button.Down", "Button.Up"}));
}

// One arrangement of child and parent: whether the child has a handler at all, and whether that
// handler takes the event or lets it go on to the parent.
struct BubbleCase {
    const char* name;
    bool childHasProbe;
    bool childTakes;
    Lines expected;
};
// What the case is, in listings and in its name.
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.name; }

class PointerBubbles : public PointerTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(PointerBubbles, ToTheParentUntilOneTakesIt) {
    const BubbleCase& c = GetParam();
    GameObject* parent = world.CreateObject("Card");
    // The parent has no collider, so it can only be reached through a hit on its child.
    parent->AddComponent<Probe>(&j);
    GameObject* icon = Touchable("Icon", {0, 0}, {1, 1}, parent, c.childHasProbe);
    if (c.childHasProbe) icon->GetComponent<Probe>()->takesPointer = c.childTakes;
    Tap(Screen({0, 0}));
    EXPECT_EQ(Events(), c.expected);
}

// Down, Up and Click each make their own way up the tree. When the child declines, both objects
// see every one of the three, child first; when it takes them, the parent sees none.
INSTANTIATE_TEST_SUITE_P(
    Handlers, PointerBubbles,
    ::testing::Values(BubbleCase{"NoHandlerOnTheChild", false, false, {"Card.Down", "Card.Up", "Card.Click"}},
                      BubbleCase{
                          "ChildDeclines",
                          true,
                          false,
                          {"Icon.Down", "Card.Down", "Icon.Up", "Card.Up", "Icon.Click", "Card.Click"}},
                      BubbleCase{"ChildTakes", true, true, {"Icon.Down", "Icon.Up", "Icon.Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerTest, DragPastTenPixelsStartsADragAndSuppressesTheClick) {
    Probe* p = Touchable("Sticker", {0, 0}, {2, 2})->GetComponent<Probe>();
    const Vec2 s = Screen({0, 0});
    Send(InputEvent::Type::PointerDown, s);
    // Six pixels from the press is under the ten of the threshold, so the press stays a possible
    // tap.
    Send(InputEvent::Type::PointerMove, s + Vec2{6, 0});
    world.Step();
    EXPECT_EQ(Events(), (Lines{"Sticker.Down"})) << "a shaky tap became a drag";
    EXPECT_EQ(p->lastPressPosition, s);

    Send(InputEvent::Type::PointerMove, s + Vec2{20, 0});
    world.Step();
    EXPECT_EQ(Events(), (Lines{"Sticker.Down", "Sticker.BeginDrag", "Sticker.Drag"}));
    // The delta is counted from the last pointer position, not from the press: the pointer was at
    // 6 and is now at 20, which gives 14.
    EXPECT_EQ(p->lastDragDelta, (Vec2{14, 0}));

    Send(InputEvent::Type::PointerMove, s + Vec2{30, 5});
    Send(InputEvent::Type::PointerUp, s);  // back over the object: still no click
    world.Step();
    // From (20, 0) to (30, 5) is (10, 5). The release at the starting point sends no further Drag,
    // so this delta is still the last one.
    EXPECT_EQ(p->lastDragDelta, (Vec2{10, 5}));
    EXPECT_EQ(Events(), (Lines{"Sticker.Down", "Sticker.BeginDrag", "Sticker.Drag", "Sticker.Drag",
                               "Sticker.Up", "Sticker.EndDrag"}));
}

// Press and drag can have different owners. The cell takes the press but declines BeginDrag, which
// then goes up to the list. From there Drag and EndDrag go to the list alone, while Up still goes
// to the cell.
TEST_F(PointerTest, DragGoesToTheAncestorThatTookItsBeginning) {
    GameObject* list = world.CreateObject("List");
    list->AddComponent<Probe>(&j)->takesPointer = false;
    Probe* cell = Touchable("Cell", {0, 0}, {1, 1}, list)->GetComponent<Probe>();
    cell->takesDrag = false;
    const Vec2 s = Screen({0, 0});
    Send(InputEvent::Type::PointerDown, s);
    Send(InputEvent::Type::PointerMove, s + Vec2{0, 40});
    Send(InputEvent::Type::PointerUp, s + Vec2{0, 40});
    world.Step();
    EXPECT_EQ(Events(), (Lines{"Cell.Down", "Cell.BeginDrag", "List.BeginDrag", "List.Drag", "Cell.Up",
                               "List.EndDrag"}));
}

TEST_F(PointerTest, TopmostColliderTakesTheTap) {
    // Sorting order first; on a tie the later one in tree order draws on top.
    GameObject* low = Touchable("Low", {0, 0}, {2, 2});
    // Low comes first in tree order and would lose a tie with Plain, so only its sorting order of
    // 5 can win it the tap.
    low->AddComponent<render::SpriteRenderer>()->sortingOrder = 5;
    Touchable("Plain", {0, 0}, {2, 2});
    Tap(Screen({0, 0}));
    EXPECT_TRUE(j.Has("Low.Click"));
    EXPECT_FALSE(j.Has("Plain.Down"));

    j.Clear();
    // With Low inactive, Plain and Later are left with no renderer to order them, and the one
    // created later has to win.
    low->SetActive(false);
    Touchable("Later", {0, 0}, {2, 2});
    Tap(Screen({0, 0}));
    EXPECT_EQ(Events(), (Lines{"Later.Down", "Later.Up", "Later.Click"}));
}

TEST_F(PointerTest, DestroyedObjectsAreNotHitAndTheirRefsGoNull) {
    GameObject* button = Touchable("Button", {0, 0}, {1, 1});
    Ref<GameObject> obj = button;
    Ref<Probe> probe = button->GetComponent<Probe>();
    // Pressed, then destroyed before the release: no release, no click, no crash.
    Send(InputEvent::Type::PointerDown, Screen({0, 0}));
    world.Step();
    // The posted call runs inside the next Step, so Destroy is called during a frame. There both
    // refs must still hold right after the call; they go null by the time Step returns.
    world.Post([&] {
        world.Destroy(obj.get());
        EXPECT_TRUE(obj && probe) << "gone before the end of the frame";
    });
    Send(InputEvent::Type::PointerUp, Screen({0, 0}));
    world.Step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(Events(), (Lines{"Button.Down"}));
    EXPECT_LT(j.IndexOf("Button.OnDisable"), j.IndexOf("Button.OnDestroy"));
    EXPECT_EQ(world.RaycastAll(Screen({0, 0})), nullptr);
}

// The popup is made before the looker and the looker before the later object, so the popup joins
// the Update pass at a place already gone by, with Later still to come.
TEST_F(PointerTest, RaycastFromAnUpdateLeavesTheFrameWhole) {
    // A component that looks under the pointer in its Update (as a drag helper does) after a popup
    // was shown earlier in the same Update pass must not make later components miss their Update.
    GameObject* popup = world.CreateObject("Popup");
    popup->AddComponent<Probe>(&j);
    popup->SetActive(false);
    Probe* looker = world.CreateObject("Looker")->AddComponent<Probe>(&j);
    Probe* later = world.CreateObject("Later")->AddComponent<Probe>(&j);
    world.Step();
    // Made after the first step, so it takes part only in the second one: one update, against two
    // for the others.
    Probe* target = Touchable("Target", {0, 0}, {1, 1})->GetComponent<Probe>();
    looker->onUpdate = [&](Probe&) {
        popup->SetActive(true);
        // The raycast comes straight after the activation, in the middle of the pass, and must
        // already find the target. If it disturbed the list being walked, Later's count below
        // would stay at 1.
        EXPECT_NE(world.RaycastAll(Screen({0, 0})), nullptr);
    };
    world.Step();
    EXPECT_EQ(looker->updates, 2);
    EXPECT_EQ(later->updates, 2);
    EXPECT_EQ(target->updates, 1);
}

}  // namespace
