/*
 * Fills two SkeletonData values from a SpriteBook: slot colours, skins whose entries tie a slot
 * and attachment to a texture region, and animations. The character gets two skins, one of base
 * art and one of templates, and its pose table is checked against its finished animations, so a
 * bad pose row stops the build with an exception. The title character comes second, because
 * Compose needs the finished character skeleton to choose a texture for each slot; the result is
 * folded into a single skin. Both results point at the book's rig instead of copying it, so that
 * rig has to outlive them.
 */
#include "character_build.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "character_animations.h"
#include "data/category_facts.h"

namespace contentgen::character {

namespace {

// Adding 0.5 before the cast rounds to the nearest byte: a channel of 0.5 gives 128 and prints as
// 80. Channels are expected in 0 to 1, as a larger value would print more than two digits.
std::string ColourText(Rgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", int(c.r * 255 + 0.5), int(c.g * 255 + 0.5),
                  int(c.b * 255 + 0.5), int(c.a * 255 + 0.5));
    return buf;
}

// The size comes from the slot's frame and not from the image at the path, so sprites that share a
// slot also share their placement.
Region FrameRegion(const Rig& rig, const Slot& slot, const std::string& path) {
    return {path, PlaceFrame(rig, slot), slot.frame.width(), slot.frame.height()};
}

Skin DefaultSkin(const SpriteBook& book) {
    const Rig& rig = book.rig();
    const Catalogue& cat = book.catalogue();
    Skin skin{"default", {}};
    for (const BaseArt& b : book.base()) {
        const Slot& slot = rig.SlotNamed(b.slot);
        skin.entries.push_back({b.slot, b.attachment, FrameRegion(rig, slot, BaseTexturePath(b.attachment))});
    }
    // A neutral face to fall back on: the first brow, eyes and mouth.
    for (int c : {kBrow, kEye, kMouth}) {
        // The first item of a category has the category's code plus one as its id. A category
        // without slots makes at(0) throw.
        const std::string& part = cat.code[size_t(c)].slots.at(0);
        const std::string path = ItemSpritePath(cat.code[size_t(c)].id + 1, 1, 1, false, 0);
        // A face sprite missing from the book leaves its slot without an entry here, where
        // TemplateSkin would put the empty texture.
        if (book.Has(path)) skin.entries.push_back({part, part, FrameRegion(rig, rig.SlotNamed(part), path)});
    }
    return skin;
}

// Each template shows what a fresh character wears there (or nothing), so the skeleton looks
// dressed even before the composer has run.
Skin TemplateSkin(const SpriteBook& book) {
    const Rig& rig = book.rig();
    const Catalogue& cat = book.catalogue();
    Skin skin{"template", {}};
    for (int c : data::kWornCategories) {
        const auto& slots = cat.code[size_t(c)].slots;
        const int n = int(slots.size());
        const int item = cat.code[size_t(c)].id + 1;
        const bool hair = data::Category(c).hair;
        for (int p = 1; p <= n; ++p) {
            // Starts from the empty texture, so each worn slot gets an entry even when no sprite
            // is found for it.
            std::string path = kEmptyTexture;
            if (data::Category(c).defaultItem) {
                const std::string own = ItemSpritePath(item, p, n, hair, kDefaultHairColour);
                // The fallback sprite uses the category's bare code as its item id, one below the
                // first real item. Only shirts and pants may use it, and only when the first
                // item's own sprite is absent.
                const std::string bare = ItemSpritePath(cat.code[size_t(c)].id, p, n, false, 0);
                if (book.Has(own))
                    path = own;
                else if ((c == kShirt || c == kPants) && book.Has(bare))
                    path = bare;
            }
            // Sprite parts are counted from 1 but the slot list from 0, hence the step back by
            // one.
            const Slot& slot = rig.SlotNamed(slots[size_t(p) - 1]);
            skin.entries.push_back({slot.name, slot.name, FrameRegion(rig, slot, path)});
        }
    }
    for (int c : data::kLayerSwitchCategories) {
        const auto& slots = cat.code[size_t(c)].slots;
        const int n = int(slots.size());
        for (int p = 1; p <= n; ++p) {
            const Slot& slot = rig.SlotNamed(slots[size_t(p) - 1] + "_Slot");
            // Only the shirt's layer switch starts on: its layer slot shows the default shirt.
            std::string path = kEmptyTexture;
            const std::string shirt = ItemSpritePath(cat.code[kShirt].id + 1, 1, n, false, 0);
            if (c == kShirt && book.Has(shirt)) path = shirt;
            skin.entries.push_back({slot.name, slot.name, FrameRegion(rig, slot, path)});
            // The shirt adds an entry for its first layer slot alone; the other categories in this
            // loop add one for each of their slots.
            if (c == kShirt) break;
        }
    }
    return skin;
}

}  // namespace

