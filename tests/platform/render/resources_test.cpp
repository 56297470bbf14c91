#include "platform/render/resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_renderer.h"
#include "support/sprite_files.h"

namespace {

using enginetest::Rgba;
using render::Resources;
using render::SpriteHandle;

constexpr Rgba kRed{255, 0, 0, 255};

class ResourcesTest : public ::testing::Test {
  protected:
    enginetest::ScratchDir dir;
    Resources res{dir.path(), nullptr};
};

TEST_F(ResourcesTest, MissingSpriteIsANullHandle) {
    EXPECT_EQ(res.LoadSprite("Sprites/9999"), nullptr);
    EXPECT_EQ(res.LoadSprite("Sprites/9999"), nullptr) << "asked twice";
    EXPECT_FALSE(res.IsSpriteLoaded("Sprites/9999"));
    EXPECT_EQ(res.loadedSpriteCount(), 0u);
}

TEST_F(ResourcesTest, UnreadablePictureIsANullHandle) {
    enginetest::WriteBytes(dir.path() / "Sprites/broken.png", "not a picture at all");
    enginetest::WriteBytes(dir.path() / "Sprites/cut.tex", std::string("DTEX\1\0", 6));
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.LoadSprite("Sprites/broken"), nullptr);
    EXPECT_EQ(res.LoadSprite("Sprites/cut"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Sprites/broken.png"), std::string::npos) << said;
    EXPECT_NE(said.find("Sprites/cut.tex"), std::string::npos) << said;
}

TEST_F(ResourcesTest, PngGivesItsSizeAndACentredPivot) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1001", 30, 20, kRed));
    SpriteHandle s = res.LoadSprite("Sprites/1001");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->rect.w, 30);
    EXPECT_FLOAT_EQ(s->rect.h, 20);
    EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s->WorldSize().x, 0.3f);
    EXPECT_FLOAT_EQ(s->WorldSize().y, 0.2f);
    EXPECT_EQ(s->name, "Sprites/1001");
    EXPECT_EQ(s->texture, nullptr) << "no graphics, no texture";
    EXPECT_EQ(res.LoadSprite("Sprites/1001"), s) << "the cache hands out the same sprite";
}

TEST_F(ResourcesTest, TextureFileGivesItsPivotAndWinsOverAPng) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1002", 8, 8, kRed));
    ASSERT_TRUE(enginetest::WriteSolidTex(dir.path(), "Sprites/1002", 40, 10, kRed, 0.25f, 0.f));
    SpriteHandle s = res.LoadSprite("Sprites/1002");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->rect.w, 40);
    EXPECT_FLOAT_EQ(s->rect.h, 10);
    EXPECT_EQ(s->pivot, (engine::Vec2{0.25f, 0.f}));
}

TEST_F(ResourcesTest, WithGraphicsTheSpriteCarriesATexture) {
    std::string error;
    auto graphics = render::Graphics::CreateSurface(&error);
    ASSERT_NE(graphics, nullptr) << error;
    Resources withGraphics(dir.path(), graphics.get());
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1003", 16, 12, kRed));
    SpriteHandle s = withGraphics.LoadSprite("Sprites/1003");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture, nullptr);
    EXPECT_NE(s->texture->sdl, nullptr);
    EXPECT_EQ(s->texture->width, 16);
    EXPECT_EQ(s->texture->height, 12);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFreesOnlyWhatNothingHolds) {
    for (const char* p : {"Sprites/a", "Sprites/b", "Sprites/c"})
        ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), p, 4, 4, kRed));
    SpriteHandle held = res.LoadSprite("Sprites/a");
    std::weak_ptr<render::Sprite> dropped = res.LoadSprite("Sprites/b");
    // Held by a component field, as a layout or the outfit composer holds it.
    engine::World world;
    auto* sr = world.CreateObject("Pic")->AddComponent<render::SpriteRenderer>();
    sr->sprite = res.LoadSprite("Sprites/c");
    auto clip = res.Cached<std::string>("Audio/x", [] { return std::make_shared<std::string>("clip"); });
    res.Cached<std::string>("Audio/y", [] { return std::make_shared<std::string>("gone"); });

    EXPECT_EQ(res.UnloadUnusedAssets(), 2u);
    EXPECT_TRUE(res.IsSpriteLoaded("Sprites/a"));
    EXPECT_FALSE(res.IsSpriteLoaded("Sprites/b"));
    EXPECT_TRUE(res.IsSpriteLoaded("Sprites/c"));
    EXPECT_TRUE(dropped.expired()) << "the cache still keeps the picture alive";
    EXPECT_EQ(res.LoadSprite("Sprites/a"), held);
    EXPECT_EQ(res.Cached<std::string>("Audio/x", [] { return nullptr; }), clip);

    held.reset();
    world.Destroy(sr->gameObject());
    EXPECT_EQ(res.UnloadUnusedAssets(), 2u);
    EXPECT_EQ(res.loadedSpriteCount(), 0u);
    EXPECT_EQ(res.UnloadUnusedAssets(), 0u);
}

// Icons of a long grid: only what is shown, and a budget of recent ones, stay in memory.
TEST_F(ResourcesTest, BoundedSpritesKeepWhatIsShownAndTheRecentOnesWithinTheBudget) {
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/Icon/" + std::to_string(i), 10, 10, kRed));
    const std::size_t icon = 10 * 10 * 4;
    res.SetBoundedBudget(3 * icon);
    auto path = [](int i) { return "Sprites/Icon/" + std::to_string(i); };
    SpriteHandle shown = res.LoadBoundedSprite(path(0));
    for (int i = 1; i < 6; ++i) res.LoadBoundedSprite(path(i));  // scrolled past, held by nothing
    EXPECT_TRUE(res.IsSpriteLoaded(path(0))) << "shown, so kept whatever the budget";
    EXPECT_FALSE(res.IsSpriteLoaded(path(1)));
    EXPECT_FALSE(res.IsSpriteLoaded(path(3)));
    EXPECT_TRUE(res.IsSpriteLoaded(path(4)));
    EXPECT_TRUE(res.IsSpriteLoaded(path(5))) << "the most recent fit the budget";
    EXPECT_EQ(res.boundedBytes(), 3 * icon);

    std::weak_ptr<render::Sprite> recent = res.LoadBoundedSprite(path(5));
    res.LoadBoundedSprite(path(3));  // 5 was used after 4: 4 goes, 0 is held
    EXPECT_FALSE(recent.expired());
    EXPECT_FALSE(res.IsSpriteLoaded(path(4)));
    SpriteHandle back = res.LoadBoundedSprite(path(1));  // scrolled back: read again
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect.w, 10);
    EXPECT_EQ(res.LoadSprite(path(1)), back) << "one sprite whichever way it is asked for";

    shown.reset();
    back.reset();
    res.SetBoundedBudget(0);
    EXPECT_EQ(res.boundedSpriteCount(), 0u);
    EXPECT_EQ(res.boundedBytes(), 0u);
}

TEST_F(ResourcesTest, PictureDroppedInLaterIsFoundAfterAnUnload) {
    EXPECT_EQ(res.LoadSprite("Sprites/new"), nullptr);
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/new", 4, 4, kRed));
    res.UnloadUnusedAssets();
    EXPECT_NE(res.LoadSprite("Sprites/new"), nullptr);
}

}  // namespace
