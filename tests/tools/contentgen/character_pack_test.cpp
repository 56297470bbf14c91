// The character pack's generator: its skeleton must pose in the game's runtime exactly as the
// generator drew it (setup placements, animations), and broken catalogue tables or art that does
// not match the catalogue must stop the build with a message naming the file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "contentgen/character_animations.h"
#include "contentgen/character_book.h"
#include "contentgen/character_build.h"
#include "contentgen/character_posing.h"
#include "platform/skeleton/animation.h"
#include "platform/skeleton/attachment.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_loader.h"
#include "support/sprite_files.h"

namespace {

namespace fs = std::filesystem;
namespace cg = contentgen::character;
using ::testing::AllOf;
using ::testing::HasSubstr;

// The demo content's catalogue and art, the generator's skeleton data and the same data as the
// game's runtime loads it from the written JSON.
class CharacterPackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        cat_ = new cg::Catalogue(cg::ReadCatalogue(DRESSUP_CONTENT_DIR));
        book_ = new cg::SpriteBook(cg::CharacterRig(), *cat_, cg::AllItemArt(), cg::BodyArt());
        data_ = new cg::SkeletonData(cg::BuildCharacterSkeleton(*book_));
        const skeleton::LoadResult loaded = skeleton::LoadSkeletonData(
            data_->ToJson(), "character.json", [](std::string_view) { return nullptr; });
        ASSERT_TRUE(loaded) << loaded.error;
        runtime_ = new std::shared_ptr<const skeleton::SkeletonData>(loaded.data);
    }
    static void TearDownTestSuite() {
        delete runtime_;
        delete data_;
        delete book_;
        delete cat_;
    }

    static const cg::Rig& Rig() { return cg::CharacterRig(); }

    static cg::Catalogue* cat_;
    static cg::SpriteBook* book_;
    static cg::SkeletonData* data_;
    static std::shared_ptr<const skeleton::SkeletonData>* runtime_;
};

cg::Catalogue* CharacterPackTest::cat_ = nullptr;
cg::SpriteBook* CharacterPackTest::book_ = nullptr;
cg::SkeletonData* CharacterPackTest::data_ = nullptr;
std::shared_ptr<const skeleton::SkeletonData>* CharacterPackTest::runtime_ = nullptr;

