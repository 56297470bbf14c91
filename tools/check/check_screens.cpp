// What the screens show beside the character: item icons, the category menu, the character slots,
// the splash logo, and the skeletons of the title character and the two effects.
#include <cstdio>

#include "check_pack.h"
#include "data/data_enums.h"
#include "rules_common.h"

namespace check {
namespace {

using DM = data::DataEnums;

std::string IconPath(int32_t id) { return "Sprites/Icon/icon_" + std::to_string(id); }

// An icon saved under the item's bare UID is the likeliest slip, so say so when that file is there.
void RequireIcon(Pack& pack, Report& report, int32_t id, const std::string& role) {
    // For item 10090 the grid asks for icon_10090, and `plain` is the same folder's 10090.
    const std::string path = IconPath(id), plain = "Sprites/Icon/" + std::to_string(id);
    // Only a missing icon gets the hint. A broken one goes on to RequirePicture, and so does a
    // missing one when the bare-UID picture is absent or does not decode.
    if (pack.files.Find(path).status == Picture::Status::Missing && pack.files.HasPicture(plain)) {
        report.Error(path, "missing (" + role + "; " + plain + " is there, but the grid asks for icon_" +
                               std::to_string(id) + ")");
        // Leaving here keeps one slip to one finding, since RequirePicture would look at the same
        // path again.
        return;
    }
    RequirePicture(pack, report, path, role);
}

void CheckIcons(Pack& pack, Report& report) {
    // Item 1's UID is worked out from the category code, so nothing is asked for while the codes
    // are unsound.
    if (!pack.codeSound) return;
    // Every skin colour shows item 1's icon, tinted.
    if (pack.tableSound[DM::Body] && !pack.catalogue.equipTable[DM::Body].dataArray.empty())
        RequireIcon(pack, report, pack.code(DM::Body) + 1, "the grid icon of every Body item");
    // Starts at Brow because the Body rows share the one icon checked above. A table that is not
    // sound is skipped alone, and the other categories are still checked.
    for (int c = DM::Brow; c < data::kCategoryCount; ++c) {
        if (!pack.tableSound[size_t(c)]) continue;
        for (const data::ItemRow& row : pack.catalogue.equipTable[size_t(c)].dataArray)
            RequireIcon(pack, report, row.Id(),
                        "the grid icon of " + CategoryName(c) + " item " + std::to_string(row.Id()));
    }
}

// Menu pictures are numbered by category code / 1000.
void CheckMenu(Pack& pack, Report& report) {
    if (!pack.codeSound) return;
    for (int c = DM::Body; c < data::kCategoryCount; ++c) {
        // Whole-number division: a code of 3000 gives "3", so the entry needs menu_off_3 and
        // menu_on_3.
        const std::string n = std::to_string(pack.code(c) / 1000),
                          role = "the menu entry of " + CategoryName(c);
        RequirePicture(pack, report, "Sprites/UI/menu_off_" + n, role);
        RequirePicture(pack, report, "Sprites/UI/menu_on_" + n, role + ", selected");
    }
}

void CheckSlots(Pack& pack, Report& report) {
    // Slots count from 1 up to and including kCharacterSlotCount, unlike the splash frames, which
    // count from 0. No table or category code is involved, so this runs even when the catalogue is
    // unsound.
    for (int n = 1; n <= kCharacterSlotCount; ++n) {
        const std::string role = "character slot " + std::to_string(n);
        RequirePicture(pack, report, "Sprites/UI/slot_off_" + std::to_string(n), role);
        RequirePicture(pack, report, "Sprites/UI/slot_on_" + std::to_string(n), role + ", selected");
    }
}

// The UI pictures the dress-up screen's stylist tools are built from (src/dressup/stylist_layout.cpp).
constexpr const char* kStylistSprites[] = {
    "btn_undo",  "btn_redo", "btn_shuffle", "btn_shuffle_options", "btn_lock", "btn_unlock",
    "menu_lock", "bin",      "bin_open",    "shuffle_panel",
};

void CheckStylistTools(Pack& pack, Report& report) {
    for (const char* name : kStylistSprites)
        RequirePicture(pack, report, std::string("Sprites/UI/") + name,
                       "a control of the dress-up screen's stylist tools");
}

void CheckSplash(Pack& pack, Report& report) {
    for (int frame = 0; frame < kSplashFrameCount; ++frame) {
        char path[32];
        // Frame numbers are padded to two digits: frame 7 is "Sprites/Splash/07". That path takes
        // 18 bytes with its terminator, and even the longest int fits in the 32.
        std::snprintf(path, sizeof path, "Sprites/Splash/%02d", frame);
        RequirePicture(pack, report, path,
                       "splash logo frame " + std::to_string(frame) + " of 0 to " +
                           std::to_string(kSplashFrameCount - 1));
    }
}

void RequireAnimated(Pack& pack, Report& report, const std::string& relPath, const std::string& animation,
                     const std::string& role) {
    // A skeleton that gives no data ends the check here, so it is not also reported for lacking an
    // animation.
    const auto data = LoadSkeleton(pack, report, relPath, role);
    if (data && !data->FindAnimation(animation))
        report.Error(relPath, "no animation " + Quoted(animation) + " (" + role + " plays it)");
}

}  // namespace

// Each stage tests for itself whether the tables or codes it needs are sound, so a bad catalogue
// still leaves the slots, splash and stylist tools checked. The order of the calls only sets the
// order of the findings.
void CheckScreenPictures(Pack& pack, Report& report) {
    CheckIcons(pack, report);
    CheckMenu(pack, report);
    CheckSlots(pack, report);
    CheckSplash(pack, report);
    CheckStylistTools(pack, report);
}

// These paths carry their .json extension, unlike picture resources, which are named without one.
void CheckEffectSkeletons(Pack& pack, Report& report) {
    RequireAnimated(pack, report, "Skeletons/title.json", "idle_02", "the title character");
    RequireAnimated(pack, report, "Skeletons/itemget.json", "effect", "the item-get effect");
    RequireAnimated(pack, report, "Skeletons/touch.json", "effect", "the touch effect");
}

}  // namespace check
