/*
 * Checks the world's frame loop from outside: the order of creation steps, copies, deferred
 * destruction, scene switches, survivors, searches and input. Most tests build a scene from Probe
 * objects that write each callback into a Journal, step the world, then compare the lines or their
 * order. Loading a scene runs Awake and OnEnable at once, while Start and Update wait for a Step.
 * Destroy calls and LoadScene requests take effect at the end of a frame, so tests often need one
 * more Step before looking. Callbacks capture test locals by reference, and those must live as
 * long as the callbacks can run.
 */
#include "platform/engine/world.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/render/resources.h"
#include "support/engine_probe.h"
#include "support/sprite_files.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
using enginetest::AddProbed;
using enginetest::Journal;
using enginetest::Probe;

using Lines = std::vector<std::string>;

class WorldTest : public ::testing::Test {
  protected:
    // Declared first so that it outlives the world, whose teardown still writes into it.
    Journal j;
    World world;

    // The stored builder captures this fixture and hands over its world, so a registered layout
    // can be run as long as the fixture lives.
    void Register(const std::string& name, std::function<void(World&)> build) {
        world.RegisterScene(name, [this, build = std::move(build)](engine::Scene&) { build(world); });
    }
    // Builds the scene on the spot, outside a frame: when this returns, the scene's Awake and
    // OnEnable steps have run but no Start has.
    void Load(const std::string& name, std::function<void(World&)> build) {
        Register(name, std::move(build));
        ASSERT_TRUE(world.LoadSceneNow(name));
    }
    // Runs fn inside the next frame, before its Updates.
    void InNextFrame(std::function<void()> fn) {
        // Posted work runs at the start of the Step that follows, so fn has finished when this
        // returns, and one whole frame has passed. Counts of updates in the tests include that
        // frame.
        world.Post(std::move(fn));
        world.Step();
    }
};

// ---------------------------------------------------------------- creation and first frame

TEST_F(WorldTest, LayoutBuildsTheWholeTreeAndFillsFieldsBeforeAnyAwake) {
    struct Seen {
        int value = -1;
        GameObject* peer = nullptr;
        int childCount = -1;
    } seen;
    Load("S", [&](World& w) {
        Probe* root = AddProbed(w, j, "Root");
        // Records what the root sees at its own Awake. The fields are set and the second child is
        // added further down, so the values are right only if Awake waits for the whole layout.
        root->onAwake = [&](Probe& p) { seen = {p.value, p.peer, p.transform().childCount()}; };
        Probe* child = AddProbed(w, j, "Child", root->gameObject());
        // Filled after both objects exist, as a layout wires references.
        root->value = 42;
        root->peer = child->gameObject();
        AddProbed(w, j, "Second", root->gameObject());
        EXPECT_TRUE(j.lines.empty()) << "a creation step ran while the layout was still building";
    });
    EXPECT_EQ(seen.value, 42);
    ASSERT_NE(seen.peer, nullptr);
    EXPECT_EQ(seen.peer->name, "Child");
    EXPECT_EQ(seen.childCount, 2);
}

TEST_F(WorldTest, EveryAwakeOfTheSceneRunsInTreeOrderBeforeAnyStart) {
    Load("S", [&](World& w) {
        Probe* a = AddProbed(w, j, "A");
        Probe* a1 = AddProbed(w, j, "A1", a->gameObject());
        AddProbed(w, j, "A1x", a1->gameObject());
        AddProbed(w, j, "A2", a->gameObject());
        AddProbed(w, j, "B");
    });
    // Depth first: a parent, then each child with its own subtree, in the order of creation. A1x
    // therefore comes before A2, though it lies deeper.
    EXPECT_EQ(j.EndingIn(".Awake"), (Lines{"A.Awake", "A1.Awake", "A1x.Awake", "A2.Awake", "B.Awake"}));
    EXPECT_EQ(j.Count("A.OnEnable"), 1);
    EXPECT_TRUE(j.EndingIn(".Start").empty()) << "first-frame steps wait for the first frame";

    world.Step();
    const int lastAwake = j.IndexOf("B.Awake");
    for (const char* name : {"A", "A1", "A1x", "A2", "B"}) {
        const std::string n = name;
        // Compared with the last Awake of the whole scene, not the object's own, since a Start may
        // rely on any other object having awoken.
        EXPECT_GT(j.IndexOf(n + ".Start"), lastAwake) << n;
        EXPECT_LT(j.IndexOf(n + ".Start"), j.IndexOf(n + ".Update")) << n;
    }
    world.RunFrames(2);
    EXPECT_EQ(j.EndingIn(".Start").size(), 5u) << "each first-frame step runs once";
    // One Step and two more frames give three updates, while Start stays at one per object.
    EXPECT_EQ(j.Count("A.Update"), 3);
}

TEST_F(WorldTest, ObjectMadeDuringAFrameAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Probe* added = nullptr;
    Load("S", [&](World& w) {
        Probe* host = AddProbed(w, j, "Host");
        host->onUpdate = [&](Probe&) {
            // Only the first Update makes an object; without this check, every later frame would
            // add one.
            if (added) return;
            added = AddProbed(world, j, "Added");
            j.Add("made");
        };
    });
    world.Step();
    // The three lines are adjacent, so both creation steps ran inside the call that made the
    // object, before "made" was written.
    EXPECT_EQ(j.IndexOf("Added.Awake") + 1, j.IndexOf("Added.OnEnable"));
    EXPECT_EQ(j.IndexOf("Added.OnEnable") + 1, j.IndexOf("made"));
    // The object was added while the Updates were being walked, and its first one must wait for
    // the next frame, after its Start.
    EXPECT_EQ(added->updates, 0) << "updated in the frame it was made";
    world.Step();
    EXPECT_EQ(j.Count("Added.Start"), 1);
    EXPECT_LT(j.IndexOf("Added.Start"), j.IndexOf("Added.Update"));
}

