#include "platform/skeleton/attachment.h"

#include <gtest/gtest.h>

#include "skeleton_test_support.h"

namespace skeleton {
namespace {

using testing::FakeSprite;

void ExpectNear(engine::Vec2 got, engine::Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

TEST(CloneWithSpriteTest, RegionKeepsPlaceTurnAndScaleAndTakesTheSpriteSize) {
    RegionAttachment tmpl;
    tmpl.name = "shirt";
    tmpl.x = 10, tmpl.y = 20, tmpl.rotation = 30, tmpl.scaleX = 2, tmpl.scaleY = 0.5f;
    tmpl.width = 100, tmpl.height = 50;
    tmpl.sprite = FakeSprite({0, 0, 100, 50});
    tmpl.Update();

    // A 40 x 60 picture at (16, 32) of a 256 x 128 texture.
    auto sprite = FakeSprite({16, 32, 40, 60});
    auto clone = CloneWithSprite(&tmpl, sprite);
    ASSERT_EQ(clone->type, AttachmentType::Region);
    const auto& r = static_cast<const RegionAttachment&>(*clone);
    EXPECT_EQ(r.sprite, sprite);
    EXPECT_EQ(r.name, "shirt");
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.rotation, 30);
    EXPECT_FLOAT_EQ(r.scaleX, 2);
    EXPECT_FLOAT_EQ(r.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(r.width, 40);
    EXPECT_FLOAT_EQ(r.height, 60);

    // Corners: the sprite's size around the template's centre, turned and scaled like the template.
    const engine::Affine2 place = engine::Affine2::Compose({10, 20}, 30, {2, 0.5f});
    ExpectNear(r.corners[0], place.Apply({-20, 30}), "top-left");
    ExpectNear(r.corners[2], place.Apply({20, -30}), "bottom-right");
    ExpectNear(r.textureUvs[0], {16 / 256.f, 32 / 128.f}, "top-left uv");
    ExpectNear(r.textureUvs[2], {56 / 256.f, 92 / 128.f}, "bottom-right uv");

    EXPECT_FLOAT_EQ(tmpl.width, 100);  // the template is untouched
    EXPECT_EQ(CloneWithSprite(&tmpl, nullptr), nullptr);
    EXPECT_EQ(CloneWithSprite(nullptr, sprite), nullptr);
}

class MeshCloneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto g = std::make_shared<MeshGeometry>();
        g->vertices = {{-50, 25}, {50, 25}, {50, -25}, {-50, -25}, {0, 0}};
        g->triangles = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        g->width = 100, g->height = 50;
        tmpl_.geometry = g;
        tmpl_.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
        tmpl_.sprite = FakeSprite({0, 0, 100, 50});
        tmpl_.Update();
    }
    const MeshAttachment& Clone(const render::SpriteHandle& sprite) {
        clone_ = CloneWithSprite(&tmpl_, sprite);
        EXPECT_EQ(clone_->type, AttachmentType::Mesh);
        return static_cast<const MeshAttachment&>(*clone_);
    }
    MeshAttachment tmpl_;
    std::shared_ptr<Attachment> clone_;
};

TEST_F(MeshCloneTest, LinkedMeshSharesGeometryAndMapsUvsIntoTheSpriteRect) {
    // A 128 x 64 picture at (64, 32) of a 256 x 128 texture, pivot in the middle.
    const MeshAttachment& m = Clone(FakeSprite({64, 32, 128, 64}));
    EXPECT_TRUE(m.linked);
    EXPECT_EQ(m.geometry.get(), tmpl_.geometry.get());
    ExpectNear(m.textureUvs[0], {64 / 256.f, 32 / 128.f}, "top-left");
    ExpectNear(m.textureUvs[2], {192 / 256.f, 96 / 128.f}, "bottom-right");
    ExpectNear(m.textureUvs[4], {128 / 256.f, 64 / 128.f}, "centre");
    ExpectNear(tmpl_.textureUvs[2], {100 / 256.f, 50 / 128.f}, "template untouched");
}

TEST_F(MeshCloneTest, SpritePivotLandsWhereTheTemplateCentreWas) {
    // Pivot a quarter from the left and three quarters up: the centre vertex samples that point.
    const MeshAttachment& m = Clone(FakeSprite({64, 32, 128, 64}, {0.25f, 0.75f}));
    ExpectNear(m.textureUvs[4], {(64 + 0.25f * 128) / 256.f, (32 + 0.25f * 64) / 128.f}, "centre -> pivot");
    // Every vertex moves by the same amount: (pivot - 0.5) of the rect, v pointing down.
    ExpectNear(m.textureUvs[0], {(64 - 0.25f * 128) / 256.f, (32 - 0.25f * 64) / 128.f}, "top-left");
    ExpectNear(m.uvs[0], {-0.25f, -0.25f}, "rect uv");
}

}  // namespace
}  // namespace skeleton
