// Skeletal runtime costs per frame and at load: animation + world transforms + draw list, the
// setup pose, loading the character file, and our draw path against bare SDL_RenderGeometry calls.
//
// Uses the demo character (build/assets/Skeletons/character.json with its sprites) when the pack
// has been drawn, else a generated skeleton of 100 bones and 80 attachments on four atlases.
#include "platform/skeleton/skeleton.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "alloc_counter.h"
#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/skeleton/skeleton_loader.h"

namespace {

using namespace skeleton;

// [SECTION] the generated stand-in for the demo character

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// 100 bones: a trunk of 10, and 9 limbs of 10 bones each hanging off it; 80 slots, one in four a
// 3 x 3 mesh; an "idle" loop keying 60 rotations (bezier), 20 translations, 10 scales, a colour
// and a blink.
std::string GeneratedSkeleton() {
    std::string bones = R"({"name": "root", "x": 360, "y": 100})";
    for (int i = 0; i < 10; ++i) {
        bones += R"(, {"name": "trunk)" + std::to_string(i) + R"(", "parent": ")" +
                 (i ? "trunk" + std::to_string(i - 1) : std::string("root")) + R"(", "y": 60, "length": 60})";
    }
    for (int limb = 0; limb < 9; ++limb) {
        for (int i = 0; i < 10; ++i) {
            const std::string parent = i ? "limb" + std::to_string(limb) + "_" + std::to_string(i - 1)
                                         : "trunk" + std::to_string(limb);
            bones += R"(, {"name": "limb)" + std::to_string(limb) + "_" + std::to_string(i) +
                     R"(", "parent": ")" + parent + R"(", "x": 25, "rotation": )" + Num(i ? 8 : limb * 40.0) +
                     R"(, "length": 25})";
        }
    }
    std::string slots, skin;
    for (int s = 0; s < 80; ++s) {
        const std::string bone =
            s < 10 ? "trunk" + std::to_string(s)
                   : "limb" + std::to_string((s - 10) / 8) + "_" + std::to_string((s - 10) % 8);
        const std::string name = "part" + std::to_string(s);
        slots += std::string(s ? ", " : "") + R"({"name": ")" + name + R"(", "bone": ")" + bone +
                 R"(", "attachment": ")" + name + R"("})";
        const std::string path = "atlas" + std::to_string(s / 20) + "/" + std::to_string(s % 20);
        std::string a;
        if (s % 4 == 3) {
            std::string uvs, verts;
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    uvs += std::string(uvs.empty() ? "" : ", ") + Num(x / 2.0) + ", " + Num(y / 2.0);
                    verts += std::string(verts.empty() ? "" : ", ") + Num(x * 30.0 - 30) + ", " +
                             Num(30 - y * 30.0);
                }
            }
            std::string tris;
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 2; ++x) {
                    const int i = y * 3 + x;
                    tris += std::string(tris.empty() ? "" : ", ") + std::to_string(i) + "," +
                            std::to_string(i + 1) + "," + std::to_string(i + 4) + "," + std::to_string(i) +
                            "," + std::to_string(i + 4) + "," + std::to_string(i + 3);
                }
            }
            a = R"({"type": "mesh", "path": ")" + path + R"(", "width": 60, "height": 60, "uvs": [)" + uvs +
                R"(], "vertices": [)" + verts + R"(], "triangles": [)" + tris + "]}";
        } else {
            a = R"({"path": ")" + path + R"(", "x": 10, "rotation": 5, "width": 60, "height": 40})";
        }
        skin += std::string(s ? ", " : "") + "\"" + name + R"(": {")" + name + R"(": )" + a + "}";
    }
    std::string timelines;
    for (int b = 0; b < 60; ++b) {
        const std::string bone =
            b < 10 ? "trunk" + std::to_string(b)
                   : "limb" + std::to_string((b - 10) / 10) + "_" + std::to_string((b - 10) % 10);
        timelines += std::string(b ? ", " : "") + "\"" + bone +
                     R"(": {"rotate": [{"time": 0, "value": 0, "curve": [0.42, 0, 0.58, 1]},
            {"time": 0.8, "value": )" +
                     Num(3 + b % 5) + R"(, "curve": [0.42, 0, 0.58, 1]}, {"time": 1.6, "value": 0}])";
        if (b < 20)
            timelines +=
                R"(, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 1, "y": 2}, {"time": 1.6, "x": 0, "y": 0}])";
        if (b < 10)
            timelines +=
                R"(, "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.8, "x": 1.02, "y": 0.98}, {"time": 1.6, "x": 1, "y": 1}])";
        timelines += "}";
    }
    const std::string slotTimelines =
        R"("part3": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.8, "color": "#FFE0E0"}, {"time": 1.6, "color": "#FFFFFF"}]},
        "part5": {"attachment": [{"time": 0, "name": "part5"}, {"time": 1.4, "name": null}, {"time": 1.5, "name": "part5"}]})";
    return R"({"skeleton": {"name": "generated"}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": [{"name": "default", "attachments": {)" + skin +
           R"(}}], "animations": {"idle": {"bones": {)" + timelines + R"(}, "slots": {)" + slotTimelines +
           R"(}}}, "mix": {"default": 0.15}})";
}

// [SECTION] the fixture: a software renderer on a 720 x 1280 surface and the skeleton to draw

struct Scene {
    std::unique_ptr<render::Graphics> graphics;
    std::unique_ptr<render::Resources> resources;
    std::vector<std::shared_ptr<render::Texture>> atlases;
    std::string json;
    SpriteResolver resolver;
    std::shared_ptr<const SkeletonData> data;
    bool demo = false;

    Scene() {
        std::string error;
        graphics = render::Graphics::CreateSurface(&error);
        if (!graphics) {
            std::fprintf(stderr, "bench_skeleton: %s\n", error.c_str());
            std::exit(1);
        }
        const std::filesystem::path assets = DRESSUP_ASSETS_DIR;
        const std::filesystem::path character = assets / "Skeletons/character.json";
        if (std::filesystem::exists(character)) {
            demo = true;
            resources = std::make_unique<render::Resources>(assets, graphics.get());
            resources->ReadFile("Skeletons/character.json", json);
            resolver = [this](std::string_view path) { return resources->LoadSprite(path); };
        } else {
            json = GeneratedSkeleton();
            SDL_Renderer* r = graphics->renderer();
            for (int i = 0; i < 4; ++i) {
                SDL_Texture* t =
                    SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 512, 512);
                std::vector<Uint32> px(512 * 512, 0xC0806040u);
                SDL_UpdateTexture(t, nullptr, px.data(), 512 * 4);
                atlases.push_back(
                    std::make_shared<render::Texture>(t, 512, 512, graphics->premultipliedBlend()));
            }
            resolver = [this](std::string_view path) {
                // "atlasN/i": picture i of atlas N, 5 x 4 cells of 100 x 100.
                const int atlas = path[5] - '0';
                const int cell = std::atoi(std::string(path.substr(7)).c_str());
                auto s = std::make_shared<render::Sprite>();
                s->texture = atlases[size_t(atlas)];
                const int row = cell / 5, column = cell % 5;
                s->rect = {float(column * 100), float(row * 100), 100, 100};
                return s;
            };
        }
        LoadResult loaded = LoadSkeletonData(json, "character.json", resolver);
        if (!loaded) {
            std::fprintf(stderr, "bench_skeleton: %s\n", loaded.error.c_str());
            std::exit(1);
        }
        data = loaded.data;
    }
    // Skeleton pixels -> the 720 x 1280 frame, y down; the character's feet near the bottom.
    engine::Affine2 ToScreen() const {
        return demo ? engine::Affine2{1, 0, 0, -1, 360, 1100} : engine::Affine2{1, 0, 0, -1, 0, 1200};
    }
    const char* Name() const { return demo ? "demo character" : "generated skeleton"; }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Describe(benchmark::State& state, const Scene& s) {
    state.SetLabel(s.Name());
    state.counters["bones"] = double(s.data->bones.size());
    state.counters["slots"] = double(s.data->slots.size());
}

// [SECTION] benchmarks

void BM_Frame(benchmark::State& state) {
    Scene& s = TheScene();
    Skeleton sk(s.data);
    sk.SetSkin(s.data->FindSkin("template") ? s.data->FindSkin("template") : s.data->defaultSkin);
    sk.SetSlotsToSetupPose();
    AnimationState anim(s.data);
    anim.SetAnimation(0, "idle", true);
    DrawList list;
    const engine::Affine2 toScreen = s.ToScreen();
    for (int warm = 0; warm < 120; ++warm) {  // past the first loop, buffers at their size
        anim.Update(1 / 60.f);
        anim.Apply(sk);
        sk.UpdateWorldTransform();
        list.Clear();
        BuildDrawList(sk, toScreen, list, {{}, s.graphics->premultipliedBlend()});
    }
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        anim.Update(1 / 60.f);
        anim.Apply(sk);
        sk.UpdateWorldTransform();
        list.Clear();
        BuildDrawList(sk, toScreen, list, {{}, s.graphics->premultipliedBlend()});
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const long allocations = g_allocations.load() - allocationsBefore;
    Describe(state, s);
    state.counters["batches"] = double(list.batches.size());
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Frame);

void BM_SetSlotsToSetupPose(benchmark::State& state) {
    Scene& s = TheScene();
    Skeleton sk(s.data);
    auto equips = std::make_shared<Skin>("Equips");
    if (auto tmpl = s.data->FindSkin("template")) equips->CopyFrom(*tmpl);
    sk.SetSkin(equips);
    for (auto _ : state) {
        sk.SetSlotsToSetupPose();
        benchmark::DoNotOptimize(sk.Slots().data());
    }
    Describe(state, s);
}
BENCHMARK(BM_SetSlotsToSetupPose);

// Warm: the sprites are already in the cache, so this is the character file's JSON alone.
void BM_LoadCharacter(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        LoadResult r = LoadSkeletonData(s.json, "character.json", s.resolver);
        benchmark::DoNotOptimize(r.data.get());
    }
    Describe(state, s);
    state.counters["bytes"] = double(s.json.size());
}
BENCHMARK(BM_LoadCharacter)->Unit(benchmark::kMicrosecond);

