// The gallery never replaces a picture and keeps its files inside the album; the local time's
// stamp reads back only in its one form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/device/device_folders.h"
#include "platform/device/gallery_saver.h"
#include "platform/device/local_clock.h"

namespace device {
namespace {

class Gallery : public ::testing::Test {
  protected:
    Gallery()
        : dir(std::filesystem::temp_directory_path() / ("dressup_gallery_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        saver.settings().picturesFolder = dir;
    }
    ~Gallery() override { std::filesystem::remove_all(dir); }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    const std::vector<uint8_t> a{1, 2, 3}, b{4, 5};
    std::filesystem::path dir;
    FolderGallerySaver saver{{}};
};

TEST_F(Gallery, ASecondPictureOfTheSameNameGetsANumberAndTheFirstStays) {
    const auto first = saver.SaveImage(a, "album", "shot.png");
    const auto second = saver.SaveImage(b, "album", "shot.png");
    const auto third = saver.SaveImage(b, "album", "shot.png");
    ASSERT_TRUE(first.written && second.written && third.written);
    EXPECT_EQ(first.path, (dir / "album" / "shot.png").string());
    EXPECT_EQ(second.path, (dir / "album" / "shot (2).png").string());
    EXPECT_EQ(third.path, (dir / "album" / "shot (3).png").string());
    EXPECT_EQ(Read(first.path), "\x01\x02\x03");
    EXPECT_EQ(saver.saves().size(), 3u);
}

TEST_F(Gallery, NamesThatLeaveTheAlbumAreRefused) {
    // A step up, a subfolder, an empty name and the parent folder itself. The album's name is held
    // to the same rule below.
    for (const char* name : {"../escape.png", "a/b.png", "", ".."}) {
        const auto r = saver.SaveImage(a, "album", name);
        EXPECT_FALSE(r.written) << name;
    }
    EXPECT_FALSE(saver.SaveImage(a, "../album", "x.png").written);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));
}

TEST_F(Gallery, WithoutPermissionNothingIsWritten) {
    saver.settings().permission = GalleryPermission::Denied;
    const auto r = saver.SaveImage(a, "album", "shot.png");
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.permission, GalleryPermission::Denied);
    EXPECT_FALSE(std::filesystem::exists(dir / "album" / "shot.png"));
}

// The browser hands each written picture on as a download: once per picture, with the name it got
// in the album, and never for a save that wrote nothing.
TEST_F(Gallery, OnlyAWrittenPictureIsHandedOn) {
    std::vector<std::string> handed;
    saver.settings().onWritten = [&](const std::filesystem::path& p) {
        handed.push_back(p.filename().string());
    };
    saver.SaveImage(a, "album", "shot.png");
    saver.SaveImage(b, "album", "shot.png");
    saver.SaveImage(a, "album", "../escape.png");
    saver.settings().permission = GalleryPermission::Denied;
    saver.SaveImage(a, "album", "later.png");
    EXPECT_EQ(handed, (std::vector<std::string>{"shot.png", "shot (2).png"}));
}

// Number 1 leaves the name as it is. The number goes before the last dot, so "a.b.png" keeps its
// first one, and a name without an extension gets it at the end.
TEST(NumberedName, PutsTheNumberBeforeTheExtension) {
    EXPECT_EQ(NumberedName("a.png", 1), "a.png");
    EXPECT_EQ(NumberedName("a.b.png", 4), "a.b (4).png");
    EXPECT_EQ(NumberedName("noext", 2), "noext (2)");
}

TEST(CacheFolder, IsMadeWhenMissingAndRefusedUnderAFile) {
    const auto base = std::filesystem::temp_directory_path() / ("dressup_cache_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    std::string error;
    EXPECT_EQ(CacheFolder("dressup", base / "deep" / "er", &error), base / "deep" / "er");
    EXPECT_TRUE(std::filesystem::is_directory(base / "deep" / "er"));
    // The temporary stream closes at the end of this statement, so a plain file now stands where
    // the next call needs a folder. That call must return an empty path and fill in the error.
    std::ofstream(base / "file") << "x";
    EXPECT_TRUE(CacheFolder("dressup", base / "file" / "sub", &error).empty());
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(base);
}

TEST(LocalStamp, ReadsBackOnlyRealTimesInItsOneForm) {
    // One-digit values show the zero padding: month 2 is written as "02" and second 3 as "03".
    const LocalTime t{2026, 2, 9, 7, 5, 3};
    EXPECT_EQ(FormatStamp(t), "20260209-070503");
    const auto back = ParseStamp("20260209-070503");
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatStamp(*back), "20260209-070503");
    // 2024 is a leap year, so 29 February is accepted here and refused for 2025 below. The other
    // refused texts have a missing or wrong separator, month 13, hour 24, minute 60, a letter
    // among the digits, or one digit too many.
    EXPECT_TRUE(ParseStamp("20240229-235959"));
    for (const char* bad : {"", "20260209070503", "2026-02-09-0705", "20261301-000000", "20250229-120000",
                            "20260209-240000", "20260209-126000", "2026020a-070503", "20260209-0705031"})
        EXPECT_FALSE(ParseStamp(bad)) << bad;
}

}  // namespace
}  // namespace device
