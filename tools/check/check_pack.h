#pragma once
// dressup-check: every rule the game trusts a content pack to keep, checked before the game runs.
//
// The game itself checks almost nothing at run time: a part name that is not a skeleton slot, a
// sprite that is missing or a pose frame past its animation simply leaves something undrawn. This
// checker walks the same paths the game walks (the catalogue loader, the skeleton loader, the sprite
// names the outfit composer and the screens ask for) and names every broken rule with its file, and
// its line or JSON path where there is one:
//
//   Catalogue/Brow.csv:4: id 3005 is not in category code 2000 (2001 to 2999)
//   Skeletons/character.json: no slot has the setup attachment "shirt_Slot" (layer slot of Shirt part 1)
//   Sprites/10003_5: missing (Shirt item 10003 part 5)
//
// Usage: OpenPack, then any of the Check* stages (each adds to the report and can run alone, as the
// tests do), or CheckPack for all of them in order. A stage whose inputs did not load (a broken
// catalogue file, a skeleton that does not parse) skips what it cannot judge; the load failure is
// already in the report.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "pack_files.h"
#include "platform/skeleton/skeleton_data.h"

namespace check {

// What the dress-up screen offers: one toggle per hair colour, numbered from 1.
inline constexpr int kHairColorCount = 8;
// Character slots the select screen can open, each with its own pictures.
inline constexpr int kCharacterSlotCount = 20;
// Frames of the splash logo, "Sprites/Splash/00" to "Sprites/Splash/41".
inline constexpr int kSplashFrameCount = 42;
// Pose frames count at this rate (frame 15 is 0.5 s into the animation).
inline constexpr double kPoseFramesPerSecond = 30.0;

struct Finding {
    enum class Kind { Error, Note };
    Kind kind = Kind::Error;
    // "<pack path>[:<line>]: <what is wrong>"; a note reads "<pack path>: note: <what happens instead>".
    std::string text;
};

class Report {
  public:
    void Error(const std::string& where, const std::string& what) {
        Add(Finding::Kind::Error, where + ": " + what);
    }
    void ErrorAt(const std::string& where, int line, const std::string& what);
    void Note(const std::string& where, const std::string& what) {
        Add(Finding::Kind::Note, where + ": note: " + what);
    }
    // A message that already names its file, as the loaders write them.
    void ErrorText(std::string text) { Add(Finding::Kind::Error, std::move(text)); }

    const std::vector<Finding>& findings() const { return findings_; }
    int errors() const { return errors_; }
    int notes() const { return int(findings_.size()) - errors_; }

  private:
    void Add(Finding::Kind kind, std::string text);
    std::vector<Finding> findings_;
    int errors_ = 0;
};

// The pack as far as it loads, shared by the stages.
struct Pack {
    explicit Pack(std::filesystem::path root) : files(std::move(root)) {}

    PackFiles files;
    data::Catalogue catalogue;  // equipTable has 25 entries whenever codeSound is set
    // Code.csv loaded, so category numbers map to codes. A broken category table leaves the others
    // usable: tableSound[k] says whether table k is the file as written (if not, it stands empty).
    bool codeSound = false;
    std::array<bool, data::kCategoryCount> tableSound{};
    std::array<int, data::kCategoryCount> codeLine{};         // the Code.csv line of each category's row
    std::vector<int> poseLine;                                // the Pose.csv line of each Pose row
    std::shared_ptr<const skeleton::SkeletonData> character;  // none when missing or broken
    int skeletonsLoaded = 0;

    int32_t code(int category) const { return catalogue.codeTable.dataArray[size_t(category)].Id(); }
    // The part names of category k (the first numberofslots names of its Code row).
    std::vector<std::string> parts(int category) const;
};

// The file of the dress-up character's skeleton.
inline constexpr const char* kCharacterSkeleton = "Skeletons/character.json";

// Loads the catalogue (reporting every rule the catalogue loader finds broken) and the character's
// skeleton (reporting a missing or broken file and the attachment sprites it lacks).
void OpenPack(Pack& pack, Report& report);
// The sprite archive (whose broken index OpenPack reports: refused whole, as the game refuses it):
// every entry no other stage looked at decodes, and a note for each entry a loose file stands in
// front of.
// Run after the stages that walk the game's paths, so that an entry they judged is named once.
void CheckArchive(Pack& pack, Report& report);

// Part and layer-slot names, the Body skin slots and the template skin against the skeleton; one
// part per hair category.
void CheckCharacterNames(Pack& pack, Report& report);
// The rest animation, the tap poses and every Pose row's animation and frame.
void CheckCharacterAnimations(Pack& pack, Report& report);
// Every sprite the outfit composer can ask for: item parts, hair colours, bare looks, the shirt's
// layer-off sprite, backgrounds and pets.
void CheckItemSprites(Pack& pack, Report& report);
// Item icons, the category menu, the character slots and the splash frames.
void CheckScreenPictures(Pack& pack, Report& report);
// The title character and the item-get and touch effects.
void CheckEffectSkeletons(Pack& pack, Report& report);
// The sound clips, the fonts and the locale table.
void CheckSoundsFontsTexts(Pack& pack, Report& report);
// What the player would see wrong although every file is there: item pictures with opaque pixels
// on their border (cut off), categories with fewer items than Code.csv's "minimum" column asks,
// skin slots whose setup colour is not Body item 1's colour, locale texts with a character that no
// font in Fonts/ provides. Reads pixels and glyph tables.
void CheckArt(Pack& pack, Report& report);

// The skin tones as a player sees them: each Body colour at least kToneStep (CIEDE2000) from the
// one before it in the table, and every brow and mouth and the blush still readable on every tone
// (their ink at least kFaceContrast, the blush kBlushContrast, from the skin). Notes, not errors:
// the game runs either way, but a tone the grid cannot tell from its neighbour, or a face that
// fades into the skin, is a fault a player sees.
inline constexpr double kToneStep = 10, kFaceContrast = 10, kBlushContrast = 3;
void CheckSkinTones(Pack& pack, Report& report);

// The source folder of hand-made items (content/Handmade, handmade_rules.h) against this pack: a
// picture for a part the category lacks, of another size than its slot's frame or cut off at its
// border, an item without a row, an unreadable file; each named with its file.
void CheckHandmade(Pack& pack, Report& report, const std::filesystem::path& dir);

// Every stage above (CheckHandmade when `handmadeDir` is given). `summary` gets one line: what was
// looked at and how it went.
Report CheckPack(const std::filesystem::path& root, std::string* summary = nullptr,
                 const std::filesystem::path& handmadeDir = {});

}  // namespace check
