// One frame of the world's loop with nothing to draw: the engine's own cost per frame, which every
// screen pays before any game code runs.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"

namespace {

// Has an Update, so the frame loop calls it, but does nothing in it.
class Idle : public engine::Component {
  public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// `count` components on objects ten to a parent, like a screen's layout of panels and cells.
void Populate(engine::World& world, int count) {
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) parent = world.CreateObject("Panel");
        world.CreateObject("Cell", &parent->transform())->AddComponent<Idle>();
    }
}

void BM_WorldStep(benchmark::State& state) {
    engine::World world;
    Populate(world, int(state.range(0)));
    world.Step();  // first-frame steps out of the way
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
