/*
 * Checks how sprites are found, read, refused, cached and freed, using small picture files that
 * each test writes into a scratch folder of its own. The tests load by resource name without an
 * extension and then look at the handle, the text on stderr or the cache's counters. Helpers build
 * damaged PNG and TEX bytes for a parameterized suite, where both the file's name and the reason
 * for the refusal must be reported. The later tests depend on who still holds a handle, so the
 * order in which handles are taken, dropped and followed by an unload or a budget change matters.
 */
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
    // Built from dir.path(), so it has to stay declared after dir: members are initialized in
    // declaration order. The null graphics means sprites load without textures.
    Resources res{dir.path(), nullptr};
};

TEST_F(ResourcesTest, MissingSpriteIsANullHandle) {
    EXPECT_EQ(res.LoadSprite("Sprites/9999"), nullptr);
    // A failed load must leave no entry behind that a second request could return as a sprite, and
    // the counter below must stay at zero.
    EXPECT_EQ(res.LoadSprite("Sprites/9999"), nullptr) << "asked twice";
    EXPECT_FALSE(res.IsSpriteLoaded("Sprites/9999"));
    EXPECT_EQ(res.loadedSpriteCount(), 0u);
}

TEST_F(ResourcesTest, UnreadablePictureIsANullHandle) {
    enginetest::WriteBytes(dir.path() / "Sprites/broken.png", "not a picture at all");
    // The explicit length 6 keeps the trailing zero byte, which a plain C string would lose. The
    // file ends there, before any size or pixels.
    enginetest::WriteBytes(dir.path() / "Sprites/cut.tex", std::string("DTEX\1\0", 6));
    // One capture spans both loads, so the messages for both files land in the same string. It
    // must be ended by GetCapturedStderr before another capture can start.
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.LoadSprite("Sprites/broken"), nullptr);
    EXPECT_EQ(res.LoadSprite("Sprites/cut"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Sprites/broken.png"), std::string::npos) << said;
    EXPECT_NE(said.find("Sprites/cut.tex"), std::string::npos) << said;
}

// Hostile sprite files: each is refused with a message naming the file, before its pixels or its
// claimed size are allocated, and the game goes on without the sprite.
struct HostileSprite {
    // Becomes the test's name suffix, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    const char* file;   // under Sprites/, the resource is Sprites/x
    std::string bytes;  // empty: a folder stands at the path
    // A piece of the expected message that tells this refusal from the others.
    const char* said;
};

// Starts from a real 1 x 1 PNG and overwrites only the claimed size, leaving the pixel data and
// the header's CRC as they were. With 1 x 1 the bytes come out unchanged, which PngWithChunk
// relies on.
std::string PngClaiming(uint32_t w, uint32_t h) {
    enginetest::ScratchDir tmp;
    enginetest::WriteSolidPng(tmp.path(), "p", 1, 1, {1, 2, 3, 4});
    std::string png = enginetest::ReadAll(tmp.path() / "p.png");
    for (int i = 0; i < 4; ++i) {
        // Offset 16 is the 8-byte signature plus the chunk's 4-byte length and 4-byte type; the
        // height follows the width's four bytes.
        png[16 + size_t(i)] = char((w >> (24 - 8 * i)) & 0xff);  // IHDR width, big endian
        png[20 + size_t(i)] = char((h >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

// A 1 x 1 PNG with one more chunk of the given type and claimed length right after its header.
std::string PngWithChunk(const char* type, uint32_t length) {
    std::string png = PngClaiming(1, 1);
    std::string chunk;
    for (int i = 0; i < 4; ++i) chunk.push_back(char((length >> (24 - 8 * i)) & 0xff));
    chunk += type;
    // A small claim gets its data and a 4-byte zero CRC, so length 0 adds 4 bytes. A large one
    // gets just 4 bytes, so 0x7ffffff0 runs far past the end of the file.
    chunk.append(length < 64 ? length + 4 : 4, '\0');
    // The IHDR chunk is 25 bytes: length 4, type 4, data 13 and CRC 4.
    return png.insert(8 + 25, chunk);  // after the signature and the IHDR chunk
}

std::string TexClaiming(uint32_t w, uint32_t h, uint32_t payload) {
    // The length is given because the literal contains zero bytes that would otherwise end the
    // string early.
    std::string tex("DTEX\1\0\2\0", 8);
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) tex.push_back(char((v >> (8 * i)) & 0xff));
    };
    // Little endian, unlike the PNG fields. The unpacked size is computed in 32 bits: 16384 x
    // 16384 x 4 is 2^30, which fits and is the 1024 MB in the expected message, while 4000 x 4000
    // x 4 is 64,000,000 bytes against a payload of 256.
    put32(w), put32(h), put32(0x3f000000), put32(0x3f000000), put32(w * h * 4), put32(payload);
    tex.append(payload, '\0');
    return tex;
}

class HostileSpriteFile : public ::testing::TestWithParam<HostileSprite> {};

TEST_P(HostileSpriteFile, IsRefusedWithItsNameAndWhy) {
    const HostileSprite& c = GetParam();
    enginetest::ScratchDir dir;
    const std::filesystem::path path = dir.path() / "Sprites" / c.file;
    if (c.bytes.empty())
        std::filesystem::create_directories(path);
    else
        enginetest::WriteBytes(path, c.bytes);
    Resources res{dir.path(), nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.LoadSprite("Sprites/x"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("Sprites/") + c.file), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
}

std::string Pnm16() {
    std::string pnm = "P6\n4 4\n65535\n";  // what overflowed stb_image's 16-to-8-bit conversion
    // Three samples of two bytes make 6 bytes a pixel, 96 in all, so the picture is complete and
    // its format alone is the reason to refuse it.
    pnm.append(4 * 4 * 6, '\x7f');
    return pnm;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSpriteFile,
    ::testing::Values(
        HostileSprite{"Pnm16NamedPng", "x.png", Pnm16(), "not a PNG file"},
        HostileSprite{"PsdNamedPng", "x.png", std::string("8BPS\0\1", 6) + std::string(520, '\0'),
                      "not a PNG file"},
        HostileSprite{"JpegNamedPng", "x.png", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\0'),
                      "not a PNG file"},
        HostileSprite{"PngClaimingHugeSize", "x.png", PngClaiming(16384, 16384), "needs 1024 MB"},
        HostileSprite{"PngClaimingZeroWidth", "x.png", PngClaiming(0, 16), "PNG header does not decode"},
        HostileSprite{"TexHeaderClaimingHugeSize", "x.tex", TexClaiming(16384, 16384, 6000), "needs 1024 MB"},
        HostileSprite{"TexPayloadTooSmallForItsPixels", "x.tex", TexClaiming(4000, 4000, 256), "cannot hold"},
        HostileSprite{"PngChunkClaimingMoreThanTheFile", "x.png", PngWithChunk("IDAT", 0x7ffffff0u),
                      "claims 2147483632 bytes"},
        HostileSprite{"PngWithEmptyFirstIdat", "x.png", PngWithChunk("IDAT", 0), "empty IDAT"},
        HostileSprite{"FolderNamedPng", "x.png", "", "is a folder, not a file"},
        HostileSprite{"FolderNamedTex", "x.tex", "", "is a folder, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, PngGivesItsSizeAndACentredPivot) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1001", 30, 20, kRed));
    SpriteHandle s = res.LoadSprite("Sprites/1001");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->rect.w, 30);
    EXPECT_FLOAT_EQ(s->rect.h, 20);
    EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
    // 30 pixels give 0.3 world units, so 100 pixels make one unit.
    EXPECT_FLOAT_EQ(s->WorldSize().x, 0.3f);
    EXPECT_FLOAT_EQ(s->WorldSize().y, 0.2f);
    EXPECT_EQ(s->name, "Sprites/1001");
    EXPECT_EQ(s->texture, nullptr) << "no graphics, no texture";
    EXPECT_EQ(res.LoadSprite("Sprites/1001"), s) << "the cache hands out the same sprite";
}

TEST_F(ResourcesTest, TextureFileGivesItsPivotAndWinsOverAPng) {
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1002", 8, 8, kRed));
    // Size and pivot both differ from what the 8 x 8 PNG would give, so the checks show which file
    // was read.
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
    // Takes a plain pointer, so graphics must outlive it; locals are destroyed in reverse order,
    // which the declaration order here provides.
    Resources withGraphics(dir.path(), graphics.get());
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/1003", 16, 12, kRed));
    SpriteHandle s = withGraphics.LoadSprite("Sprites/1003");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture, nullptr);
    EXPECT_TRUE(s->texture->Drawable());
    EXPECT_EQ(s->texture->width, 16);
    EXPECT_EQ(s->texture->height, 12);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFreesOnlyWhatNothingHolds) {
    for (const char* p : {"Sprites/a", "Sprites/b", "Sprites/c"})
        ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), p, 4, 4, kRed));
    SpriteHandle held = res.LoadSprite("Sprites/a");
    // The temporary handle dies at the end of this line, leaving the cache as the sprite's sole
    // owner.
    std::weak_ptr<render::Sprite> dropped = res.LoadSprite("Sprites/b");
    // Held by a component field, as a layout or the outfit composer holds it.
    engine::World world;
    auto* sr = world.CreateObject("Pic")->AddComponent<render::SpriteRenderer>();
    sr->sprite = res.LoadSprite("Sprites/c");
    auto clip = res.Cached<std::string>("Audio/x", [] { return std::make_shared<std::string>("clip"); });
    res.Cached<std::string>("Audio/y", [] { return std::make_shared<std::string>("gone"); });

    // The two freed are Sprites/b and Audio/y: the count covers other cached types as well as
    // sprites.
    EXPECT_EQ(res.UnloadUnusedAssets(), 2u);
    EXPECT_TRUE(res.IsSpriteLoaded("Sprites/a"));
    EXPECT_FALSE(res.IsSpriteLoaded("Sprites/b"));
    EXPECT_TRUE(res.IsSpriteLoaded("Sprites/c"));
    EXPECT_TRUE(dropped.expired()) << "the cache still keeps the picture alive";
    EXPECT_EQ(res.LoadSprite("Sprites/a"), held);
    // This loader would return null, so getting clip back proves that the cached entry was used.
    EXPECT_EQ(res.Cached<std::string>("Audio/x", [] { return nullptr; }), clip);

    held.reset();
    world.Destroy(sr->gameObject());
    // Now a and c go, c because destroying the object released the component's handle. Audio/x
    // stays, as clip still holds it.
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
    // Each icon is 400 bytes and the budget 1200. Icons 0, 1 and 2 fill it, then 3, 4 and 5 push
    // out 1, 2 and 3 in turn. Icon 0 is older but held, and it still counts, so 0, 4 and 5 remain.
    for (int i = 1; i < 6; ++i) res.LoadBoundedSprite(path(i));  // scrolled past, held by nothing
    EXPECT_TRUE(res.IsSpriteLoaded(path(0))) << "shown, so kept whatever the budget";
    EXPECT_FALSE(res.IsSpriteLoaded(path(1)));
    EXPECT_FALSE(res.IsSpriteLoaded(path(3)));
    EXPECT_TRUE(res.IsSpriteLoaded(path(4)));
    EXPECT_TRUE(res.IsSpriteLoaded(path(5))) << "the most recent fit the budget";
    EXPECT_EQ(res.boundedBytes(), 3 * icon);

    // Asking again marks icon 5 as recently used, while the weak pointer does not hold it in
    // memory.
    std::weak_ptr<render::Sprite> recent = res.LoadBoundedSprite(path(5));
    res.LoadBoundedSprite(path(3));  // 5 was used after 4: 4 goes, 0 is held
    EXPECT_FALSE(recent.expired());
    EXPECT_FALSE(res.IsSpriteLoaded(path(4)));
    SpriteHandle back = res.LoadBoundedSprite(path(1));  // scrolled back: read again
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect.w, 10);
    EXPECT_EQ(res.LoadSprite(path(1)), back) << "one sprite whichever way it is asked for";

    // Both handles must go first, since a held sprite stays whatever the budget. Lowering the
    // budget then evicts at once, without waiting for another load.
    shown.reset();
    back.reset();
    res.SetBoundedBudget(0);
    EXPECT_EQ(res.boundedSpriteCount(), 0u);
    EXPECT_EQ(res.boundedBytes(), 0u);
}

TEST_F(ResourcesTest, PictureDroppedInLaterIsFoundAfterAnUnload) {
    EXPECT_EQ(res.LoadSprite("Sprites/new"), nullptr);
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/new", 4, 4, kRed));
    // Comes between the failed load and the retry, so a miss remembered from before the file
    // existed must not survive it.
    res.UnloadUnusedAssets();
    EXPECT_NE(res.LoadSprite("Sprites/new"), nullptr);
}

}  // namespace
