/*
 * Checks the packed sprite archive from its bytes up: the index reader alone, then windowed reads
 * through SpriteArchive, then Resources loading sprites from a pack folder, then the build step
 * that fills the archive. Archives are encoded in memory from pairs of name and bytes and written
 * to a scratch folder; most damaged ones are altered copies of one good archive. A loose file that
 * should win must be on disk before the Resources is constructed, because the choice between loose
 * and archived is settled then. Failures are checked by their text, in an error string or in
 * captured stderr.
 */
#include "platform/render/sprite_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/render/resources.h"
#include "support/sprite_files.h"

namespace {

namespace fs = std::filesystem;
using enginetest::Rgba;
using render::Resources;
using render::SpriteHandle;
using ::testing::HasSubstr;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A .tex file's bytes, w x h of one colour.
std::string Tex(int w, int h, Rgba c = kRed, float pivotX = 0.5f) {
    enginetest::ScratchDir tmp;
    enginetest::WriteSolidTex(tmp.path(), "t", w, h, c, pivotX, 0.5f);
    // The bytes are read into the returned string before tmp is destroyed, so they do not depend
    // on the scratch folder afterwards.
    return enginetest::ReadAll(tmp.path() / "t.tex");
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The archive goes in under the name Resources looks for, so a Resources built on this folder
// afterwards picks it up.
void WriteArchive(const fs::path& pack, const std::string& bytes) {
    enginetest::WriteBytes(pack / render::kPackArchiveName, bytes);
}

// Overwrites four bytes in place, low byte first: 1000 (0x3E8) goes in as E8 03 00 00. The string
// does not grow, so at + 3 has to lie inside it.
void Patch32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
}

// Offsets in an archive of two entries named "Sprites/a" and "Sprites/b" (9 bytes each): the
// first entry's fields start at 16, the second's at 16 + 14 + 9 = 39.
constexpr size_t kFirstOffset = 16, kSecondOffset = 39, kSecondName = 39 + 14;

// Both names must stay 9 bytes long, or the offsets above no longer point at the second entry's
// fields.
std::string TwoEntries() {
    return render::EncodeArchive(Entries{{"Sprites/a", Tex(2, 2)}, {"Sprites/b", Tex(3, 3)}});
}

struct BrokenArchive {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::string bytes;
    // A piece of the expected message, looked for both in the index reader's error and in what
    // Resources prints.
    const char* said;
};

std::string Cut(const std::string& s, size_t n) { return s.substr(0, n); }
// Replaces as many bytes as it is given, so the length and every later offset stay put. The string
// is taken by value, which leaves the caller's good archive as it was for the next case.
std::string With(std::string s, size_t at, const std::string& bytes) {
    return s.replace(at, bytes.size(), bytes);
}
std::string With32(std::string s, size_t at, uint32_t v) {
    Patch32(s, at, v);
    return s;
}

std::vector<BrokenArchive> BrokenArchives() {
    const std::string good = TwoEntries();
    // Each damage should trip one check and get past those before it. Offset 0x7ffffff0 is a
    // multiple of 16, so only its distance is wrong; 32 is aligned but lies before the index ends
    // at 62; 65 is past the index but leaves 1 when divided by 16. The replacement names are all 9
    // bytes, so the stored name lengths still hold. The two-byte version and flags need an
    // explicit length of 2, since a plain literal would stop at its zero byte.
    return {
        {"Empty", "", "truncated: 0 bytes, the header alone is 16"},
        {"HeaderCut", Cut(good, 10), "truncated: 10 bytes"},
        {"BadMagic", With(good, 0, "PKZP"), "not a sprite archive: magic is not \"DPAK\""},
        {"LaterVersion", With(good, 4, std::string("\2\0", 2)), "version 2 is not supported"},
        {"UnknownFlags", With(good, 6, std::string("\1\0", 2)), "unknown flags 1"},
        {"IndexCut", Cut(good, 40), "index of 46 bytes runs past the end of the file (40 bytes, truncated)"},
        {"CountTheIndexCannotHold", With32(good, 8, 1000), "cannot hold 1000 entries"},
        {"IndexLongerThanItsEntries", With32(good, 8, 1), "index has 23 bytes after its 1 entries"},
        {"EntryPastTheEnd", With32(good, kSecondOffset + 8, 1u << 20), "entry 2 (Sprites/b) at"},
        {"FileCutInTheData", Cut(good, good.size() - 1), "ends past the end of the file"},
        {"OffsetOutsideTheFile", With32(good, kFirstOffset, 0x7ffffff0u),
         "entry 1 (Sprites/a) at 2147483632"},
        {"OffsetInsideTheIndex", With32(good, kFirstOffset, 32), "inside the header or index"},
        {"OffsetNotAligned", With32(good, kFirstOffset, 65), "starts at 65, not a multiple of 16"},
        {"EmptyEntry", With32(good, kFirstOffset + 8, 0), "entry 1 (Sprites/a) is empty"},
        {"DuplicateNames", With(good, kSecondName, "Sprites/a"),
         "names \"Sprites/a\" twice (entries 1 and 2)"},
        {"NameClimbingOut", With(good, kSecondName, "../../b/x"), "has a \"..\" part"},
        {"NameWithEmptyPart", With(good, kSecondName, "Sprites//"), "has an empty folder or file name"},
        {"NameWithBackslash", With(good, kSecondName, "Sprites\\b"), "holds a '\\'"},
    };
}

class BrokenArchiveTest : public ::testing::TestWithParam<BrokenArchive> {};

// The index reader says what is wrong; the game names the archive with it, goes on, and still
// loads the pack's loose files.
TEST_P(BrokenArchiveTest, IsRefusedWholeWithItsFileAndWhy) {
    const BrokenArchive& c = GetParam();
    std::vector<render::ArchiveEntry> entries;
    std::string error;
    EXPECT_FALSE(render::ReadArchiveIndex(c.bytes.data(), c.bytes.size(), c.bytes.size(), entries, &error));
    EXPECT_THAT(error, HasSubstr(c.said));

    enginetest::ScratchDir dir;
    WriteArchive(dir.path(), c.bytes);
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/loose", 4, 4, kRed));
    // Capture starts before the constructor runs, so a complaint made while opening the archive is
    // caught as well as one from the failed load.
    testing::internal::CaptureStderr();
    Resources res{dir.path(), nullptr};
    EXPECT_EQ(res.archive(), nullptr);
    EXPECT_EQ(res.LoadSprite("Sprites/a"), nullptr);
    // Ends the capture, so it has to come after the load of the archived name and before the loose
    // sprite is tried.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr(std::string(render::kPackArchiveName) + ": "));
    EXPECT_THAT(said, HasSubstr(c.said));
    EXPECT_NE(res.LoadSprite("Sprites/loose"), nullptr) << "the loose files still load";
}

// The generator takes each test's name from the table, so a failure shows the kind of damage
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Archives, BrokenArchiveTest, ::testing::ValuesIn(BrokenArchives()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteArchive, IndexReadsBackWhatWasWrittenAlignedAndInOrder) {
    const std::string a = Tex(2, 2), b = Tex(5, 1);
    // The names go in out of alphabetical order, so the checks below show that the index keeps the
    // order given and does not sort.
    const std::string bytes = render::EncodeArchive(Entries{{"Sprites/UI/b", b}, {"Sprites/a", a}});
    std::vector<render::ArchiveEntry> entries;
    std::string error;
    ASSERT_TRUE(render::ReadArchiveIndex(bytes.data(), bytes.size(), bytes.size(), entries, &error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Sprites/UI/b");
    EXPECT_EQ(entries[1].name, "Sprites/a");
    for (const auto& e : entries) EXPECT_EQ(e.offset % render::kArchiveAlign, 0u) << e.name;
    // Cutting the archive at the stored offset and size must give the texture's exact bytes, which
    // ties the index to the data and not just to itself.
    EXPECT_EQ(bytes.substr(size_t(entries[0].offset), entries[0].size), b);
    EXPECT_EQ(bytes.substr(size_t(entries[1].offset), entries[1].size), a);
}

// Through a reader's window, whatever the order of the reads (one after another in the file, which
// brings bytes ahead; backwards; jumping; the same twice; entries bigger than the most read ahead),
// every entry comes back as its own bytes; and a file cut short after it was opened still gives
// the entries it holds.
TEST(SpriteArchive, AWindowGivesEachEntryItsOwnBytesInAnyOrder) {
    Entries entries;
    for (int i = 0; i < 12; ++i) {
        // Sizes from a few bytes to past the most a read takes ahead.
        std::string bytes(size_t(7 + i * i * i * 150), char('a' + i));
        // The fill letter, first byte and last byte depend on i, so bytes from a neighbour or a
        // read shifted by one show up. Entry 0 is "Aaaaaa0"; entries 0 and 10 share the last byte
        // '0' but not the fill.
        bytes.front() = char('A' + i);
        bytes.back() = char('0' + i % 10);
        entries.emplace_back("Sprites/" + std::to_string(i), std::move(bytes));
    }
    // The sizes run from 7 bytes to 7 + 1331 * 150 = 199657. If the read-ahead grows past that,
    // this stops the test, because the case of an entry bigger than the window's read-ahead would
    // no longer be covered.
    ASSERT_GT(entries.back().second.size(), render::kArchiveReadAhead);
    enginetest::ScratchDir dir;
    const fs::path file = dir.path() / render::kPackArchiveName;
    enginetest::WriteBytes(file, render::EncodeArchive(entries));
    std::string error;
    const auto archive = render::SpriteArchive::Open(file, &error);
    ASSERT_NE(archive, nullptr) << error;
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                  {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                  {0, 5, 1, 6, 2, 7, 11, 3},
                                                  {2, 2, 3, 3, 2, 4},
                                                  {0, 1, 2, 3, 0, 1, 2, 3, 9, 10, 11}};
    for (const auto& order : orders) {
        // Each order starts with a fresh window, so bytes buffered by one order cannot help or
        // harm the next.
        render::ArchiveWindow window;
        for (int i : order) {
            std::string_view bytes;
            ASSERT_TRUE(archive->Bytes(*archive->Find(entries[size_t(i)].first), bytes, window, &error))
                << error;
            // A string_view owns nothing, so the bytes are compared before the window is used for
            // another read.
            EXPECT_EQ(bytes, entries[size_t(i)].second) << "entry " << i;
        }
    }
    // Cut right after entry 9, as a rebuild in progress might leave it.
    const auto* ninth = archive->Find(entries[9].first);
    // The archive was opened before the cut and keeps its index, so the entries are still found
    // with their old offsets. Entry 9 now ends exactly at the end of the file.
    fs::resize_file(file, ninth->offset + ninth->size);
    render::ArchiveWindow window;
    // Going forwards invites reading ahead, and near entry 9 that would run past the new end.
    // Coming up short there must not spoil an entry that is itself whole.
    for (int i : {7, 8, 9}) {
        std::string_view bytes;
        ASSERT_TRUE(archive->Bytes(*archive->Find(entries[size_t(i)].first), bytes, window, &error))
            << i << error;
        EXPECT_EQ(bytes, entries[size_t(i)].second) << "entry " << i;
    }
    std::string_view bytes;
    // Entry 10 lies wholly behind the cut, so it is still in the index but its bytes cannot be
    // had, and the read has to report that.
    EXPECT_FALSE(archive->Bytes(*archive->Find(entries[10].first), bytes, window, &error));
}

// Each test gets its own folder holding only the archive, and adds loose files before building its
// Resources. The entry "Sprites/broken" has a valid place in the index but no valid texture, so
// the archive opens and the fault appears only when that sprite is loaded.
class ArchivedPack : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteArchive(dir.path(), render::EncodeArchive(Entries{{"Sprites/a", Tex(10, 4, kRed, 0.25f)},
                                                               {"Sprites/b", Tex(6, 6)},
                                                               {"Sprites/Icon/c", Tex(3, 2)},
                                                               {"Sprites/broken", "DTEX not really"}}));
    }
    enginetest::ScratchDir dir;
};

TEST_F(ArchivedPack, SpritesLoadFromTheArchiveWithTheirSizeAndPivot) {
    Resources res{dir.path(), nullptr};
    ASSERT_NE(res.archive(), nullptr);
    SpriteHandle a = res.LoadSprite("Sprites/a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->rect.w, 10);
    EXPECT_FLOAT_EQ(a->rect.h, 4);
    EXPECT_EQ(a->pivot, (engine::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(a->name, "Sprites/a");
    ASSERT_NE(res.LoadSprite("Sprites/Icon/c"), nullptr);
    // "Sprites/Icon" is the start of an entry's name, but a lookup needs the whole name.
    EXPECT_EQ(res.LoadSprite("Sprites/Icon"), nullptr) << "a folder is no sprite";
    EXPECT_EQ(res.LoadSprite("Sprites/zzz"), nullptr);
}

TEST_F(ArchivedPack, BrokenEntryIsNamedWithTheArchiveAndTheOthersStillLoad) {
    Resources res{dir.path(), nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.LoadSprite("Sprites/broken"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr(std::string(render::kPackArchiveName) + ": Sprites/broken: "));
    EXPECT_THAT(said, HasSubstr("texture file"));
    EXPECT_NE(res.LoadSprite("Sprites/b"), nullptr);
}

// A loose file wins over the archived sprite of its name, a broken one too (it is named, and the
// archive does not hide it); what stood there at start-up decides, so a load asks no file system.
TEST_F(ArchivedPack, LooseFilesStandInFrontOfTheArchive) {
    ASSERT_TRUE(
        enginetest::WriteSolidTex(dir.path(), "Sprites/a", 7, 7, kBlue, 0.5f, 0.5f));   // an author's fix
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/Icon/c", 9, 9, kBlue));  // a PNG dropped in
    enginetest::WriteBytes(dir.path() / "Sprites/b.tex", "broken");
    Resources res{dir.path(), nullptr};
    ASSERT_NE(res.archive(), nullptr);
    // The archived entry stays findable and is only marked as shadowed by the loose file.
    EXPECT_TRUE(res.archive()->Find("Sprites/a")->shadowed);

    SpriteHandle a = res.LoadSprite("Sprites/a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->rect.w, 7) << "the loose .tex";
    SpriteHandle c = res.LoadSprite("Sprites/Icon/c");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->rect.w, 9) << "the loose .png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.LoadSprite("Sprites/b"), nullptr) << "a broken loose file is not hidden by the archive";
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Sprites/b.tex"));
}

TEST_F(ArchivedPack, WhatStoodAtStartUpDecidesWhichWins) {
    ASSERT_TRUE(enginetest::WriteSolidTex(dir.path(), "Sprites/a", 7, 7, kBlue, 0.5f, 0.5f));
    Resources res{dir.path(), nullptr};
    // Dropped in after start-up: seen by the next start, not by this one.
    ASSERT_TRUE(enginetest::WriteSolidTex(dir.path(), "Sprites/b", 8, 8, kBlue, 0.5f, 0.5f));
    // Gone after start-up: the archive's own picture shows.
    fs::remove(dir.path() / "Sprites/a.tex");
    // The widths tell the sources apart: for a, 10 is archived and 7 loose; for b, 6 is archived
    // and 8 loose.
    SpriteHandle a = res.LoadSprite("Sprites/a"), b = res.LoadSprite("Sprites/b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->rect.w, 10);
    EXPECT_FLOAT_EQ(b->rect.w, 6);
    // A second Resources on the same folder looks at the files afresh, so the loose b.tex now
    // wins.
    Resources next{dir.path(), nullptr};
    EXPECT_FLOAT_EQ(next.LoadSprite("Sprites/b")->rect.w, 8);
}

TEST_F(ArchivedPack, UnloadedSpriteReloadsFromTheArchiveWithItsTexture) {
    std::string error;
    auto graphics = render::Graphics::CreateSurface(&error);
    ASSERT_NE(graphics, nullptr) << error;
    // Declared after graphics and given a raw pointer to it, so res is destroyed first and never
    // outlives what it points to.
    Resources res(dir.path(), graphics.get());
    // A weak_ptr does not keep the sprite alive. With a SpriteHandle here the sprite would count
    // as used and the unload below would leave it.
    std::weak_ptr<render::Sprite> first = res.LoadSprite("Sprites/a");
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(res.UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(res.IsSpriteLoaded("Sprites/a"));
    SpriteHandle again = res.LoadSprite("Sprites/a");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->texture, nullptr);
    EXPECT_EQ(again->texture->width, 10);
    EXPECT_EQ(again->texture->height, 4);
    // The bounded set (item icons) takes its pictures from the archive too.
    SpriteHandle icon = res.LoadBoundedSprite("Sprites/Icon/c");
    ASSERT_NE(icon, nullptr);
    // 3 x 2 pixels at 4 bytes each, 24 bytes; the sprites loaded by LoadSprite are not counted
    // here.
    EXPECT_EQ(res.boundedBytes(), 3u * 2u * 4u);
}

// The content build's step: the loose .tex files go into the archive, PNGs and broken files stay.
TEST(ArchivePackTextures, PacksTheLooseTexturesAndLeavesTheRest) {
    enginetest::ScratchDir dir;
    const fs::path& pack = dir.path();
    ASSERT_TRUE(enginetest::WriteSolidTex(pack, "Sprites/a", 4, 4, kRed, 0.5f, 0.5f));
    ASSERT_TRUE(enginetest::WriteSolidTex(pack, "Skeletons/touch/ring", 2, 2, kRed, 0.5f, 0.5f));
    ASSERT_TRUE(enginetest::WriteSolidPng(pack, "Sprites/p", 2, 2, kRed));
    enginetest::WriteBytes(pack / "Sprites/bad.tex", "not a texture");
    std::vector<std::string> problems;
    size_t archived = 0;
    ASSERT_TRUE(render::ArchivePackTextures(pack, problems, &archived));
    EXPECT_EQ(archived, 2u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("Sprites/bad.tex: "));
    EXPECT_FALSE(fs::exists(pack / "Sprites/a.tex"));
    EXPECT_TRUE(fs::exists(pack / "Sprites/p.png"));
    EXPECT_TRUE(fs::exists(pack / "Sprites/bad.tex"));
    EXPECT_TRUE(fs::is_directory(pack / "Skeletons/touch")) << "folders stay for authors to drop files in";

    // Run again with a new picture of an archived name: it replaces the entry.
    ASSERT_TRUE(enginetest::WriteSolidTex(pack, "Sprites/a", 9, 9, kRed, 0.5f, 0.5f));
    fs::remove(pack / "Sprites/bad.tex");
    problems.clear();
    ASSERT_TRUE(render::ArchivePackTextures(pack, problems, &archived));
    EXPECT_TRUE(problems.empty());
    // Two again, although only one loose texture was valid this time: the ring is carried over
    // from the existing archive, and the new a takes the old one's place instead of adding a third
    // entry.
    EXPECT_EQ(archived, 2u);
    Resources res{pack, nullptr};
    ASSERT_NE(res.LoadSprite("Sprites/a"), nullptr);
    EXPECT_FLOAT_EQ(res.LoadSprite("Sprites/a")->rect.w, 9);
    EXPECT_NE(res.LoadSprite("Skeletons/touch/ring"), nullptr);
    EXPECT_NE(res.LoadSprite("Sprites/p"), nullptr);
}

}  // namespace
