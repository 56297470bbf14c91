// A sticker the player resizes and mirrors with its handles: the size stays within 0.5 to 2 times
// the standard one, and the size and mirror come back from the saved record and travel in the
// photo's outfit code.
#include <gtest/gtest.h>

#include "data/outfit_record.h"
#include "dressup/sticker_handles.h"
#include "dressup_world.h"
#include "photo/outfit_code.h"
#include "platform/render/camera.h"

namespace dressup::test {
namespace {

struct Arranging {
    DressupWorld w;
    engine::GameObject* sticker = nullptr;
    Arranging() {
        w.Open(0);
        w.gm().ChangeMenu(DM::Pet);
        EXPECT_TRUE(w.Tap("Item22002"));
        sticker = w.gm().accessoryTransform->GetChild(0)->gameObject();
        // In the open middle of the view, where a sticker twice its size keeps its handles clear of
        // the top bar and the grid.
        sticker->transform().localPosition = {1.2f, 2.4f, 0};
    }
    render::Camera& Camera() { return *w.world().Find("Main Camera")->GetComponent<render::Camera>(); }
    engine::Vec2 Screen(const engine::GameObject& go) {
        return Camera().WorldToScreenPoint(go.transform().position().xy());
    }
    engine::GameObject* Handle(const char* name) { return w.world().Find(name); }
    // Presses the sticker, then drags the scale handle so that it stands `factor` times as far from
    // the sticker's centre.
    void Resize(float factor) {
        w.Tap(Screen(*sticker));
        ASSERT_NE(Handle("StickerScaleHandle"), nullptr) << "no handles after a press on the sticker";
        const engine::Vec2 c = Screen(*sticker), h = Screen(*Handle("StickerScaleHandle"));
        w.Drag(h, {c.x + (h.x - c.x) * factor, c.y + (h.y - c.y) * factor});
    }
    float Scale() { return GameManager::StickerScale(sticker->transform()); }
    bool Flipped() { return GameManager::StickerFlip(sticker->transform()); }
};

TEST(StickerArrange, TheHandlesShowOnAPressedStickerAndResizeItWithinItsRange) {
    Arranging a;
    EXPECT_EQ(a.Handle("StickerScaleHandle"), nullptr) << "no handles before any sticker is pressed";
    a.Resize(1.5f);
    EXPECT_NEAR(a.Scale(), 1.5f, 0.06f);
    a.Resize(4.f);
    EXPECT_FLOAT_EQ(a.Scale(), data::record::kMaxStickerScale);
    a.Resize(0.05f);
    EXPECT_FLOAT_EQ(a.Scale(), data::record::kMinStickerScale);
    EXPECT_FALSE(a.Flipped());
    a.w.Tap(a.Screen(*a.Handle("StickerFlipHandle")));
    EXPECT_TRUE(a.Flipped());
    EXPECT_FLOAT_EQ(a.Scale(), data::record::kMinStickerScale) << "mirroring keeps the size";
    a.w.Tap(a.Screen(*a.Handle("StickerFlipHandle")));
    EXPECT_FALSE(a.Flipped());

    // The sticker taken away (the reset of the Pet list): its handles go with it.
    ASSERT_TRUE(a.w.Tap("RecycleButton"));
    a.w.Frames(1);
    EXPECT_EQ(a.Handle("StickerScaleHandle"), nullptr);
    EXPECT_EQ(a.Handle("StickerFlipHandle"), nullptr);
}

TEST(StickerArrange, SizeAndMirrorComeBackFromTheRecordAndTravelInThePhotoCode) {
    Arranging a;
    a.Resize(1.5f);
    a.w.Tap(a.Screen(*a.Handle("StickerFlipHandle")));
    const float scale = a.Scale();
    ASSERT_TRUE(a.w.gm().SaveCoordi());
    const std::string stored = a.w.prefs.GetString(a.w.Key(0, DM::Pet), "");
    const auto entries = data::record::ParseStickers(stored);
    ASSERT_EQ(entries.size(), 1u) << stored;
    EXPECT_EQ(entries[0].scale, scale);
    EXPECT_TRUE(entries[0].flip);

    // The photo's code carries the record's own value.
    const photo::CodeResult code = photo::DecodeOutfitCode(photo::EncodeOutfitCode(a.w.gm().CurrentOutfit()));
    ASSERT_EQ(code.error, photo::CodeError::None) << code.detail;
    EXPECT_EQ(code.outfit.values[DM::Pet], stored);

    a.w.Open(0);
    ASSERT_EQ(a.w.StickerCount(), 1);
    const engine::Transform& back = *a.w.gm().accessoryTransform->GetChild(0);
    EXPECT_EQ(GameManager::StickerScale(back), scale);
    EXPECT_TRUE(GameManager::StickerFlip(back));
}

TEST(StickerArrange, ARecordOfTheOldFormPlacesStickersAtTheStandardSize) {
    DressupWorld w;
    w.prefs.SetString(w.Key(0, DM::Pet), "22001,1.25,1.5|22002,-0.75,2");
    w.Open(0);
    ASSERT_EQ(w.StickerCount(), 2);
    for (engine::Transform* t : w.gm().accessoryTransform->children()) {
        EXPECT_EQ(t->localScale.x, GameManager::kStickerScale);
        EXPECT_EQ(t->localScale.y, GameManager::kStickerScale);
    }
    // Saved again untouched, the record reads exactly as it was written.
    ASSERT_TRUE(w.gm().SaveCoordi());
    EXPECT_EQ(w.prefs.GetString(w.Key(0, DM::Pet), ""), "22001,1.25,1.5|22002,-0.75,2");
}

}  // namespace
}  // namespace dressup::test