// Every sprite is drawn in figure space for its slot's frame; in the setup pose the game must show
// it exactly there, upright, or garments would slide off the body they were drawn around.
TEST_F(CharacterPackTest, SetupPosePutsEveryAttachmentOnItsFrame) {
    skeleton::Skeleton sk(*runtime_);
    sk.SetToSetupPose();
    sk.UpdateWorldTransform();
    int checked = 0;
    for (const auto& skin : (*runtime_)->skins) {
        for (const skeleton::Skin::Entry& e : skin->Entries()) {
            const auto* region = dynamic_cast<const skeleton::RegionAttachment*>(e.attachment.get());
            ASSERT_NE(region, nullptr) << skin->Name() << " " << e.name;
            const cg::Slot& slot = Rig().SlotNamed(std::string((*runtime_)->slots[size_t(e.slotIndex)].name));
            const skeleton::Bone& bone = sk.Bones()[size_t((*runtime_)->slots[size_t(e.slotIndex)].bone)];
            const engine::Affine2 m =
                bone.world * engine::Affine2::Compose({region->x, region->y}, region->rotation, {1, 1});
            const engine::Vec2 centre = m.Apply({0, 0}), right = m.ApplyVector({1, 0});
            SCOPED_TRACE(skin->Name() + " / " + slot.name + " / " + e.name);
            EXPECT_NEAR(centre.x, slot.frame.centre().x, 0.05);
            EXPECT_NEAR(centre.y, slot.frame.centre().y, 0.05);
            EXPECT_NEAR(std::atan2(right.y, right.x), 0.0, 1e-3);
            EXPECT_FLOAT_EQ(region->width, float(slot.frame.width()));
            EXPECT_FLOAT_EQ(region->height, float(slot.frame.height()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}

// The previews and the pose icons pose the skeleton with the generator's own poser; they show what
// the game shows only if both agree on every bone at every moment, curves included.
TEST_F(CharacterPackTest, RuntimeAnimationsMatchTheGeneratorsPoser) {
    for (const skeleton::Animation& anim : (*runtime_)->animations) {
        for (double t : {0.0, 0.1, 0.23, 0.5, 0.77, 1.0, 1.6, 3.31, 4.0}) {
            if (t > anim.duration + 1e-6) continue;
            skeleton::Skeleton sk(*runtime_);
            sk.SetToSetupPose();
            anim.Apply(sk, float(t), 1.0f);
            sk.UpdateWorldTransform();
            const cg::PoseState mine = cg::PoseAt(*data_, anim.name, t);
            for (size_t b = 0; b < sk.Bones().size(); ++b) {
                const engine::Affine2& w = sk.Bones()[b].world;
                const cg::Xf& x = mine.world[b];
                SCOPED_TRACE(anim.name + " at " + std::to_string(t) + "s, bone " + Rig().bones[b].name);
                EXPECT_NEAR(w.tx, x.tx, 0.05);
                EXPECT_NEAR(w.ty, x.ty, 0.05);
                EXPECT_NEAR(w.a, x.a, 1e-3);
                EXPECT_NEAR(w.b, x.b, 1e-3);
            }
            for (size_t s = 0; s < sk.Slots().size(); ++s) {
                const std::shared_ptr<const skeleton::Attachment>& shown = sk.Slots()[s].attachment;
                SCOPED_TRACE(anim.name + " at " + std::to_string(t) + "s, slot " + Rig().slots[s].name);
                ASSERT_TRUE(mine.attachment[s].has_value());
                if (shown) {
                    EXPECT_EQ(shown->name, *mine.attachment[s]);
                }
            }
        }
    }
}

TEST_F(CharacterPackTest, TheDemoShowsTheBarePartsStandingIn) {
    // One shirt without forearm sleeves and one pair of shorts without legs, so the composer's
    // replacement by the bare part is seen in the demo (docs/content-pack.md, Character).
    for (const char* missing : {"Sprites/10004_4", "Sprites/10004_5", "Sprites/13003_2", "Sprites/13003_3"})
        EXPECT_FALSE(book_->Has(missing)) << missing;
    for (const char* bare : {"Sprites/10000_4", "Sprites/10000_5", "Sprites/13000_2", "Sprites/13000_3"})
        EXPECT_TRUE(book_->Has(bare)) << bare;
}

// ---- broken input ----

// A copy of the demo catalogue with one table replaced.
fs::path CatalogueWith(const enginetest::ScratchDir& dir, const std::string& table, const std::string& text) {
    const fs::path out = dir.path() / "Catalogue";
    fs::create_directories(out);
    for (const auto& e : fs::directory_iterator(fs::path(DRESSUP_CONTENT_DIR) / "Catalogue"))
        fs::copy_file(e.path(), out / e.path().filename());
    std::ofstream(out / table, std::ios::trunc) << text;
    return dir.path();
}

std::string ReadError(const fs::path& content) {
    try {
        cg::ReadCatalogue(content);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

struct BrokenTable {
    const char* table;
    const char* text;
    std::vector<const char*> message;  // each must be in the error
};

TEST(CharacterCatalogueTest, BrokenTablesNameTheirFileLineAndWhatWasExpected) {
    const std::vector<BrokenTable> cases = {
        {"Shirt.csv", "id,adtype\n10001,0\nten,0\n", {"Shirt.csv: line 3", "id", "whole number", "\"ten\""}},
        {"Shirt.csv", "id,adtype\n10001,0\n10002\n", {"Shirt.csv: line 3", "expected 2 fields, found 1"}},
        {"Shirt.csv",
         "id,adtype\n10001,0\n9001,0\n",
         {"Shirt.csv: line 3", "not an item of Shirt", "10001 to 10999"}},
        {"Shirt.csv", "id,adtype\n10000,0\n", {"Shirt.csv: line 2", "not an item of Shirt"}},
        {"Shirt.csv", "id,kind\n10001,0\n", {"Shirt.csv: line 1", "column named \"adtype\""}},
        {"Shirt.csv", "", {"Shirt.csv", "no header"}},
        {"Shirt.csv", "id,adtype\n10001,0\n10002,\"0\n", {"Shirt.csv: line 3", "quoted cell is not closed"}},
        {"Pose.csv", "id,adtype,aniname,aniframe\n24001,x,pose_stand,0\n", {"Pose.csv: line 2", "adtype"}},
        {"Code.csv",
         "id,name,slot,numberofslots\n0,Reserved,,0\n1000,Body,head|neck,3\n",
         {"Code.csv: line 3", "numberofslots", "at most the 2 names"}},
        {"Code.csv", "id,name,slot,numberofslots\n0,Reserved,,0\n", {"Code.csv", "expected 25 rows"}},
    };
    for (const BrokenTable& c : cases) {
        enginetest::ScratchDir dir;
        const std::string error = ReadError(CatalogueWith(dir, c.table, c.text));
        SCOPED_TRACE(std::string(c.table) + ": " + c.text);
        ASSERT_FALSE(error.empty());
        for (const char* part : c.message) EXPECT_THAT(error, HasSubstr(part));
    }
}

// A spreadsheet writes a cell with a line break in quotes: the record goes on over the next line,
// and the rows after it keep their own line numbers.
TEST(CharacterCatalogueTest, AQuotedLineBreakStaysInItsCell) {
    enginetest::ScratchDir dir;
    const cg::Catalogue cat = cg::ReadCatalogue(
        CatalogueWith(dir, "Shirt.csv", "id,adtype,note\n10001,0,\"two\nlines\"\n10002,2,x\n"));
    const auto& rows = cat.items[cg::kShirt];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields.at("note"), "two\nlines");
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[1].adtype, 2);
}

std::string BookError(const fs::path& content) {
    try {
        const cg::Catalogue cat = cg::ReadCatalogue(content);
        const cg::SpriteBook book(cg::CharacterRig(), cat, cg::AllItemArt(), cg::BodyArt());
        cg::BuildCharacterSkeleton(book);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(CharacterCatalogueTest, ArtAndCatalogueMustAgree) {
    {
        enginetest::ScratchDir dir;
        std::ifstream in(fs::path(DRESSUP_CONTENT_DIR) / "Catalogue/Skirt.csv");
        const std::string skirts((std::istreambuf_iterator<char>(in)), {});
        EXPECT_THAT(BookError(CatalogueWith(dir, "Skirt.csv", skirts + "12077,0,\n")),
                    AllOf(HasSubstr("Skirt.csv: line"), HasSubstr("12077"), HasSubstr("no character art")));
    }
    {
        enginetest::ScratchDir dir;  // a drawn item the table no longer lists
        EXPECT_THAT(BookError(CatalogueWith(dir, "Glasses.csv", "id,adtype\n21001,0\n")),
                    AllOf(HasSubstr("21002"), HasSubstr("Glasses.csv")));
    }
    {
        enginetest::ScratchDir dir;  // a pose the skeleton cannot hold
        EXPECT_THAT(
            BookError(CatalogueWith(
                dir, "Pose.csv", "id,adtype,aniname,aniframe\n24001,0,pose_stand,0\n24002,0,pose_moon,0\n")),
            AllOf(HasSubstr("Pose.csv: line 3"), HasSubstr("pose_moon")));
    }
    {
        enginetest::ScratchDir dir;
        EXPECT_THAT(BookError(CatalogueWith(
                        dir, "Pose.csv",
                        "id,adtype,aniname,aniframe\n24001,0,pose_stand,0\n24002,0,pose_stand,45\n")),
                    AllOf(HasSubstr("Pose.csv: line 3"), HasSubstr("beyond the end")));
    }
    {
        enginetest::ScratchDir dir;
        EXPECT_THAT(BookError(CatalogueWith(dir, "Code.csv",
                                            [] {
                                                std::ifstream in(fs::path(DRESSUP_CONTENT_DIR) /
                                                                 "Catalogue/Code.csv");
                                                std::string s((std::istreambuf_iterator<char>(in)), {});
                                                const std::string from = "2000,Brow,brow,1";
                                                s.replace(s.find(from), from.size(), "2000,Brow,eyebrow,1");
                                                return s;
                                            }())),
                    AllOf(HasSubstr("Code.csv"), HasSubstr("\"eyebrow\"")));
    }
}

}  // namespace