// The same, cold: a fresh resource cache every time, so every sprite the character file names is
// read, decoded and uploaded (files in the page cache, as on a second start of the game).
void BM_LoadCharacterCold(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.demo) return state.SkipWithError("needs the demo pack's character and sprites");
    size_t sprites = 0;
#if __has_include("platform/render/sprite_archive.h")
    // The pack's sprite archive is opened once, as at the game's start-up (bench_texture_load's
    // BM_PackArchiveOpen times that); every round's cache is fresh.
    const auto archive = render::Resources::OpenArchive(DRESSUP_ASSETS_DIR);
    auto fresh = [&] {
        return std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, s.graphics.get(), archive);
    };
#else
    auto fresh = [&] { return std::make_unique<render::Resources>(DRESSUP_ASSETS_DIR, s.graphics.get()); };
#endif
    for (auto _ : state) {
        auto cold = fresh();
        LoadResult r = LoadSkeletonData(s.json, "character.json",
                                        [&](std::string_view path) { return cold->LoadSprite(path); });
        benchmark::DoNotOptimize(r.data.get());
        sprites = cold->loadedSpriteCount();
        state.PauseTiming();
        r = {};
        state.ResumeTiming();
    }
    Describe(state, s);
    state.counters["sprites"] = double(sprites);
}
BENCHMARK(BM_LoadCharacterCold)->Unit(benchmark::kMillisecond);

