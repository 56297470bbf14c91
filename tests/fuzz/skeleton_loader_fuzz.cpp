// libFuzzer target for the skeleton loader: any bytes as a skeleton file. What loads is then posed,
// animated, mixed, cloned and turned into a draw list, so data the loader lets through cannot
// crash the runtime either. Built and run by `./dev fuzz skeleton_loader`
// (seeds in tests/fuzz/corpus/skeleton_loader/).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/skeleton/skeleton_loader.h"

namespace {

// Sprites without a texture: enough for every rule but the SDL calls themselves.
render::SpriteHandle Sprite(std::string_view path) {
    if (path.size() % 3 == 0) return nullptr;  // some paths are missing, as in a half-drawn pack
    auto s = std::make_shared<render::Sprite>();
    s->rect = {1, 2, 30, 40};
    s->pivot = {float(path.size() % 5) / 4, 0.5f};
    return s;
}

void Exercise(const std::shared_ptr<const skeleton::SkeletonData>& data) {
    using namespace skeleton;
    Skeleton sk(data);
    auto skin = std::make_shared<Skin>("Equips");
    for (const auto& other : data->skins) skin->CopyFrom(*other);
    // Clone every entry with a sprite of another size and pivot, as the outfit composer does.
    auto item = std::make_shared<render::Sprite>();
    item->rect = {5, 5, 17, 9};
    item->pivot = {0.3f, 0.8f};
    for (const Skin::Entry& e : skin->Entries())
        skin->SetAttachment(e.slotIndex, e.name, CloneWithSprite(e.attachment.get(), item));
    sk.SetSkin(skin);
    sk.SetSlotsToSetupPose();
    AnimationState state(data);
    DrawList list;
    for (const Animation& a : data->animations) {
        state.SetAnimation(0, &a, true);
        state.AddAnimation(0, a.name, false, -0.1f);
        for (int i = 0; i < 6; ++i) {
            state.Update(0.07f);
            state.Apply(sk);
            sk.UpdateWorldTransform();
            list.Clear();
            BuildDrawList(sk, {1, 0, 0, -1, 360, 640}, list);
        }
    }
    state.ClearTracks();
    state.Apply(sk);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    skeleton::LoadResult r = skeleton::LoadSkeletonData(text, "fuzz.json", Sprite);
    if (r.data) Exercise(r.data);
    return 0;
}
