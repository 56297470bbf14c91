// The outfit that travels in a photo: saved in one run, dropped on character select in another,
// confirmed into an empty slot; and every hostile file refused or trimmed, the game running and the
// store untouched by a refusal.
#include "photo/outfit_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "dressup/game_manager.h"
#include "photo/outfit_code.h"
#include "photo/screen_share.h"
#include "support/game_world.h"
#include "support/png_files.h"

namespace photo {
namespace {

using testing_support::GameWorld;
using DM = data::DataManager;

// "{0}"/"{1}" filled as the panel fills them.
std::string Fill(std::string text, const std::string& a, const std::string& b = "") {
    // Marks are filled in order, {0} first, and every occurrence is replaced; 3 is the length of a
    // mark. A value must not contain its own mark, or the inner loop would never end. With `b`
    // left out, {1} is simply erased.
    for (auto [mark, v] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, *v);
    return text;
}

// Every key of a slot's record: category and layer keys by category code.
std::map<std::string, std::string> Record(GameWorld& g, int slot) {
    // The slot number is left out of the map's keys, so records of two different slots can be
    // compared directly. A key missing from the store is missing here too, which makes an empty
    // map mean that nothing was written for the slot.
    std::map<std::string, std::string> out;
    for (int c = 1; c <= 24; ++c) {
        const int code = g.dm().equipCode[size_t(c)];
        const std::string key = data::record::CategoryKey(slot, code);
        if (g.prefs().HasKey(key)) out[std::to_string(code)] = g.prefs().GetString(key);
        const std::string layer = data::record::LayerKey(slot, code);
        if (g.prefs().HasKey(layer)) out["layer_" + std::to_string(code)] = g.prefs().GetString(layer);
    }
    return out;
}

// Runs the whole path: dress slot 0, save it, take the photo, restart, drop the file and confirm
// into slot 1. The two records are compared as text, so even the sticker's coordinates must
// survive exactly.
TEST(OutfitImport, APhotoSavedInOneRunDressesAnEmptySlotInAnotherKeyForKey) {
    testing_support::GameWorldOptions drawn;
    drawn.draw = true;
    GameWorld g(drawn);
    g.OpenMainGame();
    dressup::GameManager& gm = *dressup::GameManager::instance;
    gm.ChangeMenu(DM::Shirt);
    gm.ChangeEquip(1);
    // Turns the switch of the shirt, the menu chosen just above, to 0; the check on layerState
    // near the end looks for that same 0 in the other slot.
    gm.LayerButton(false);
    gm.ChangeMenu(DM::Banghair);
    g.Seconds(0.2f);
    ASSERT_TRUE(g.Tap("HairColor5"));
    gm.ChangeMenu(DM::Pet);
    gm.ChangeEquip(0);
    gm.ChangeEquip(1);
    g.Frames(2);
    // A drag leaves a sticker wherever the finger let go: a float with many digits.
    gm.accessoryTransform->GetChild(0)->SetPosition({1.2345678f, -0.33333334f, 0});
    gm.ChangeMenu(DM::Background);
    gm.ChangeEquip(1);
    g.Frames(1);
    ASSERT_TRUE(g.Tap("SaveButton"));
    ASSERT_TRUE(g.Tap("SaveYesButton"));
    const auto saved = Record(g, 0);
    // 24 category keys and 3 layer keys make the 27 of a whole record.
    ASSERT_EQ(saved.size(), 27u);
    ASSERT_TRUE(g.Tap("CameraButton"));
    // The photo file may not exist yet, hence the null test before `done`. Frames keep running
    // until it reports done, and only then is the save button tapped.
    ASSERT_TRUE(g.FramesUntil([&] {
        auto* share = g.world().FindObjectOfType<ScreenShare>();
        return share->photoFile() && share->photoFile()->done.load();
    }));
    ASSERT_TRUE(g.Tap("PhotoSaveButton"));
    g.Frames(1);
    ASSERT_EQ(g.gallery().saves().size(), 1u);
    // Copied out of the gallery's list, so the path is still valid after the restart.
    const std::string file = g.gallery().saves()[0].result.path;
    ASSERT_FALSE(file.empty());

    g.Restart();
    g.Open("CharacterSelect");
    // The import goes into the slot selected here. It is checked to be empty first, so whatever is
    // found there later came from the photo.
    g.dm().characterSlot = 1;
    ASSERT_TRUE(Record(g, 1).empty());
    g.Drop(file);
    ASSERT_TRUE(g.importPanel()->shown());
    EXPECT_TRUE(Record(g, 1).empty()) << "nothing is written before the player confirms";
    ASSERT_TRUE(g.Tap("ImportConfirmButton"));
    EXPECT_EQ(Record(g, 1), saved);
    // Slots count from 0 in the code and from 1 in the message, so slot 1 is announced as "2".
    EXPECT_EQ(g.ToastText(), Fill(g.Text("ImportDone"), "2"));
    EXPECT_EQ(g.dm().layerState[1][DM::Shirt], 0) << "the slot's switches come with the outfit";
    EXPECT_FALSE(g.importPanel()->shown());
}

// A photo dropped where no screen takes it in: the player is told where to drop it.
TEST(ImportDrop, ElsewhereThanCharacterSelectTheToastSaysWhereToDrop) {
    for (const char* scene : {"Title", "MainGame", "CharacterSelect"}) {
        SCOPED_TRACE(scene);
        GameWorld g;
        g.Open(scene);
        g.Seconds(3.1f);  // past any start-up toast
        const std::filesystem::path photo = g.dataDir() / "photo.png";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the drop.
        std::ofstream(photo) << "not a photo";
        g.Drop(photo.string());
        g.Frames(1);
        if (std::string_view(scene) == "CharacterSelect")
            EXPECT_EQ(g.ToastText(), g.Text("ImportNotPhoto"));  // read there, and refused for what it is
        else
            EXPECT_EQ(g.ToastText(), g.Text("DropOnSelect"));
    }
}

// Opens character select with slot 1 as the target and keeps a valid outfit, `fresh`, from which
// the tests build good and spoiled photos. The members are public because the case lambdas reach
// them through a reference.
class ImportFiles : public ::testing::Test {
  public:
    ImportFiles() {
        g.Open("CharacterSelect");
        g.dm().characterSlot = 1;
        for (int c = 1; c <= 24; ++c) fresh.values[size_t(c)] = FreshValue(g.dm(), c);
        fresh.layers[DM::Shirt] = 1;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = g.dataDir() / name;
        // Binary mode keeps the bytes as they are, and the temporary stream closes the file before
        // the path is returned to be dropped.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
    std::vector<uint8_t> Photo(const data::record::OutfitValues& o) {
        return testing_support::PngWithTexts({{std::string(kPngKey), EncodeOutfitCode(o)}});
    }
    // Works on a copy, so `fresh` stays good for the next case. The value is not checked here,
    // which lets a test put in an item of the wrong category, such as 2001 under Body.
    data::record::OutfitValues With(int c, const std::string& value) {
        data::record::OutfitValues o = fresh;
        o.values[size_t(c)] = value;
        return o;
    }

    GameWorld g;
    data::record::OutfitValues fresh;
};

// The bytes come from a function rather than a stored vector, since most cases start from the
// running fixture's `fresh`.
struct Refusal {
    const char* name;
    std::function<std::vector<uint8_t>(ImportFiles&)> bytes;
    const char* toastKey;
};

// The toast depends on how far the reader gets: a file with no outfit code is not a photo, a code
// with another version in its mark has its own message, and a photo cut short or carrying unusable
// values counts as damaged.
TEST_F(ImportFiles, HostileFilesAreRefusedWithAToastAndWriteNothing) {
    using testing_support::PngWithTexts;
    const std::string notPng = "GIF89a, or anything else";
    std::string v2 = EncodeOutfitCode(fresh);
    // Only the first line is replaced; the rest of the code stays good, so the version alone
    // decides the result.
    v2.replace(0, v2.find('\n'), "dressup-outfit 2");
    const std::vector<Refusal> cases = {
        {"NotAPng", [&](ImportFiles&) { return std::vector<uint8_t>(notPng.begin(), notPng.end()); },
         "ImportNotPhoto"},
        {"PngWithoutCode",
         [](ImportFiles&) {
             return PngWithTexts({{"Software", "a paint program"}});
         },
         "ImportNotPhoto"},
        {"Truncated",
         [](ImportFiles& f) {
             auto b = f.Photo(f.fresh);
             b.resize(b.size() * 2 / 3);
             return b;
         },
         "ImportDamaged"},
        {"HugeDimensions",
         [](ImportFiles& f) { return testing_support::WithClaimedSize(f.Photo(f.fresh), 60000, 60000); },
         "ImportDamaged"},
        {"ChunkTooLong",
         [](ImportFiles& f) {
             // The code at the front is good; the 100000 characters after it are what must get the
             // chunk refused.
             return PngWithTexts(
                 {{std::string(kPngKey), EncodeOutfitCode(f.fresh) + std::string(100000, '#')}});
         },
         "ImportDamaged"},
        {"TextChunkClaimingTwoGigabytes",
         [](ImportFiles& f) {
             auto b = testing_support::WithClaimingChunk(f.Photo(f.fresh), "tEXt", 0x7fffffffu, 200);
             // The chunk claims 0x7fffffff bytes, that is 2147483647, while the whole file is cut
             // to 288. A reader that believed the claim would allocate or read far beyond what is
             // there.
             b.resize(288);
             return b;
         },
         "ImportDamaged"},
        {"CodeOfAnotherVersion",
         [&](ImportFiles&) {
             return PngWithTexts({{std::string(kPngKey), v2}});
         },
         "ImportOtherVersion"},
        {"HairColourOutOfRange", [](ImportFiles& f) { return f.Photo(f.With(DM::Banghair, "7001|9")); },
         "ImportDamaged"},
        {"ItemOfAnotherCategory", [](ImportFiles& f) { return f.Photo(f.With(DM::Body, "2001")); },
         "ImportDamaged"},
        {"StickerOfAnotherCategory",
         [](ImportFiles& f) { return f.Photo(f.With(DM::Pet, "22001,1,1|1001,0,0")); }, "ImportDamaged"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        g.Seconds(3.5f);  // the previous toast has gone
        g.Drop(Write(std::string(c.name) + ".png", c.bytes(*this)));
        EXPECT_FALSE(g.importPanel()->shown());
        EXPECT_EQ(g.ToastText(), g.Text(c.toastKey));
        EXPECT_EQ(g.importPanel()->lastResult(), "refused");
        // All cases share one world and one slot, so a write by any of them would also fail the
        // cases after it.
        EXPECT_TRUE(Record(g, 1).empty());
        g.Frames(1);  // and the game goes on
    }
}

struct Trim {
    const char* name;
    int category;
    const char* value;  // what the photo says
    const char* kept;   // what the slot gets
    // Counts single items, not categories: two locked stickers in one value make 2.
    int leftOut;
};

class ImportTrims : public ImportFiles, public ::testing::WithParamInterface<Trim> {};

// Unlike a refusal, an item the player cannot have does not stop the import. The panel opens,
// reports how many items are left out, and the rest is written on confirming.
TEST_P(ImportTrims, LockedAndUnknownItemsAreLeftOutAndNothingUnlocks) {
    const Trim& t = GetParam();
    g.Drop(Write("photo.png", Photo(With(t.category, t.value))));
    ASSERT_TRUE(g.importPanel()->shown());
    EXPECT_EQ(g.importPanel()->leftOut(), t.leftOut);
    ASSERT_TRUE(g.Tap("ImportConfirmButton"));
    const auto rec = Record(g, 1);
    // at() throws when the key is missing, so a category left out of the record fails the test
    // instead of comparing as empty.
    EXPECT_EQ(rec.at(std::to_string(g.dm().equipCode[size_t(t.category)])), t.kept);
    EXPECT_EQ(rec.size(), 27u) << "a whole record, never a part of one";
    EXPECT_EQ(g.ToastText(), Fill(g.Text("ImportLeftOut"), "2", std::to_string(t.leftOut)));
    for (const char* locked : {"item_1007", "item_10012", "item_22009", "item_22010"})
        EXPECT_FALSE(g.prefs().HasKey(locked));
}

// A lone item that is left out falls back to a default, as 1007 does to 1001, or to "-1" where
// there is none. Stickers are dropped one by one: of 22001, 22009, 22002 and 22010 the first and
// third stay, in their order and with their fields unchanged, and "-1" is left when none remain.
INSTANTIATE_TEST_SUITE_P(Cases, ImportTrims,
                         ::testing::Values(Trim{"LockedSkin", DM::Body, "1007", "1001", 1},
                                           Trim{"RewardedShirt", DM::Shirt, "10012", "10001", 1},
                                           Trim{"UnknownShirt", DM::Shirt, "10999", "10001", 1},
                                           Trim{"UnknownOuterHasNoDefault", DM::Outer, "11999", "-1", 1},
                                           Trim{"LockedStickersOnly", DM::Pet,
                                                "22001,1,2|22009,0.5,0.5|22002,-1,3|22010,0,0",
                                                "22001,1,2|22002,-1,3", 2},
                                           Trim{"NoStickerLeft", DM::Pet, "22009,0.5,0.5", "-1", 1},
                                           Trim{"ResizedAndMirroredStickersKeepTheirLook", DM::Pet,
                                                "22001,1,2,1.5,1|22009,0.5,0.5,2,0|22002,-1,3,0.5,0",
                                                "22001,1,2,1.5,1|22002,-1,3,0.5,0", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same file is dropped twice, which also shows that a cancelled import can be started again.
TEST_F(ImportFiles, CancelAndTheBackKeyChangeNothing) {
    const std::string file = Write("photo.png", Photo(With(DM::Shirt, "10002")));
    g.Drop(file);
    ASSERT_TRUE(g.importPanel()->shown());
    ASSERT_TRUE(g.Tap("ImportCancelButton"));
    EXPECT_FALSE(g.importPanel()->shown());
    g.Drop(file);
    ASSERT_TRUE(g.importPanel()->shown());
    // The key is only queued here; it takes the frame below for the panel to react.
    g.world().QueueInput({engine::InputEvent::Type::BackKey, {}});
    g.Frames(1);
    EXPECT_FALSE(g.importPanel()->shown());
    EXPECT_EQ(g.importPanel()->lastResult(), "cancelled");
    EXPECT_TRUE(Record(g, 1).empty());
}

// What is not a regular file is refused at once: open() of a FIFO would wait for a writer for ever.
TEST_F(ImportFiles, AFifoAFolderOrADeviceIsRefusedWithoutWaiting) {
    const std::filesystem::path fifo = g.dataDir() / "photo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path folder = g.dataDir() / "folder.png";
    std::filesystem::create_directory(folder);
    // Should the read wait on the FIFO after all, a writer comes and goes so that the test ends and says so.
    std::mutex m;
    std::condition_variable cv;
    bool done = false, released = false;
    // Waits up to 20 seconds for `done`. If that never comes, it opens the FIFO for writing, which
    // releases a reader stuck in open(), and closes it, which gives that reader an end of file.
    // Until the join, the test uses EXPECT and not ASSERT: an early return would destroy a
    // joinable thread and end the process.
    std::thread guard([&] {
        std::unique_lock lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
        released = true;
        // Unlocked first, because opening a FIFO for writing may itself wait, and the main thread
        // needs the mutex to set `done`.
        lock.unlock();
        ::close(::open(fifo.c_str(), O_WRONLY));
    });
    // /dev/zero opens at once but never reaches an end, so reading it whole would not finish.
    for (const std::filesystem::path& p : {fifo, folder, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(p.string());
        g.Seconds(3.5f);  // the previous toast has gone
        g.Drop(p.string());
        EXPECT_FALSE(g.importPanel()->shown());
        EXPECT_EQ(g.importPanel()->lastResult(), "refused");
        EXPECT_EQ(g.ToastText(), g.Text("ImportNotPhoto"));
    }
    {
        // Set under the mutex, so the guard cannot miss the change between testing `done` and
        // going to sleep.
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_one();
    // Joined before `released` is read, so the guard can no longer be writing it.
    guard.join();
    EXPECT_FALSE(released) << "the import waited on the FIFO for a writer";
    EXPECT_TRUE(Record(g, 1).empty());
}

// A path with nothing behind it gets the same toast as a file that is no photo.
TEST_F(ImportFiles, AMissingFileIsRefused) {
    g.Drop((g.dataDir() / "gone.png").string());
    EXPECT_FALSE(g.importPanel()->shown());
    EXPECT_EQ(g.ToastText(), g.Text("ImportNotPhoto"));
}

}  // namespace
}  // namespace photo
