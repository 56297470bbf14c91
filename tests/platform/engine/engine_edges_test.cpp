// Edges of the engine's promises: components that destroy their own object from OnEnable, OnDisable
// or a routine's first step, and a parent loop refused.
#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

struct SelfDestroyOnEnable : engine::Component {
    void OnEnable() override { world().Destroy(gameObject()); }
};
struct SelfDestroyOnDisable : engine::Component {
    void OnDisable() override { world().Destroy(gameObject()); }
};
struct Survivor : engine::Component {
    int disables = 0;
    void OnDisable() override { ++disables; }
};

TEST(EngineEdges, DestroyFromOnEnableOrOnDisableWaitsUntilTheWalkIsOver) {
    engine::World world;
    // OnEnable destroying its own object while SetActive wakes the subtree (outside a frame).
    engine::GameObject* a = world.CreateObject("A");
    a->SetActive(false);
    a->AddComponent<SelfDestroyOnEnable>();
    auto* later = a->AddComponent<Survivor>();
    a->SetActive(true);
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(later->disables, 0) << "the walk went on over a live object";
    // OnDisable destroying its own object while SetActive(false) walks children after it.
    engine::GameObject* b = world.CreateObject("B");
    b->AddComponent<SelfDestroyOnDisable>();
    auto* child = world.CreateObject("Child", &b->transform())->AddComponent<Survivor>();
    b->SetActive(false);
    EXPECT_EQ(child->disables, 1);
    world.Step();  // the deferred destroys happen at the end of the frame
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
}

struct DiesInFirstStep : engine::Component {
    int* ranOn = nullptr;  // the test's, which outlives this component
    engine::RoutineHandle* handle = nullptr;
    engine::Routine Run() {
        world().Destroy(gameObject());
        co_await engine::NextFrame{};
        ++*ranOn;
    }
    void Start() override { *handle = StartRoutine(Run()); }
};

TEST(EngineEdges, ARoutineWhoseFirstStepDestroysItsObjectDoesNotRunOn) {
    engine::World world;
    int ranOn = 0;
    engine::RoutineHandle handle;
    auto* c = world.CreateObject("R")->AddComponent<DiesInFirstStep>();
    c->ranOn = &ranOn;
    c->handle = &handle;
    world.Step();  // Start: the routine's first step destroys the object
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(world.routines().count(), 0u);
    world.RunFrames(2);
    EXPECT_EQ(ranOn, 0);
}

TEST(EngineEdges, SetParentOntoADescendantIsRefused) {
#ifdef NDEBUG
    engine::World world;
    engine::GameObject* root = world.CreateObject("Root");
    engine::GameObject* kid = world.CreateObject("Kid", &root->transform());
    root->transform().SetParent(&kid->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(kid->transform().parent(), &root->transform());
#else
    GTEST_SKIP() << "asserts in a debug build";
#endif
}

}  // namespace
