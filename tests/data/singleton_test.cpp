/*
 * Uses a small counting component to check that data::Singleton keeps one instance for a world:
 * Instance finds one placed by a scene or makes one, it survives scene changes, a later duplicate
 * goes away, and a new world gets its own. Every test builds its own world, because the instance
 * is tied to the world that holds it.
 */
#include "data/singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

class TestService : public data::Singleton<TestService> {
  public:
    // Overriding hides the base's start-up step, so the base version has to be called explicitly.
    void Awake() override {
        Singleton::Awake();
        ++awakes;
    }
    int awakes = 0;
};

// Counts in the world itself, since Instance returns a single pointer and could not reveal a
// second service.
int CountServices(engine::World& world) {
    int n = 0;
    for (engine::Component* c : world.CollectComponents()) n += dynamic_cast<TestService*>(c) != nullptr;
    return n;
}

TEST(Singleton, InstanceMakesExactlyOneOnAnObjectNamedAfterTheClass) {
    engine::World world;
    world.RegisterScene("Empty", [](engine::Scene&) {});
    world.LoadSceneNow("Empty");

    TestService* first = TestService::Instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "TestService");
    // Already 1 when Instance returns, so a newly made service has been awakened before the caller
    // gets it.
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(TestService::Instance(world), first);
    EXPECT_EQ(CountServices(world), 1);

    // It survives a scene change.
    world.LoadSceneNow("Empty");
    EXPECT_EQ(TestService::Instance(world), first);
    EXPECT_EQ(CountServices(world), 1);
}

TEST(Singleton, InstanceFindsOnePlacedByALayout) {
    engine::World world;
    world.RegisterScene(
        "Placed", [](engine::Scene& s) { s.world().CreateObject("Services")->AddComponent<TestService>(); });
    world.LoadSceneNow("Placed");
    TestService* found = TestService::Instance(world);
    ASSERT_NE(found, nullptr);
    // A service made by Instance would sit on an object named "TestService"; this name proves that
    // the placed one was found.
    EXPECT_EQ(found->gameObject()->name, "Services");
    EXPECT_EQ(CountServices(world), 1);
}

TEST(Singleton, ALaterOneDestroysItsOwnObject) {
    engine::World world;
    world.RegisterScene(
        "First", [](engine::Scene& s) { s.world().CreateObject("Services")->AddComponent<TestService>(); });
    world.RegisterScene("Second", [](engine::Scene& s) {
        s.world().CreateObject("MoreServices")->AddComponent<TestService>();
    });
    world.LoadSceneNow("First");
    TestService* first = TestService::Instance(world);

    world.LoadScene("Second");
    world.Step();
    EXPECT_EQ(TestService::Instance(world), first);
    // The duplicate takes its whole object with it, not just the component.
    EXPECT_EQ(world.Find("MoreServices"), nullptr);
    EXPECT_EQ(CountServices(world), 1);
}

TEST(Singleton, InstanceIsForgottenWithItsWorld) {
    TestService* old = nullptr;
    {
        engine::World world;
        old = TestService::Instance(world);
    }
    engine::World world;
    TestService* fresh = TestService::Instance(world);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name, "TestService");
    // Compares worlds rather than the old and new pointers, because freed memory can be reused at
    // the same address.
    EXPECT_EQ(&fresh->world(), &world);
    (void)old;
}

}  // namespace
