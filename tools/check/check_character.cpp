// The dress-up character: the names the catalogue and the skeleton must share, its animations, and
// every sprite the outfit composer loads for it.
#include <algorithm>
#include <charconv>
#include <map>

#include "check_pack.h"
#include "data/data_enums.h"
#include "rules_common.h"

namespace check {
namespace {

using DM = data::DataEnums;

const std::string kCodeFile = "Catalogue/Code.csv";
const std::string kPoseFile = "Catalogue/Pose.csv";
// Used for the skin lookup alone: the messages below spell the name out, so a change here must be
// made there too.
constexpr const char* kTemplateSkin = "template";

// Categories whose items are one picture each rather than parts on the skeleton.
bool IsPicture(int c) { return c == DM::Pet || c == DM::Background; }

// A name the composer stores an attachment under, and who uses it.
struct NameUse {
    std::string name;
    std::string role;  // "Shirt part 2", "layer slot of Shirt part 1"
};

// Categories come in ascending order, and within one the parts come before their layer slots.
// Names are not made unique, so one shared by two categories appears twice with different roles. A
// shirt with parts "a" and "b" yields "a", "b" and, if its category has a layer switch, "a_Slot".
std::vector<NameUse> NamesInUse(const Pack& pack) {
    std::vector<NameUse> uses;
    for (int c = DM::Brow; c < data::kCategoryCount; ++c) {
        const std::vector<std::string> parts = pack.parts(c);
        for (size_t i = 0; i < parts.size(); ++i)
            uses.push_back({parts[i], CategoryName(c) + " part " + std::to_string(i + 1)});
        if (!data::Category(c).layerSwitch) continue;
        // The shirt has one layer slot, for its first part; shoes and the second necklace one per part.
        const size_t layers = c == DM::Shirt ? std::min<size_t>(parts.size(), 1) : parts.size();
        for (size_t i = 0; i < layers; ++i)
            uses.push_back(
                {parts[i] + "_Slot", "layer slot of " + CategoryName(c) + " part " + std::to_string(i + 1)});
    }
    return uses;
}

// The index is not range-checked, so it must come from the same skeleton data.
std::string SlotRef(const skeleton::SkeletonData& data, int slot) {
    return "slots[" + std::to_string(slot) + "] " + Quoted(data.slots[size_t(slot)].name);
}

// "slots[3] "a", slots[5] "b" and slots[7] "c"".
std::string SlotList(const skeleton::SkeletonData& data, const std::vector<int>& slots) {
    std::string text;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The separator goes before a name, so the last one is recognised by i + 1 == size. With
        // three slots i = 1 gives ", " and i = 2 gives " and "; with two, i = 1 gives " and " at
        // once.
        if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
        text += SlotRef(data, slots[i]);
    }
    return text;
}

// Zero parts is an error here as well as two or more. CheckItem relies on the count being one to
// look for colour variants.
void CheckHairParts(const Pack& pack, Report& report) {
    for (int c : data::kHairCategories) {
        const size_t n = pack.parts(c).size();
        if (n != 1)
            report.ErrorAt(kCodeFile, pack.codeLine[size_t(c)],
                           CategoryName(c) + " has " + std::to_string(n) +
                               " parts; a hair category has exactly one, drawn in the chosen hair colour");
    }
}

// Matches the slot's own name, whereas the rest of CheckCharacterNames matches setup attachment
// names. A Body part can therefore pass one test and fail the other.
void CheckBodySlots(const Pack& pack, const skeleton::SkeletonData& data, Report& report) {
    const std::string where = kCodeFile + ":" + std::to_string(pack.codeLine[DM::Body]);
    for (const std::string& name : pack.parts(DM::Body))
        if (data.FindSlot(name) < 0)
            report.Error(kCharacterSkeleton,
                         "no slot named " + Quoted(name) + " (a skin-coloured Body slot, " + where + ")");
}

std::string Shortest(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::to_string(v);
}

// [SECTION] item sprites

// One part of an item as SetEquip loads it. A missing Shirt or Pants part is replaced by the bare
// part of the same number, except where another operation loads the same sprite without that
// stand-in: the shirt's layer slot shows part 1 and its form under an outer shows parts 1 and 6.
void CheckPart(Pack& pack, Report& report, int c, int32_t uid, int p) {
    const std::string path = SpritePath(uid, p),
                      role = CategoryName(c) + " item " + std::to_string(uid) + " part " + std::to_string(p);
    const Picture& picture = pack.files.Find(path);
    // Only a picture that is missing outright, in a category with bare parts, can be excused; any
    // other status or category goes to the ordinary requirement.
    if (picture.status != Picture::Status::Missing || (c != DM::Shirt && c != DM::Pants)) {
        RequirePicture(pack, report, path, role);
        return;
    }
    // The bare part is filed under the category code in place of the item id: with code 10000,
    // part 4 of item 10004 falls back to part 4 of 10000.
    const std::string bare = SpritePath(pack.code(c), p);
    // Tested first, because the messages in the later branches all state that the bare part stands
    // in.
    if (!pack.files.HasPicture(bare)) {
        report.Error(path, "missing (" + role + "; no bare part " + bare + " to stand in either)");
    } else if (c == DM::Shirt && p == 1) {
        report.Error(path, "missing (" + role + "; " + bare +
                               " stands in on the shirt itself, but its layer slot and its form under an "
                               "outer show nothing)");
    } else if (c == DM::Shirt && p == 6) {
        report.Error(path, "missing (" + role + "; " + bare +
                               " stands in on the shirt itself, but its form under an outer shows nothing)");
    } else {
        // A note rather than an error, since the character still shows something in this place.
        report.Note(path, "missing; " + role + " shows the bare part " + bare + " instead");
    }
}

// Outside the picture categories, zero parts reaches the last branch and its loop checks nothing.
// The number given to SpritePath is a hair colour for one-part hair but a part number in
// CheckPart; one-part items of other categories use the path without a number.
void CheckItem(Pack& pack, Report& report, int c, int32_t uid, size_t parts) {
    const std::string item = CategoryName(c) + " item " + std::to_string(uid);
    // A picture category and a one-part item each need the one picture, for different reasons.
    if (IsPicture(c)) {  // NOLINT(bugprone-branch-clone)
        RequirePicture(pack, report, SpritePath(uid), item);
    } else if (parts == 1 && data::Category(c).hair) {
        for (int colour = 1; colour <= kHairColorCount; ++colour)
            RequirePicture(pack, report, SpritePath(uid, colour),
                           item + " in hair colour " + std::to_string(colour));
    } else if (parts == 1) {
        RequirePicture(pack, report, SpritePath(uid), item);
    } else {
        for (int p = 1; p <= int(parts); ++p) CheckPart(pack, report, c, uid, p);
    }
}

// What SetEquip shows when given the category code itself, and the shirt's layer-off sprite.
void CheckBareLooks(Pack& pack, Report& report, int c, size_t parts) {
    const int32_t code = pack.code(c);
    const std::string bare = "bare look of " + CategoryName(c);
    if (c == DM::Sidehair && parts == 1) RequirePicture(pack, report, SpritePath(code), bare);
    if (c == DM::Sidehair && parts > 1)
        for (int p = 1; p <= int(parts); ++p)
            RequirePicture(pack, report, SpritePath(code, p), bare + ", part " + std::to_string(p));
    // Bare parts are demanded up to number 3 only. A higher one is reported by CheckPart, and only
    // when an item lacks that part too.
    if (c == DM::Shirt || c == DM::Pants)
        for (int p = 1; p <= std::min(int(parts), 3); ++p)
            RequirePicture(pack, report, SpritePath(code, p), bare + ", part " + std::to_string(p));
    if (c == DM::Shirt && parts > 0)
        RequirePicture(pack, report, SpritePath(code),
                       "the shirt's layer slot while its layer switch is off");
}

}  // namespace