// The same frame's vertices drawn through SkeletonRenderer::Submit and through a bare loop of
// SDL_RenderGeometry calls with the textures already resolved: the difference is our overhead.
struct DrawFixture {
    Scene& s = TheScene();
    Skeleton sk{s.data};
    SkeletonRenderer renderer{s.graphics->renderer()};
    DrawList list;

    DrawFixture() {
        sk.SetSkin(s.data->FindSkin("template") ? s.data->FindSkin("template") : s.data->defaultSkin);
        sk.SetSlotsToSetupPose();
        sk.UpdateWorldTransform();
        renderer.Build(sk, s.ToScreen(), list);
        renderer.Submit(list);  // makes any straight copies once, outside the timing
    }
};

void BM_DrawPath(benchmark::State& state) {
    DrawFixture f;
    SDL_Renderer* r = f.s.graphics->renderer();
    int calls = 0;
    for (auto _ : state) {
        calls = f.renderer.Submit(f.list);
        SDL_RenderFlush(r);
    }
    Describe(state, f.s);
    state.counters["batches"] = double(calls);
}
BENCHMARK(BM_DrawPath)->Unit(benchmark::kMicrosecond);

void BM_BareRenderGeometry(benchmark::State& state) {
    DrawFixture f;
    SDL_Renderer* r = f.s.graphics->renderer();
    // The textures as they stand, their blend mode set once: a caller with nothing to look up.
    std::vector<SDL_Texture*> textures;
    for (const DrawBatch& b : f.list.batches) {
        if (b.texturePremultiplied && !b.blendPremultiplied) {
            state.SkipWithError("these textures need straight copies; the bare loop has none");
            return;
        }
        // SDL's own fill needs SDL textures (the software frame's pictures start as pixels).
        SDL_Texture* t = b.texture->SdlTexture();
        if (!t) return state.SkipWithError("a texture SDL cannot take");
        SDL_SetTextureBlendMode(t, b.blendPremultiplied ? PremultipliedBlendMode() : SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < f.list.batches.size(); ++i) {
            const DrawBatch& b = f.list.batches[i];
            SDL_RenderGeometry(r, textures[i], f.list.vertices.data() + b.firstVertex, b.vertexCount,
                               f.list.indices.data() + b.firstIndex, b.indexCount);
        }
        SDL_RenderFlush(r);
    }
    Describe(state, f.s);
    state.counters["batches"] = double(f.list.batches.size());
}
BENCHMARK(BM_BareRenderGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace
