/*
 * Draws small skeletons through SkeletonRenderer and checks the pixels, batches and texture cache
 * that come out. The fixture loads a skeleton whose "template" skin holds placeholder attachments,
 * then gives the skeleton a separate, empty skin. Equip clones a template attachment around a
 * generated sprite into that skin, Frame poses and draws, and ExpectPixel reads the result
 * straight from the surface's memory. Equipping has to come before the slots are set to the setup
 * pose, since that step picks up the skin's attachments. The last test does without the fixture:
 * it draws into a target texture with an accelerated renderer and reads single pixels back.
 */
#include "platform/skeleton/skeleton_draw.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_loader.h"
#include "skeleton_test_support.h"

namespace skeleton {
namespace {

// Straight (not premultiplied) colour with channels from 0 to 255. They are ints, so products such
// as 255 * 255 in MakeSprite don't overflow and ExpectPixel can compare them directly.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Frames drawn by SDL's software renderer into a memory surface: no window, exact pixels.
class SkeletonDrawTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 100;

    // A failed ASSERT here returns at once and gtest skips the test body, but TearDown still runs,
    // so the raw pointers start as null and are tested there.
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(sdl_) << SDL_GetError();
        renderer_ = std::make_unique<SkeletonRenderer>(sdl_);
        // Slot indices follow this order: shirt 0, skirt 1, hat 2. The "template" skin is only a
        // source for Equip and is never set on the skeleton, so a slot left unequipped draws
        // nothing.
        data_ = testing::Load(R"({
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 20, "y": 10}],
            "slots": [{"name": "shirt", "bone": "body", "attachment": "shirt"},
                      {"name": "skirt", "bone": "body", "attachment": "skirt"},
                      {"name": "hat", "bone": "root", "attachment": "hat"}],
            "skins": [{"name": "template", "attachments": {
                "shirt": {"shirt": {"x": 0, "y": 0, "width": 30, "height": 30}},
                "skirt": {"skirt": {"type": "mesh", "width": 20, "height": 20, "uvs": [0,0, 1,0, 1,1, 0,1],
                                    "vertices": [-30,-10, -10,-10, -10,-30, -30,-30], "triangles": [0,1,2, 0,2,3]}},
                "hat": {"hat": {"x": -30, "y": 30, "width": 10, "height": 10}}}}]})");
        ASSERT_TRUE(data_);
        skeleton_ = std::make_unique<Skeleton>(data_);
        skin_ = std::make_shared<Skin>("Equips");
        skeleton_->SetSkin(skin_);
    }
    // Whatever may hold textures goes before the SDL renderer, because SDL_DestroyRenderer frees
    // the textures still attached to it and would leave stale pointers behind. The surface goes
    // last, as the software renderer draws into it.
    void TearDown() override {
        textures_.clear();
        skin_.reset();
        skeleton_.reset();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // A w x h sprite whose straight pixels come from `paint`, stored premultiplied as the pack does.
    render::SpriteHandle MakeSprite(int w, int h, const std::function<Rgba(int, int)>& paint) {
        std::vector<Uint32> px(size_t(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgba c = paint(x, y);
                // Adding 127 rounds to nearest: 255 at alpha 128 gives (32640 + 127) / 255 = 128.
                auto pm = [&](int v) { return Uint32((v * c.a + 127) / 255); };
                px[size_t(y) * w + x] = Uint32(c.a) << 24 | pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
            }
        }
        SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        auto sprite = std::make_shared<render::Sprite>();
        sprite->texture = std::make_shared<render::Texture>(t, w, h, true);
        sprite->rect = {0, 0, float(w), float(h)};
        // The fixture keeps a handle too, so a test that wants a texture released has to clear
        // this list as well as the skin.
        textures_.push_back(sprite);
        return sprite;
    }
    render::SpriteHandle Solid(Rgba c, int w = 8, int h = 6) {
        return MakeSprite(w, h, [c](int, int) { return c; });
    }
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    render::SpriteHandle Quadrants() {
        return MakeSprite(16, 16, [](int x, int y) {
            if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
            return x < 8 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
        });
    }
    // Replaces what the skin held for this slot and name. The clone keeps the template's
    // placement; a wrong slot or name would surface as an empty slot or a null template, not as an
    // error here.
    void Equip(int slot, const char* name, const render::SpriteHandle& sprite) {
        const Attachment* tmpl = data_->FindSkin("template")->GetAttachment(slot, name);
        skin_->SetAttachment(slot, name, CloneWithSprite(tmpl, sprite));
    }
    // Skeleton origin at the surface centre, y up.
    engine::Affine2 ToScreen() const { return {1, 0, 0, -1, kSize / 2.f, kSize / 2.f}; }
    // Poses, clears and draws one frame, and returns the number of draw calls. Because it starts
    // from the setup pose, changes made directly to a slot beforehand don't belong here;
    // SlotColourMultipliesTheSprite goes through the steps itself for that reason.
    int Frame(Rgba background = {0, 0, 0, 255}) {
        skeleton_->SetSlotsToSetupPose();
        skeleton_->UpdateWorldTransform();
        SDL_SetRenderDrawColor(sdl_, Uint8(background.r), Uint8(background.g), Uint8(background.b), 255);
        SDL_RenderClear(sdl_);
        const int calls = renderer_->Draw(*skeleton_, ToScreen());
        // Presenting makes SDL carry out any commands it has queued, so the surface holds the
        // finished frame before Pixel reads it.
        SDL_RenderPresent(sdl_);
        return calls;
    }
    Rgba Pixel(int x, int y) const {
        // The pitch is in bytes and may include padding, so the row offset is taken from it and
        // divided by 4 instead of using kSize.
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
    }
    // Alpha is not compared; the tolerance applies to each colour channel separately.
    void ExpectPixel(int x, int y, Rgba want, int tolerance = 0) const {
        const Rgba got = Pixel(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SkeletonRenderer> renderer_;
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::shared_ptr<Skin> skin_;
    std::vector<render::SpriteHandle> textures_;
};

TEST_F(SkeletonDrawTest, ClonedRegionDrawsTheSpriteWhereTheTemplateWasAtTheSpriteSize) {
    Equip(0, "shirt", Solid({255, 0, 0, 255}));  // 8 x 6 in place of the 30 x 30 template
    EXPECT_EQ(Frame(), 1);
    // The template's centre: bone (20, 10) -> screen (70, 40).
    ExpectPixel(70, 40, {255, 0, 0});
    // 8 x 6 around (70, 40) covers x 66 to 74 and y 37 to 43, so this point and the next lie just
    // inside opposite corners.
    ExpectPixel(67, 38, {255, 0, 0});
    ExpectPixel(72, 42, {255, 0, 0});
    ExpectPixel(64, 40, {0, 0, 0});  // outside 8 px wide, inside the template's 30
    ExpectPixel(70, 45, {0, 0, 0});
}

TEST_F(SkeletonDrawTest, RegionAndMeshShowTheSpriteUprightWithVDown) {
    // The region takes the sprite's 16 x 16 size, while the mesh keeps its 20 x 20 geometry and
    // stretches the sprite over it. The probes sit 5 and 7 pixels from the two centres, clear of
    // the borders between quadrants.
    Equip(0, "shirt", Quadrants());  // 16 x 16 around screen (70, 40)
    Equip(1, "skirt", Quadrants());  // mesh: bone (-30..-10, -10..-30) -> skeleton (-10..10, 0..-20) ->
                                     // screen (40..60, 50..70)
    Frame();
    ExpectPixel(65, 35, {255, 0, 0});
    ExpectPixel(75, 35, {0, 255, 0});
    ExpectPixel(65, 45, {0, 0, 255});
    ExpectPixel(75, 45, {255, 255, 255});
    ExpectPixel(43, 53, {255, 0, 0});
    ExpectPixel(57, 53, {0, 255, 0});
    ExpectPixel(43, 67, {0, 0, 255});
    ExpectPixel(57, 67, {255, 255, 255});
}

TEST_F(SkeletonDrawTest, TranslucentPixelsBlendAsStraightAlphaWithoutFringeOrSeam) {
    Equip(0, "shirt", Solid({255, 0, 0, 128}, 20, 20));
    // With that blend refused, the renderer has to draw from a straight-alpha copy of the texture,
    // which is the one cache entry counted below.
    EXPECT_FALSE(renderer_->BlendsPremultiplied());  // SDL 2.26's software renderer refuses it
    Frame({0, 0, 255, 255});
    // Straight alpha over blue: red * 0.5 + blue * 0.5. Premultiplied pixels blended as straight
    // ones would give 64 red instead (the dark fringe on every soft edge).
    for (int d = -9; d <= 9; d += 3) {
        ExpectPixel(70 + d, 40 + d, {128, 0, 127}, 2);  // along the quad's diagonal seam too
        ExpectPixel(70 + d, 40 - d, {128, 0, 127}, 2);
    }
    EXPECT_EQ(renderer_->CachedTextureCount(), 1u);
    // The sprite is let go everywhere first: the fixture's list, the skin's clone, then the slots,
    // which find nothing in the emptied skin.
    textures_.clear();
    skin_->Clear();
    skeleton_->SetSlotsToSetupPose();
    renderer_->ClearTextureCache();
    EXPECT_EQ(renderer_->CachedTextureCount(), 0u);
}

TEST_F(SkeletonDrawTest, SlotColourMultipliesTheSprite) {
    Equip(0, "shirt", Solid({255, 255, 255, 255}));
    skeleton_->SetSlotsToSetupPose();
    skeleton_->UpdateWorldTransform();
    // Set after the setup pose so that it isn't overwritten. Over black, red is 255 * 0.5 * 0.5 =
    // 64 and green 255 * 1 * 0.5 = 128: the slot's alpha scales the colour once more.
    skeleton_->Slots()[0].color = {0.5f, 1, 0, 0.5f};
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->Draw(*skeleton_, ToScreen());
    ExpectPixel(70, 40, {64, 128, 0}, 2);
}

TEST_F(SkeletonDrawTest, ConsecutiveAttachmentsOfOneTextureShareABatch) {
    // Same pixels, but two separate textures: batches are split by texture identity, not by
    // content.
    auto a = Quadrants();
    auto b = Quadrants();
    Equip(0, "shirt", a);
    Equip(1, "skirt", a);
    Equip(2, "hat", b);
    skeleton_->SetSlotsToSetupPose();
    skeleton_->UpdateWorldTransform();
    DrawList list;
    renderer_->Build(*skeleton_, ToScreen(), list);
    ASSERT_EQ(list.batches.size(), 2u);
    // Four vertices and two triangles each from the region and the mesh: 4 + 4 vertices, 6 + 6
    // indices.
    EXPECT_EQ(list.batches[0].vertexCount, 8);
    EXPECT_EQ(list.batches[0].indexCount, 12);
    EXPECT_EQ(list.indices[6], 4);  // the mesh's indices follow the region's vertices
    EXPECT_EQ(renderer_->Submit(list), 2);

    Equip(1, "skirt", b);
    skeleton_->SetSlotsToSetupPose();
    // In slot order this would be a, b, b and make two batches. Moving the skirt to the front
    // separates the two uses of b.
    skeleton_->DrawOrder() = {1, 0, 2};  // b, a, b: no merging across a different texture
    const SDL_Vertex* storage = list.vertices.data();
    list.Clear();
    renderer_->Build(*skeleton_, ToScreen(), list);
    EXPECT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.vertices.data(), storage);  // buffers are reused, not reallocated
}

TEST_F(SkeletonDrawTest, InvisibleSpritesAreLeftOutAndOpaqueOnesCopiedWithoutBlending) {
    auto clear = Solid({0, 0, 0, 0}, 30, 30);
    clear->texture->invisible = true;  // what the loader notes for a fully transparent picture
    auto opaque = Solid({255, 0, 0, 255});
    opaque->texture->opaque = true;
    Equip(0, "shirt", clear);
    Equip(2, "hat", opaque);
    skeleton_->SetSlotsToSetupPose();
    skeleton_->UpdateWorldTransform();
    DrawList list;
    renderer_->Build(*skeleton_, ToScreen(), list);
    ASSERT_EQ(list.batches.size(), 1u);  // the transparent shirt is not drawn at all
    EXPECT_EQ(list.batches[0].texture, opaque->texture);
    EXPECT_FALSE(list.batches[0].opaque) << "premultiplied pixels need their straight copy here";

    // Straight opaque pixels (the form this renderer's textures take) are copied as they are.
    opaque->texture->premultiplied = false;
    list.Clear();
    renderer_->Build(*skeleton_, ToScreen(), list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].opaque);
    skeleton_->Slots()[2].color.a = 0.5f;  // faded, it blends again
    list.Clear();
    renderer_->Build(*skeleton_, ToScreen(), list);
    EXPECT_FALSE(list.batches[0].opaque);
}

// Where SDL can make an accelerated renderer (the offscreen driver does with Mesa's EGL), textures
// are drawn with the premultiplied blend itself; the picture must be the same as the fallback's.
TEST(SkeletonDrawAcceleratedTest, PremultipliedBlendGivesTheStraightAlphaResult) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!sdl) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer here";
    }
    {
        // The inner scope ends the renderer, skeleton and sprite data before SDL_DestroyRenderer
        // runs below.
        SkeletonRenderer renderer(sdl);
        EXPECT_TRUE(renderer.BlendsPremultiplied());
        SDL_Texture* target =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
        SDL_SetRenderTarget(sdl, target);
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
        std::vector<Uint32> px(16, 0x80800000u);  // red at alpha 128, premultiplied
        SDL_UpdateTexture(t, nullptr, px.data(), 16);
        auto sprite = std::make_shared<render::Sprite>();
        sprite->texture = std::make_shared<render::Texture>(t, 4, 4, true);
        sprite->rect = {0, 0, 4, 4};
        // The region has no x or y, so its 40 x 40 area is centred on the root, drawn at (32, 32):
        // it covers 12 to 52 and contains the probed pixel.
        LoadResult r = LoadSkeletonData(R"({"bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
            "skins": [{"name": "default", "attachments": {"s": {"a": {"width": 40, "height": 40}}}}]})",
                                        "probe.json", [&](std::string_view) { return sprite; });
        ASSERT_TRUE(r) << r.error;
        Skeleton sk(r.data);
        // Coverage becomes 128 / 255 * 0.5, about a quarter: red 64 and blue 255 - 64 = 191. With
        // premultiplied blending the slot's alpha must scale the colour as well as the alpha, or
        // red would stay at 128.
        sk.Slots()[0].color = {1, 1, 1, 0.5f};  // and the slot's alpha halves it again
        auto frame = [&] {
            SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
            SDL_RenderClear(sdl);
            EXPECT_EQ(renderer.Draw(sk, {1, 0, 0, -1, 32, 32}), 1);
            Uint32 out = 0;
            const SDL_Rect probe{32, 32, 1, 1};
            SDL_RenderReadPixels(sdl, &probe, SDL_PIXELFORMAT_ARGB8888, &out, 4);
            // Drops the target's alpha, leaving red in the top bits and blue in the lowest byte.
            return out & 0xFFFFFF;
        };
        const Uint32 quarter = frame();
        EXPECT_NEAR(int(quarter >> 16), 64, 2);
        EXPECT_NEAR(int(quarter & 0xFF), 191, 2);
        sk.Slots()[0].color = {1, 1, 1, 1};
        const Uint32 half = frame();
        EXPECT_NEAR(int(half >> 16), 128, 2);
        EXPECT_NEAR(int(half & 0xFF), 127, 2);
        sprite.reset();
        SDL_DestroyTexture(target);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace skeleton