void CheckCharacterNames(Pack& pack, Report& report) {
    if (!pack.codeSound) return;
    // Needs the code table alone, so it runs before the skeleton guard and still reports when no
    // skeleton was loaded.
    CheckHairParts(pack, report);
    if (!pack.character) return;
    const skeleton::SkeletonData& data = *pack.character;

    // The composer maps setup attachment names to slots, so each must be there and be one slot's.
    std::map<std::string, std::vector<int>> slotsByName;
    for (const skeleton::SlotData& slot : data.slots) {
        // Nameless slots stay out of the map, or several of them would also be reported as sharing
        // an empty name.
        if (slot.attachmentName.empty())
            report.Error(kCharacterSkeleton,
                         SlotRef(data, slot.index) +
                             " has no setup attachment (the outfit composer finds slots by that name)");
        else
            slotsByName[slot.attachmentName].push_back(slot.index);
    }
    const std::vector<NameUse> uses = NamesInUse(pack);
    for (const auto& [name, slots] : slotsByName) {
        if (slots.size() < 2) continue;
        std::string role;
        // The first use in list order supplies the role; a shared name that no category uses is
        // still an error, with no role added.
        for (const NameUse& use : uses)
            if (use.name == name) {
                role = " (" + use.role + ")";
                break;
            }
        report.Error(kCharacterSkeleton,
                     SlotList(data, slots) + " share the setup attachment " + Quoted(name) + role);
    }

    const auto templ = data.FindSkin(kTemplateSkin);
    if (!templ)
        report.Error(kCharacterSkeleton,
                     "no skin \"template\" (the outfit composer clones its attachments with item sprites)");
    for (const NameUse& use : uses) {
        const auto found = slotsByName.find(use.name);
        if (found == slotsByName.end()) {
            // Reported even without a template skin, which has had its own single error above.
            report.Error(kCharacterSkeleton,
                         "no slot has the setup attachment " + Quoted(use.name) + " (" + use.role + ")");
        } else if (templ && found->second.size() == 1 &&
                   !templ->GetAttachment(found->second.front(), use.name)) {
            report.Error(kCharacterSkeleton, "skin \"template\" has no attachment " + Quoted(use.name) +
                                                 " in slot " +
                                                 Quoted(data.slots[size_t(found->second.front())].name) +
                                                 " (the template of " + use.role + ")");
        }
    }
    CheckBodySlots(pack, data, report);
}