// Converts frames at 30 a second, so an aniframe of 45 becomes 1.5. A missing column and an empty
// cell are treated alike: both throw, with the row's line in the message.
double PoseFrameSeconds(const ItemRow& row, const Catalogue& cat) {
    const auto it = row.fields.find("aniframe");
    const std::string text = it == row.fields.end() ? std::string() : it->second;
    double frame = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), frame);
    // The end pointer has to reach the end of the text, or a cell such as "12x" would pass as 12.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || frame < 0)
        throw std::runtime_error(cat.TableFile(kPose) + ": line " + std::to_string(row.line) +
                                 ": aniframe: expected a frame number (30 a second), found \"" + text + "\"");
    return frame / 30.0;
}

void CheckPoseTable(const Catalogue& cat, const SkeletonData& data) {
    const auto& rows = cat.items[kPose];
    for (size_t r = 0; r < rows.size(); ++r) {
        const ItemRow& row = rows[r];
        const std::string where = cat.TableFile(kPose) + ": line " + std::to_string(row.line);
        // The id follows from the row's position: the third row must hold the pose code plus 3. A
        // gap, a repeat or a swapped pair of rows therefore throws at the first row out of step.
        if (row.id != cat.code[kPose].id + int(r) + 1)
            throw std::runtime_error(where + ": expected id " +
                                     std::to_string(cat.code[kPose].id + int(r) + 1) +
                                     " (pose rows are numbered without gaps)");
        const auto name = row.fields.find("aniname");
        if (name == row.fields.end()) throw std::runtime_error(where + ": expected an aniname column");
        const auto anim = data.animations.find(name->second);
        if (anim == data.animations.end())
            throw std::runtime_error(where + ": aniname: the character has no animation \"" + name->second +
                                     "\"");
        // The small allowance keeps a pose on the animation's very last frame from failing through
        // floating-point rounding.
        if (PoseFrameSeconds(row, cat) > anim->second.Duration() + 1e-9)
            throw std::runtime_error(where + ": aniframe: beyond the end of \"" + name->second + "\"");
    }
}

// The brows lie over the bangs a little see-through, so the fringe reads under them.
constexpr const char* kBrowOverBangs = "#FFFFFFD0";

SkeletonData BuildCharacterSkeleton(const SpriteBook& book) {
    const Catalogue& cat = book.catalogue();
    SkeletonData data;
    data.name = "character";
    data.rig = &book.rig();
    const std::string tone = ColourText(SkinColour(cat, cat.code[kBody].id + 1));
    for (const std::string& s : cat.code[kBody].slots) data.slotColour[s] = tone;
    // D0 is 208 of 255, about 82 percent opaque, in the same red, green, blue, alpha order that
    // ColourText writes.
    data.slotColour["brow"] = kBrowOverBangs;
    data.skins = {DefaultSkin(book), TemplateSkin(book)};
    data.animations = CharacterAnimations(book.rig());
    // Has to follow the assignment of the animations, since the check looks each pose's name up in
    // them and throws when it is absent.
    CheckPoseTable(cat, data);
    return data;
}

Outfit TitleOutfit() {
    Outfit o;
    o.label = "title";
    o.skin = 1001;
    o.items = {{kBrow, 2001},     {kEye, 3002},      {kMouth, 4002},    {kBanghair, 7002},
               {kBackhair, 8002}, {kSidehair, 9001}, {kShirt, 10003},   {kSkirt, 12001},
               {kSocks, 14001},   {kShoes, 15001},   {kHairacc, 20001}, {kNeckacc1, 16001}};
    o.hairColour = {{kBanghair, 5}, {kBackhair, 5}, {kSidehair, 5}};
    return o;
}

// Takes the already built character skeleton because Compose reads it; the title's own data starts
// empty and shares only the rig.
SkeletonData BuildTitleSkeleton(const SpriteBook& book, const SkeletonData& character) {
    const Rig& rig = book.rig();
    const Outfit outfit = TitleOutfit();
    SkeletonData data;
    data.name = "title";
    data.rig = &rig;
    const std::string tone = ColourText(SkinColour(book.catalogue(), outfit.skin));
    for (const std::string& s : book.catalogue().code[kBody].slots) data.slotColour[s] = tone;
    data.slotColour["brow"] = kBrowOverBangs;
    // One skin holds everything: the body's base art and the outfit's sprites in their templates' places.
    Skin skin = DefaultSkin(book);
    // Holds the slot and attachment pairs of the base art, so the loop below can tell a sprite
    // that replaces an entry from one that needs a new entry.
    std::set<std::pair<std::string, std::string>> taken;
    for (const SkinEntry& e : skin.entries) taken.insert({e.slot, e.name});
    for (const auto& [key, path] : Compose(outfit, book, character)) {
        // Skipping an empty result leaves the base art of that slot in place, where writing it
        // would blank the slot.
        if (path == kEmptyTexture) continue;
        const Slot& slot = rig.SlotNamed(key.first);
        const Region r = FrameRegion(rig, slot, path);
        if (taken.count(key)) {
            // Replacing the region inside the existing entry avoids two entries with the same slot
            // and name in one skin.
            for (SkinEntry& e : skin.entries)
                if (e.slot == key.first && e.name == key.second) e.region = r;
        } else {
            skin.entries.push_back({key.first, key.second, r});
        }
    }
    data.skins = {skin};
    data.animations = TitleAnimations(rig);
    return data;
}

}  // namespace contentgen::character