// ---------------------------------------------------------------- copies

TEST_F(WorldTest, CopyAwakesAtOnceStartsBeforeItsNextFrameAndKeepsItsFields) {
    GameObject* board = nullptr;
    Probe* original = nullptr;
    GameObject* copy = nullptr;
    std::size_t linesWhenCopyReturned = 0;
    Load("S", [&](World& w) {
        board = w.CreateObject("Board");
        original = AddProbed(w, j, "Sticker");
        original->gameObject()->tag = "Pet";
        original->transform().localPosition = {1, 2, 0};
        original->transform().localRotation = 30;
        original->value = 7;
        original->peer = board;
        Probe* eye = AddProbed(w, j, "Eye", original->gameObject());
        eye->value = 3;
        Probe* spawner = AddProbed(w, j, "Spawner");
        spawner->onUpdate = [&](Probe&) {
            if (copy) return;
            copy = world.Instantiate(*original->gameObject());
            // Marks where the journal stood when Instantiate returned, so that the lines written
            // during the call can be cut out below.
            linesWhenCopyReturned = j.lines.size();
        };
    });
    // Drops the lines of the load, so that the originals' own Awake steps are not taken for those
    // of the copies.
    j.Clear();
    world.Step();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original->gameObject());
    // Creation steps of the copy and its child ran inside the Instantiate call.
    const Lines inCall(j.lines.begin() + j.IndexOf("Spawner.Update") + 1,
                       j.lines.begin() + linesWhenCopyReturned);
    // The copy carries the original's name in its lines. The slice from after the spawner's Update
    // to the noted length is what tells the two apart.
    EXPECT_EQ(inCall, (Lines{"Sticker.Awake", "Sticker.OnEnable", "Eye.Awake", "Eye.OnEnable"}));
    EXPECT_EQ(j.Count("Sticker.Update"), 1) << "the copy was updated in the frame it was made";
    auto* copied = copy->GetComponent<Probe>();

    EXPECT_EQ(copy->name, "Sticker");
    EXPECT_EQ(copy->tag, "Pet");
    EXPECT_EQ(copied->value, 7);
    // The board lies outside the copied subtree, so there is no copy of it to point to and the
    // reference must stay as it was.
    EXPECT_EQ(copied->peer, board) << "a reference out of the copied tree keeps its target";
    EXPECT_EQ(copied->journal, &j);
    EXPECT_EQ(copy->transform().localPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(copy->transform().localRotation, 30);
    GameObject* eyeCopy = copy->FindChild("Eye");
    ASSERT_NE(eyeCopy, nullptr);
    ASSERT_NE(eyeCopy->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(eyeCopy->GetComponent<Probe>()->value, 3);
    // Had the eye's copy been attached to the original, or the eye itself been moved, this would
    // be 2 or 0.
    EXPECT_EQ(original->transform().childCount(), 1) << "the original lost or gained children";

    j.Clear();
    world.Step();
    // Two lines under one name: one from the original and one from its copy.
    EXPECT_EQ(j.Count("Sticker.Update"), 2);
    // The original started a frame ago; only the copies start now, before their first Update.
    EXPECT_EQ(j.EndingIn(".Start"), (Lines{"Sticker.Start", "Eye.Start"}));
    EXPECT_LT(j.IndexOf("Eye.Start"), j.IndexOf("Sticker.Update"));
}

TEST_F(WorldTest, CopyOfAnInactiveTemplateWaitsForActivation) {
    GameObject* tmpl = nullptr;
    Load("S", [&](World& w) {
        tmpl = AddProbed(w, j, "Template")->gameObject();
        // Switched off while the layout is still building, so the template itself does not awake.
        tmpl->SetActive(false);
    });
    world.Step();
    GameObject* copy = nullptr;
    InNextFrame([&] { copy = world.Instantiate(*tmpl); });
    // The copy takes over the template's own active flag, so instantiating it runs no creation
    // steps.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(j.Has("Template.Awake"));
    // Posted work comes before the frame's Start steps, so Awake, Start and the first Update all
    // fall in this one frame. The template stays inactive, so every line counted here is the
    // copy's.
    InNextFrame([&] { copy->SetActive(true); });
    EXPECT_EQ(j.Count("Template.Awake"), 1);
    EXPECT_EQ(j.Count("Template.Start"), 1) << "activated before this frame's first-frame steps";
    EXPECT_EQ(j.Count("Template.Update"), 1);
}

TEST_F(WorldTest, CopyAtAWorldPositionUnderAParent) {
    GameObject *parent = nullptr, *tmpl = nullptr;
    Load("S", [&](World& w) {
        parent = w.CreateObject("Layer");
        parent->transform().localPosition = {10, -4, 0};
        parent->transform().localScale = {2, 2, 1};
        tmpl = w.CreateObject("Dot");
        tmpl->transform().localPosition = {99, 99, 0};
    });
    // The position given is in world space and replaces the template's own (99, 99).
    GameObject* copy = world.Instantiate(*tmpl, engine::Vec3{3, 4, 0}, &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_NEAR(copy->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(copy->transform().position().y, 4, 1e-5);
    // Undoes the parent's offset and scale: (3 - 10) / 2 = -3.5. Scaling before the offset was
    // removed would give another number.
    EXPECT_NEAR(copy->transform().localPosition.x, -3.5, 1e-5);
}

// ---------------------------------------------------------------- destroy

TEST_F(WorldTest, DestroyedObjectStaysUntilTheEndOfTheFrameAndIsNotUpdatedAgain) {
    Probe* victim = nullptr;
    Load("S", [&](World& w) {
        AddProbed(w, j, "Killer");
        victim = AddProbed(w, j, "Victim");
    });
    world.Step();
    // A Ref turns false once its target is gone, so it can be tested after the frame, when a plain
    // pointer would dangle.
    Ref<GameObject> victimObj = victim->gameObject();
    Ref<Probe> victimRef = victim;
    j.Clear();
    InNextFrame([&] {
        world.Destroy(victimObj.get());
        world.Destroy(victimObj.get());  // a second call changes nothing
        EXPECT_TRUE(victimObj) << "gone before the end of the frame";
        EXPECT_TRUE(victimObj->destroyed());
        // Searches leave out a destroyed object at once, although its memory stays until the frame
        // ends.
        EXPECT_EQ(world.Find("Victim"), nullptr);
    });
    EXPECT_TRUE(j.Has("Killer.Update"));
    EXPECT_FALSE(j.Has("Victim.Update")) << "updated after Destroy";
    EXPECT_LT(j.IndexOf("Victim.OnDisable"), j.IndexOf("Victim.OnDestroy"));
    // Destroy was called twice, yet the callback may run only once.
    EXPECT_EQ(j.Count("Victim.OnDestroy"), 1);
    EXPECT_FALSE(victimObj);
    EXPECT_FALSE(victimRef);
}

TEST_F(WorldTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = nullptr;
    Load("S", [&](World& w) {
        Probe* p = AddProbed(w, j, "Parent");
        Probe* c = AddProbed(w, j, "Child", p->gameObject());
        AddProbed(w, j, "Grandchild", c->gameObject());
        AddProbed(w, j, "Bystander");
        parent = p->gameObject();
    });
    world.Step();
    Ref<GameObject> child = world.Find("Parent/Child");
    Ref<GameObject> grandchild = world.Find("Grandchild");
    ASSERT_TRUE(child && grandchild);
    j.Clear();
    InNextFrame([&] {
        world.Destroy(parent);
        EXPECT_EQ(world.Find("Grandchild"), nullptr);
        // Destroying the parent switches off the whole subtree at the call, which is why the
        // children below get no Update in this frame.
        EXPECT_FALSE(child->activeInHierarchy());
    });
    for (const char* n : {"Parent", "Child", "Grandchild"}) {
        const std::string name = n;
        EXPECT_FALSE(j.Has(name + ".Update")) << name;
        EXPECT_EQ(j.Count(name + ".OnDestroy"), 1) << name;
        // Each object, at every depth, is disabled before it is told of its destruction.
        EXPECT_LT(j.IndexOf(name + ".OnDisable"), j.IndexOf(name + ".OnDestroy")) << name;
    }
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(j.Has("Bystander.Update"));
    EXPECT_NE(world.Find("Bystander"), nullptr);
}

TEST_F(WorldTest, DestroyingAComponentKeepsItsObject) {
    Probe *doomed = nullptr, *kept = nullptr;
    Load("S", [&](World& w) {
        doomed = AddProbed(w, j, "Thing");
        // Two probes sit on one object, so each gets a label of its own to tell their lines apart.
        doomed->label = "Doomed";
        kept = doomed->gameObject()->AddComponent<Probe>(&j);
        kept->label = "Kept";
    });
    world.Step();
    Ref<Probe> doomedRef = doomed;
    GameObject* go = doomed->gameObject();
    j.Clear();
    InNextFrame([&] {
        world.Destroy(doomed);
        // The doomed probe was added first and would be the answer if a destroyed component still
        // counted.
        EXPECT_EQ(go->GetComponent<Probe>(), kept) << "a destroyed component is still found";
    });
    EXPECT_FALSE(j.Has("Doomed.Update"));
    EXPECT_LT(j.IndexOf("Doomed.OnDisable"), j.IndexOf("Doomed.OnDestroy"));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(go->components().size(), 1u);
    world.Step();
    // Three frames have run since the load: the first Step, the one with the posted Destroy and
    // the one just above. Losing its neighbour cost the kept probe no update.
    EXPECT_EQ(kept->updates, 3);
    EXPECT_EQ(world.Find("Thing"), go);
}

TEST_F(WorldTest, ObjectThatNeverAwokeGetsNoOnDestroy) {
    GameObject* hidden = nullptr;
    Load("S", [&](World& w) {
        hidden = AddProbed(w, j, "Hidden")->gameObject();
        // The object is switched off before the layout ends, so Awake does not run, and with no
        // Awake there is nothing for OnDestroy to undo.
        hidden->SetActive(false);
    });
    world.Step();
    InNextFrame([&] { world.Destroy(hidden); });
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(j.lines.empty()) << j.lines.front();
}

// ---------------------------------------------------------------- scenes

TEST_F(WorldTest, SceneSwitchHappensAtTheEndOfTheFrameInWhichItWasAsked) {
    Register("B", [&](World& w) { AddProbed(w, j, "NewThing"); });
    Load("A", [&](World& w) {
        Probe* old = AddProbed(w, j, "OldThing");
        old->onUpdate = [&](Probe& p) {
            // The second update falls in the Step after the journal is cleared, so the request and
            // all it leads to are in the lines compared below.
            if (p.updates != 2) return;
            EXPECT_TRUE(world.LoadScene("B"));
            p.StartRoutine([](Journal* jr, World* w) -> engine::Routine {
                // Shows which scene is active in the end-of-frame phase: still the old one, as the
                // switch comes after the waiting routines have resumed.
                co_await engine::EndOfFrame{};
                jr->Add("end of frame in " + w->activeScene()->name());
            }(&j, &world));
        };
        AddProbed(w, j, "OldLater");
    });
    world.Step();
    j.Clear();
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "B");
    // The request cuts nothing short: OldLater still updates. The old objects are all taken down
    // before the first new one awakes.
    EXPECT_EQ(j.lines, (Lines{"OldThing.Update", "OldLater.Update", "end of frame in A", "OldThing.OnDisable",
                              "OldThing.OnDestroy", "OldLater.OnDisable", "OldLater.OnDestroy",
                              "NewThing.Awake", "NewThing.OnEnable"}));
    EXPECT_EQ(world.Find("OldThing"), nullptr);
    j.Clear();
    world.Step();
    // The new scene awoke at the end of the last frame; its Start and first Update belong to this
    // one.
    EXPECT_EQ(j.lines, (Lines{"NewThing.Start", "NewThing.Update"}));
}

TEST_F(WorldTest, AGatedSwitchWaitsWithTheOldSceneRunningUntilTheGateOpens) {
    bool contentHere = false;
    Lines asked;
    // The gate answers whether a requested scene may be entered yet, and notes each question so
    // that the test can count them.
    world.SetSceneGate([&](std::string_view scene) {
        asked.emplace_back(scene);
        return scene == "Near" || contentHere;
    });
    Register("Near", [&](World& w) { AddProbed(w, j, "NearThing"); });
    Register("Far", [&](World& w) { AddProbed(w, j, "FarThing"); });
    // Loaded directly with the gate already set. The list of questions checked below holds no "A",
    // so a direct load does not ask the gate.
    Load("A", [&](World& w) { AddProbed(w, j, "Waiting"); });
    world.Step();
    // True means that the request was accepted, not that the switch will happen in this frame.
    InNextFrame([&] { EXPECT_TRUE(world.LoadScene("Far")); });
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "A") << "the switch went ahead without its content";
    EXPECT_EQ(world.pendingScene(), "Far");
    ASSERT_NE(world.Find("Waiting"), nullptr);
    j.Clear();
    world.Step();
    EXPECT_EQ(j.lines, (Lines{"Waiting.Update"})) << "the waiting scene stopped running";
    // Three frames have ended since the request: the one that made it and two Steps.
    EXPECT_EQ(asked, (Lines{"Far", "Far", "Far"}));  // once at the end of every frame
    // Opening the gate does nothing by itself; the next end of frame asks again and then switches,
    // without a new LoadScene.
    contentHere = true;
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Far");
    EXPECT_EQ(world.pendingScene(), "");
    EXPECT_EQ(world.Find("Waiting"), nullptr);
    // A scene the gate lets through switches at the end of its frame as always.
    contentHere = false;
    InNextFrame([&] { world.LoadScene("Near"); });
    EXPECT_EQ(world.activeScene()->name(), "Near");
}

TEST_F(WorldTest, UnknownSceneIsRefusedAndNothingChanges) {
    Load("A", [&](World& w) { AddProbed(w, j, "Stays"); });
    world.Step();
    EXPECT_FALSE(world.HasScene("Nowhere"));
    InNextFrame([&] { EXPECT_FALSE(world.LoadScene("Nowhere")); });
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "A");
    EXPECT_FALSE(j.Has("Stays.OnDestroy"));
    // A refused request costs no frame: the three Steps, one of them inside InNextFrame, each gave
    // an update.
    EXPECT_EQ(j.Count("Stays.Update"), 3);
}