void CheckCharacterAnimations(Pack& pack, Report& report) {
    if (!pack.character) return;
    const skeleton::SkeletonData& data = *pack.character;
    if (!data.FindAnimation("idle"))
        report.Error(kCharacterSkeleton, "no animation \"idle\" (the character's rest loop)");
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "pose" + std::to_string(i);
        if (!data.FindAnimation(name))
            report.Error(kCharacterSkeleton, "no animation " + Quoted(name) +
                                                 " (taps on the character play \"pose1\" to \"pose5\")");
    }
    // The fixed animation names above need just the skeleton; from here on the pose table must be
    // sound too.
    if (!pack.codeSound || !pack.tableSound[DM::Pose]) return;
    const auto& rows = pack.catalogue.equipTable[DM::Pose].dataArray;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int line = r < pack.poseLine.size() ? pack.poseLine[r] : 0;
        const skeleton::Animation* anim = data.FindAnimation(rows[r].Aniname());
        if (!anim) {
            report.ErrorAt(
                kPoseFile, line,
                "aniname " + Quoted(rows[r].Aniname()) + " is not an animation of " + kCharacterSkeleton);
            continue;
        }
        const std::string& text = rows[r].Aniframe();
        double frame = 0;
        auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), frame, std::chars_format::fixed);
        // The whole cell must be consumed: "12.5" passes, while "12f" and "1e3" stop early and an
        // empty cell sets ec.
        if (ec != std::errc{} || end != text.data() + text.size()) {
            // At 30 frames a second, frame 45 of a 1.5 s animation falls exactly on its end and
            // passes, while frame 46 gives about 1.533 s and fails. The small margin absorbs
            // rounding in the float duration.
            report.ErrorAt(kPoseFile, line, "aniframe " + Quoted(text) + " is not a decimal number");
        } else if (frame / kPoseFramesPerSecond > double(anim->duration) + 1e-4) {
            report.ErrorAt(kPoseFile, line,
                           "aniframe " + text + " is past the end of " + Quoted(anim->name) + " (it lasts " +
                               Shortest(anim->duration) + " s: frames 0 to " +
                               Shortest(float(anim->duration * kPoseFramesPerSecond)) + " at 30 per second)");
        }
    }
}

void CheckItemSprites(Pack& pack, Report& report) {
    if (!pack.codeSound) return;
    for (int c = DM::Brow; c < data::kCategoryCount; ++c) {
        if (c == DM::Pose) continue;
        const size_t parts = pack.parts(c).size();
        if (pack.tableSound[size_t(c)])
            for (const data::ItemRow& row : pack.catalogue.equipTable[size_t(c)].dataArray)
                CheckItem(pack, report, c, row.Id(), parts);
        // Outside the table guard on purpose: bare looks depend on the category code, not on item
        // rows, so they are checked even when the item table is unsound.
        CheckBareLooks(pack, report, c, parts);
    }
}

}  // namespace check