TEST_F(WorldTest, SceneAskedForByACreationStepWaitsUntilTheSceneIsBuilt) {
    Register("Menu", [&](World& w) { AddProbed(w, j, "MenuThing"); });
    Load("Boot", [&](World& w) {
        // Asks for another scene while this one is still running its creation steps. The request
        // is kept, so BootLater, which comes later in the tree, still awakes.
        AddProbed(w, j, "Boot")->onAwake = [&](Probe&) { EXPECT_TRUE(world.LoadScene("Menu")); };
        AddProbed(w, j, "BootLater");
    });
    // Loading returned with the first scene in place; the switch needs the end of a frame, which
    // the Step below brings.
    EXPECT_EQ(world.activeScene()->name(), "Boot");
    EXPECT_TRUE(j.Has("BootLater.OnEnable")) << "the scene's creation steps were cut short";
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Menu");
    EXPECT_TRUE(j.Has("BootLater.OnDestroy"));
    EXPECT_EQ(j.Count("MenuThing.Awake"), 1);
}

TEST_F(WorldTest, ObjectsMarkedToSurviveOutliveTheSwitchWithTheirChildrenAndRoutines) {
    Probe* keeper = nullptr;
    GameObject* adopted = nullptr;
    Register("B", [&](World& w) { AddProbed(w, j, "NewThing"); });
    Load("A", [&](World& w) {
        keeper = AddProbed(w, j, "Keeper");
        keeper->onAwake = [&](Probe& p) {
            // Called from the object's own Awake, so its move to the persistent scene happens
            // while the scene is still running its creation steps.
            world.DontDestroyOnLoad(p.gameObject());
            p.StartRoutine([](Journal* jr) -> engine::Routine {
                for (int i = 0;; ++i) {
                    jr->Add("tick " + std::to_string(i));
                    co_await engine::NextFrame{};
                }
            }(&j));
        };
        AddProbed(w, j, "KeeperChild", keeper->gameObject());
        AddProbed(w, j, "Local");
        adopted = w.CreateObject("Adopted");
    });
    world.Step();
    // Moved under a surviving object at run time: survives with it.
    adopted->transform().SetParent(&keeper->transform());
    // Changing the parent also changes the scene the object belongs to, and that is what spares it
    // at the switch.
    EXPECT_EQ(adopted->scene(), &world.persistentScene());
    InNextFrame([&] { world.LoadScene("B"); });

    EXPECT_EQ(world.activeScene()->name(), "B");
    EXPECT_EQ(world.Find("Local"), nullptr);
    EXPECT_EQ(world.Find("Keeper"), keeper->gameObject());
    EXPECT_NE(world.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_EQ(world.Find("Keeper/Adopted"), adopted);
    EXPECT_EQ(keeper->gameObject()->scene(), &world.persistentScene());
    EXPECT_FALSE(j.Has("Keeper.OnDestroy"));
    // The children of a survivor are not even disabled and enabled again on the way.
    EXPECT_FALSE(j.Has("KeeperChild.OnDisable"));

    j.Clear();
    world.Step();
    // Moving on to the new scene is not a new creation, so Awake must not run a second time.
    EXPECT_EQ(j.Count("Keeper.Awake"), 0);
    EXPECT_TRUE(j.Has("Keeper.Update"));
    EXPECT_TRUE(j.Has("KeeperChild.Update"));
    // "tick 0" is written at the load, and each of the three frames since adds one: tick 1 in the
    // first Step, tick 2 in the frame of the switch, tick 3 here.
    EXPECT_TRUE(j.Has("tick 3")) << "the surviving routine stopped at the switch";
}

// ---------------------------------------------------------------- one-instance components

// A component of which one instance lives for the whole run: the first to wake claims `instance`,
// a later one removes its own object.
class Registry : public engine::Cloneable<Registry> {
  public:
    // Static, so it outlasts any one world; the fixture has to clear it around each test.
    static Registry* instance;
    int id = 0;
    int updates = 0;

    void Awake() override {
        if (instance && instance != this) {
            // The removal is deferred, so the method must return here. Going on would let the
            // duplicate take over `instance` before it disappears.
            world().Destroy(gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    }
    void Update() override { ++updates; }
    void OnDestroy() override {
        // A duplicate that removes itself gets this call as well. Without the comparison it would
        // clear the entry of the one still in force.
        if (instance == this) instance = nullptr;
    }
};
Registry* Registry::instance = nullptr;

class SingletonTest : public WorldTest {
  protected:
    // A pointer left over from an earlier test would make the first Registry here see itself as a
    // duplicate and remove its own object.
    void SetUp() override { Registry::instance = nullptr; }
    void TearDown() override { Registry::instance = nullptr; }

    static Registry* AddRegistry(World& w, const std::string& name, int id) {
        auto* r = w.CreateObject(name)->AddComponent<Registry>();
        // Set after the component is added. Within a layout Awake has not run yet, so the id is
        // there in time.
        r->id = id;
        return r;
    }
    // Walks every root, those of the persistent scene included, so a survivor is counted after a
    // switch too.
    int CountRegistries() const {
        std::vector<Registry*> all;
        world.ForEachRoot([&](GameObject& go) { go.GetComponentsInChildren(all, true); });
        return int(all.size());
    }
};

TEST_F(SingletonTest, DuplicateInTheSameLayoutRemovesItsOwnObject) {
    Load("A", [&](World& w) {
        AddRegistry(w, "First", 1);
        AddRegistry(w, "Second", 2);
    });
    ASSERT_NE(Registry::instance, nullptr);
    // Awake runs in tree order, so the one created first claims the place.
    EXPECT_EQ(Registry::instance->id, 1);
    // The duplicate is only marked at its Awake; the end of this frame removes it.
    world.Step();
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(CountRegistries(), 1);
    EXPECT_EQ(Registry::instance->updates, 1);
}

TEST_F(SingletonTest, DuplicateInALaterSceneLeavesTheFirstInForce) {
    Register("B", [&](World& w) {
        AddRegistry(w, "Later", 2);
        AddProbed(w, j, "BThing");
    });
    Load("A", [&](World& w) { AddRegistry(w, "First", 1); });
    Registry* first = Registry::instance;
    world.Step();
    InNextFrame([&] { world.LoadScene("B"); });
    EXPECT_EQ(Registry::instance, first);
    // Looked up with no further Step: the duplicate awoke during the switch at the end of that
    // frame and must already be out of reach.
    EXPECT_EQ(world.Find("Later"), nullptr);
    EXPECT_NE(world.Find("First"), nullptr);
    EXPECT_EQ(CountRegistries(), 1);
    EXPECT_TRUE(j.Has("BThing.Awake")) << "the rest of the scene is built as usual";
    world.Step();
    // Updated in the first frame, in the frame of the switch and in the one after it.
    EXPECT_EQ(first->updates, 3);
    EXPECT_TRUE(j.Has("BThing.Update"));

    // Loaded directly (start-up, tests) the rule is the same.
    ASSERT_TRUE(world.LoadSceneNow("B"));
    EXPECT_EQ(Registry::instance, first);
    EXPECT_EQ(CountRegistries(), 1);
}

TEST_F(SingletonTest, CopyOfTheRegisteredOneRemovesItself) {
    Load("A", [&](World& w) { AddRegistry(w, "First", 1); });
    Registry* first = Registry::instance;
    world.Step();
    // The copy's Awake runs inside Instantiate, finds `instance` taken and marks the copy for
    // removal.
    InNextFrame([&] { world.Instantiate(*first->gameObject()); });
    world.Instantiate(*first->gameObject());  // outside a frame too
    // Gives the removal of the copy made outside a frame an end of frame to happen in.
    world.Step();
    EXPECT_EQ(Registry::instance, first);
    EXPECT_EQ(CountRegistries(), 1);
}

// ---------------------------------------------------------------- active flags

TEST_F(WorldTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* panel = nullptr;
    Load("S", [&](World& w) {
        panel = AddProbed(w, j, "Panel")->gameObject();
        AddProbed(w, j, "Label", panel);
        panel->SetActive(false);
        AddProbed(w, j, "Visible");
    });
    world.Step();
    // The label's own flag is still on; it is the inactive parent that keeps it from waking.
    EXPECT_EQ(j.EndingIn(".Awake"), (Lines{"Visible.Awake"}));
    EXPECT_EQ(world.Find("Panel"), nullptr);
    EXPECT_EQ(world.Find("Label"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>()->gameObject()->name, "Visible");

    j.Clear();
    panel->SetActive(true);
    // Activation outside a frame runs the steps at once, each object's Awake and OnEnable
    // together, parent before child.
    EXPECT_EQ(j.lines, (Lines{"Panel.Awake", "Panel.OnEnable", "Label.Awake", "Label.OnEnable"}));
    j.Clear();
    world.Step();
    // All waiting Starts come before the first Update, so even a child's Start precedes its
    // parent's Update.
    EXPECT_LT(j.IndexOf("Label.Start"), j.IndexOf("Panel.Update"));
    EXPECT_EQ(world.Find("Panel/Label"), panel->FindChild("Label"));

    j.Clear();
    panel->SetActive(false);
    world.Step();
    panel->SetActive(true);
    world.Step();
    // The second activation brings OnEnable but neither Awake nor Start, as those run once in an
    // object's life. While the panel is off, only Visible is updated.
    EXPECT_EQ(j.lines, (Lines{"Panel.OnDisable", "Label.OnDisable", "Visible.Update", "Panel.OnEnable",
                              "Label.OnEnable", "Panel.Update", "Label.Update", "Visible.Update"}));
}

TEST_F(WorldTest, DisabledComponentAwakesButWaitsForEnableToStart) {
    Probe* p = nullptr;
    Load("S", [&](World& w) {
        p = AddProbed(w, j, "Thing");
        p->SetEnabled(false);
    });
    world.RunFrames(2);
    // Disabling a component holds back OnEnable, Start and Update but not Awake, which depends on
    // the object being active.
    EXPECT_EQ(j.lines, (Lines{"Thing.Awake"}));
    p->SetEnabled(true);
    world.Step();
    EXPECT_EQ(j.lines, (Lines{"Thing.Awake", "Thing.OnEnable", "Thing.Start", "Thing.Update"}));
}

// A scene switch lets go of the pictures only the old scene used before the new one is built, but
// for what the bounded set's budget keeps: with no budget they are gone while the new scene builds
// (what a surviving object holds stays); with room, one the new scene asks for again is the very
// same sprite, not read twice.
TEST(WorldSceneSwitch, LetsGoOfWhatOnlyTheOldSceneHeldBeforeTheNewOneIsBuilt) {
    for (const std::size_t budget : {std::size_t(0), render::Resources::kDefaultBoundedBudget}) {
        SCOPED_TRACE("bounded budget " + std::to_string(budget));
        enginetest::ScratchDir dir;
        for (const char* name : {"Sprites/old", "Sprites/kept"})
            ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), name, 4, 4, {255, 0, 0, 255}));
        // Declared before the world that is given its address, so it is still there while the
        // world is taken down.
        render::Resources resources{dir.path(), nullptr};
        resources.SetBoundedBudget(budget);
        World world{engine::WorldServices{.resources = &resources}};
        Journal j;
        // Watches the sprite without holding it, so it cannot keep the sprite loaded by itself.
        std::weak_ptr<render::Sprite> oldOne;
        // In each pass at least one of these starts at a value the checks below reject, so a
        // "Next" that was not built cannot pass.
        bool oldLoadedWhileBuilding = true, keptLoadedWhileBuilding = false, sameAgain = false;
        world.RegisterScene("Next", [&](engine::Scene&) {
            // Asked before the LoadSprite below, which would load the sprite again and make the
            // answer true in both passes.
            oldLoadedWhileBuilding = resources.IsSpriteLoaded("Sprites/old");
            keptLoadedWhileBuilding = resources.IsSpriteLoaded("Sprites/kept");
            sameAgain = resources.LoadSprite("Sprites/old") == oldOne.lock();
        });
        world.RegisterScene("First", [&](engine::Scene&) {
            // The scene's objects hold the sprites, one of them an object that survives the switch.
            Probe* local = AddProbed(world, j, "Local");
            Probe* keeper = AddProbed(world, j, "Keeper");
            world.DontDestroyOnLoad(keeper->gameObject());
            const render::SpriteHandle old = resources.LoadSprite("Sprites/old");
            oldOne = old;
            // The callback's body is empty; its captured handle is what matters, holding the
            // sprite for as long as the probe exists.
            local->onDestroy = [old](Probe&) {};
            keeper->onDestroy = [kept = resources.LoadSprite("Sprites/kept")](Probe&) {};
        });
        ASSERT_TRUE(world.LoadSceneNow("First"));
        ASSERT_FALSE(oldOne.expired());
        ASSERT_TRUE(world.LoadSceneNow("Next"));
        EXPECT_TRUE(keptLoadedWhileBuilding);
        // With a budget of 0, losing its last holder drops the sprite before "Next" is built. With
        // the default budget it stays loaded, and asking for it again yields the same object.
        EXPECT_EQ(oldLoadedWhileBuilding, budget > 0);
        EXPECT_EQ(sameAgain, budget > 0);
    }
}

// ---------------------------------------------------------------- finding

class WorldFindTest : public WorldTest {
  protected:
    struct Marker : engine::Component {};

    // Two objects named "Button" lie in different branches, and "Inner" has its own flag on under
    // an inactive parent. This lets the searches be tested for order, for full paths and for
    // activity inherited from above.
    void SetUp() override {
        Load("S", [&](World& w) {
            GameObject* ui = w.CreateObject("UI");
            GameObject* panel = w.CreateObject("Panel", &ui->transform());
            uiButton = w.CreateObject("Button", &panel->transform());
            uiButton->tag = "Btn";
            GameObject* hidden = w.CreateObject("Hidden", &ui->transform());
            hidden->SetActive(false);
            GameObject* inner = w.CreateObject("Inner", &hidden->transform());
            inner->tag = "Btn";
            inner->AddComponent<Marker>();
            stage = w.CreateObject("Stage");
            stageButton = w.CreateObject("Button", &stage->transform());
            stageButton->tag = "Btn";
        });
    }
    GameObject *uiButton = nullptr, *stage = nullptr, *stageButton = nullptr;
};

TEST_F(WorldFindTest, ByNameOrPathAmongActiveObjects) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Button", uiButton},  // first in tree order
        {"UI/Panel/Button", uiButton},
        {"Stage/Button", stageButton},
        {"Stage", stage},
        {"Panel/Button", nullptr},  // a path starts at a top-level object
        {"UI/Panel/Nothing", nullptr},
        {"Nothing", nullptr},
        {"Hidden", nullptr},
        {"Inner", nullptr},  // under an inactive parent
        {"UI/Hidden/Inner", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(world.Find(c.query), c.expected) << c.query;
}

TEST_F(WorldFindTest, ByTagAndTypeAmongActiveObjects) {
    EXPECT_EQ(world.FindWithTag("Btn"), uiButton);
    // "Inner" carries the tag as well but lies under an inactive parent, so only two are found, in
    // tree order.
    EXPECT_EQ(world.FindGameObjectsWithTag("Btn"), (std::vector<GameObject*>{uiButton, stageButton}));
    EXPECT_EQ(world.FindWithTag("Nope"), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Nope").empty());

    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    // With true, inactive objects are searched too, which is the only way to reach this marker.
    Marker* m = world.FindObjectOfType<Marker>(true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "Inner");
}

TEST_F(WorldFindTest, SurvivingObjectsAreSearchedFirst) {
    GameObject* survivor = world.CreateObject("Button");
    survivor->tag = "Btn";
    world.DontDestroyOnLoad(survivor);
    // Created after the scene's own buttons, the survivor would come last by age; the persistent
    // scene is searched before the active one.
    EXPECT_EQ(world.Find("Button"), survivor);
    EXPECT_EQ(world.FindWithTag("Btn"), survivor);
    // The survivor and the two visible buttons; "Inner" is still left out.
    EXPECT_EQ(world.FindGameObjectsWithTag("Btn").size(), 3u);
}

// ---------------------------------------------------------------- the frame

// Puts the pointer on one object wherever it is pressed.
struct PointAt : engine::PointerRaycaster {
    GameObject* target = nullptr;
    int RaycastOrder() const override { return 0; }
    // Ignores the position, so where a test presses does not decide what is hit. The target must
    // be set to a live object, or null, while input is handled.
    GameObject* Raycast(engine::Vec2) override { return target; }
};

class FrameOrderTest : public ::testing::Test {
  protected:
    Journal j;
    enginetest::RecordingPresenter presenter;
    PointAt pointer;
    // Built last because it is given the presenter's address and, in SetUp, the raycaster's; being
    // last it is also destroyed first.
    World world{engine::WorldServices{.presenter = &presenter}};

    void SetUp() override {
        presenter.journal = &j;
        world.AddRaycaster(&pointer);
    }
};

engine::Routine NextFrameThenEnd(Journal* j, World* w, engine::GameObject* self) {
    co_await engine::NextFrame{};
    j->Add("routine");
    co_await engine::EndOfFrame{};
    j->Add("end of frame");
    // Both requests are made in the end-of-frame phase and must still be carried out in this same
    // frame, the destruction before the new scene is built.
    w->Destroy(self);
    w->LoadScene("Next");
}

TEST_F(FrameOrderTest, StepsRunInTheOrderOfTheFrame) {
    world.RegisterScene("Next", [&](engine::Scene&) { AddProbed(world, j, "Next"); });
    world.RegisterScene("S", [&](engine::Scene&) {
        Probe* p = AddProbed(world, j, "Thing");
        p->onUpdate = [&](Probe& self) {
            // Started in the first Update, the routine stops at once at NextFrame. The first frame
            // therefore has no line from it, and the second has both of its lines.
            if (self.updates == 1) self.StartRoutine(NextFrameThenEnd(&j, &world, self.gameObject()));
        };
        pointer.target = p->gameObject();
    });
    ASSERT_TRUE(world.LoadSceneNow("S"));
    world.Step();
    EXPECT_EQ(j.lines, (Lines{"Thing.Awake", "Thing.OnEnable", "Thing.Start", "Thing.Update", "RenderWorld",
                              "Thing.PostRender", "RenderOverlay", "Present"}));

    j.Clear();
    // Posts from another thread. Joining it before the Step makes sure that the work is queued in
    // time for that frame.
    std::thread([&] { world.Post([&] { j.Add("posted"); }); }).join();
    world.QueueInput({engine::InputEvent::Type::PointerDown, {10, 10}});
    world.Step();
    // The whole order of a frame: posted work, input, Update, routines, drawing, Present, the
    // routines waiting for the end, then destruction and the switch.
    EXPECT_EQ(j.lines, (Lines{"posted", "Thing.Down", "Thing.Update", "routine", "RenderWorld",
                              "Thing.PostRender", "RenderOverlay", "Present", "end of frame",
                              "Thing.OnDisable", "Thing.OnDestroy", "Next.Awake", "Next.OnEnable"}));
}

TEST_F(FrameOrderTest, ManualClockDrivesTimeAndFrameCount) {
    engine::FixedClock clock(0.25);
    World w{engine::WorldServices{.clock = &clock}};
    w.RunFrames(3);
    EXPECT_EQ(w.frameCount(), 3u);
    // Time is the sum of the frame lengths: 3 * 0.25 = 0.75, and with one frame of 0.5 more it is
    // 1.25 below.
    EXPECT_DOUBLE_EQ(w.time(), 0.75);
    EXPECT_FLOAT_EQ(w.deltaTime(), 0.25f);
    clock.SetDelta(0.5);
    w.Step();
    EXPECT_DOUBLE_EQ(w.time(), 1.25);
}

}  // namespace

namespace {

// The journal's pointer lines only.
Lines PointerLines(const Journal& j) {
    // Drops the lines of updating and drawing and keeps everything else. Creation steps would stay
    // in, so callers clear the journal after the scene is loaded.
    Lines out;
    for (const std::string& l : j.lines)
        if (l.find("Update") == std::string::npos && l.find("Render") == std::string::npos && l != "Present")
            out.push_back(l);
    return out;
}

// Fingers and the wheel beside the one pointer: a second finger turns a press into a gesture.
TEST_F(FrameOrderTest, ASecondFingerCancelsThePressAndTheWheelAddsUpPerFrame) {
    using T = engine::InputEvent::Type;
    world.RegisterScene("S",
                        [&](engine::Scene&) { pointer.target = AddProbed(world, j, "Thing")->gameObject(); });
    ASSERT_TRUE(world.LoadSceneNow("S"));
    world.Step();
    j.Clear();
    world.QueueInput({T::PointerDown, {100, 100}, 1});
    // The last field is the finger's number. The move of 40 along x is enough to turn the press
    // into a drag, which gives the BeginDrag and Drag lines.
    world.QueueInput({T::PointerMove, {140, 100}, 1});
    world.Step();
    world.QueueInput({T::PointerDown, {300, 100}, 2});
    world.Step();
    EXPECT_EQ(world.touches().size(), 2u);
    // With two fingers down there is no single pointer any more, though both touches are still
    // listed.
    EXPECT_FALSE(world.pointerHeld());
    // Moves and lifts of either finger reach no one; the press ended where it was, with no tap.
    world.QueueInput({T::PointerMove, {120, 100}, 1});
    world.QueueInput({T::PointerUp, {120, 100}, 1});
    world.QueueInput({T::PointerUp, {300, 100}, 2});
    world.Step();
    // The second finger ends the drag without an Up or a Click, and the moves and lifts after it
    // add no line.
    EXPECT_EQ(PointerLines(j), (Lines{"Thing.Down", "Thing.BeginDrag", "Thing.Drag", "Thing.EndDrag"}));
    EXPECT_TRUE(world.touches().empty());

    // Once every finger is up, the next press is an ordinary one again.
    j.Clear();
    world.QueueInput({T::PointerDown, {100, 100}, 3});
    world.QueueInput({T::PointerUp, {100, 100}, 3});
    world.QueueInput({T::Wheel, {50, 60}, 0, 1.5f});
    world.QueueInput({T::Wheel, {55, 65}, 0, -0.5f});
    world.Step();
    // Pressed and lifted at one point within a single frame, so it counts as a click and no drag
    // begins.
    EXPECT_EQ(PointerLines(j), (Lines{"Thing.Down", "Thing.Up", "Thing.Click"}));
    // The turns of one frame are added up, 1.5 - 0.5 = 1.0, while the position is that of the last
    // event.
    EXPECT_FLOAT_EQ(world.wheelDelta(), 1.0f);
    EXPECT_EQ(world.wheelPosition(), (engine::Vec2{55, 65}));
    world.Step();
    // The sum belongs to one frame only; a frame with no wheel events starts again from 0.
    EXPECT_FLOAT_EQ(world.wheelDelta(), 0);
}

}  // namespace
