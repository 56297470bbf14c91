/*
 * Joins the drawn art to the catalogue and the rig, and turns the result into pictures looked up
 * by resource path. Building a SpriteBook first checks the rig against the catalogue, then expands
 * items, their extras and the body art into one flat list of plans with an index by path; a
 * mismatch throws, so a finished book has passed these checks. After that the book is only read:
 * lookups return pointers into its own lists, and rendering makes a new surface on each call.
 * SpriteCache sits on top and keeps one surface per path, with a mutex guarding its map alone.
 */
#include "character_book.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "data/category_facts.h"

namespace contentgen::character {

namespace {

// Position in rig.slots serves as the sort key for icon parts; an unknown name gives -1 and so
// would sort first.
int SlotOrder(const Rig& rig, const std::string& slot) {
    for (size_t i = 0; i < rig.slots.size(); ++i)
        if (rig.slots[i].name == slot) return int(i);
    return -1;
}

}  // namespace

// Works in both directions: each name from the catalogue must find a slot of the right kind, and
// the last loop then looks for slots nobody named. The set filled by expect links the two halves,
// so that loop has to stay last.
void CheckRigAgainstCode(const Rig& rig, const Catalogue& cat) {
    const std::string file = (cat.dir / "Code.csv").string();
    std::set<std::string> named;
    auto expect = [&](const std::string& name, SlotKind kind, const std::string& what) {
        const Slot* s = rig.FindSlot(name);
        if (!s || s->kind != kind)
            throw std::runtime_error(file + ": " + what + " names the slot \"" + name +
                                     "\", which the character's skeleton does not have");
        // The set is shared by skin, item and layer names, so a slot can be claimed only once
        // across all three.
        if (!named.insert(name).second)
            throw std::runtime_error(file + ": the slot \"" + name + "\" is named by two categories");
    };
    for (const std::string& s : cat.code[kBody].slots) expect(s, SlotKind::Skin, "Body");
    for (int c = kBrow; c < int(cat.code.size()); ++c) {
        if (cat.code[size_t(c)].slots.size() > 6)
            throw std::runtime_error(file + ": " + cat.code[size_t(c)].name + " has more than 6 parts");
        for (const std::string& s : cat.code[size_t(c)].slots)
            expect(s, SlotKind::Item, cat.code[size_t(c)].name);
    }
    for (int c : data::kLayerSwitchCategories) {
        for (const std::string& s : cat.code[size_t(c)].slots) {
            expect(s + "_Slot", SlotKind::Layer, cat.code[size_t(c)].name + "'s layer");
            // The shirt has a layer slot for its first part only; the other categories in this
            // list need one for each part.
            if (c == kShirt) break;
        }
    }
    // Base slots are exempt because no category owns them.
    for (const Slot& s : rig.slots)
        if (s.kind != SlotKind::Base && !named.count(s.name))
            throw std::runtime_error("character rig: the slot \"" + s.name + "\" belongs to no category of " +
                                     file);
}

// partCount is the category's number of slots, not the number of parts the item draws: part 1 of
// 10001 is "Sprites/10001" in a one-slot category and "Sprites/10001_1" in a two-slot one. Hair
// puts the colour where the part would go and ignores the part.
std::string ItemSpritePath(int uid, int part, int partCount, bool hair, int hairColour) {
    if (hair) return "Sprites/" + std::to_string(uid) + "_" + std::to_string(hairColour);
    if (partCount == 1) return "Sprites/" + std::to_string(uid);
    return "Sprites/" + std::to_string(uid) + "_" + std::to_string(part);
}

// Keeps references to the rig and the catalogue, so both must outlive the book, while the art
// lists are moved in.
SpriteBook::SpriteBook(const Rig& rig, const Catalogue& cat, std::vector<ItemArt> items,
                       std::vector<BaseArt> base)
    : rig_(rig), cat_(cat), items_(std::move(items)), base_(std::move(base)) {
    CheckRigAgainstCode(rig_, cat_);
    auto add = [&](SpritePlan plan) {
        rig_.SlotNamed(plan.slot);
        // The index stored is the place the plan takes in the push_back below, so the two must
        // stay together. Indices also survive the vector's reallocation as it grows, which
        // pointers would not.
        if (!byPath_.emplace(plan.path, sprites_.size()).second)
            throw std::runtime_error("character art: two drawings for " + plan.path);
        sprites_.push_back(std::move(plan));
    };
    for (const ItemArt& item : items_) {
        const int c = cat.CategoryOf(item.uid);
        const std::string what = "character art for " + std::to_string(item.uid) + " (" + item.name + ")";
        if (!data::Category(c).worn) throw std::runtime_error(what + ": not a wearable category");
        const bool bare = data::ItemNumber(item.uid) == 0;
        if (bare && !data::Category(c).bareLook)
            throw std::runtime_error(what + ": this category has no bare look");
        if (!bare && !cat.FindItem(item.uid))
            throw std::runtime_error(what + ": no row with this id in " + cat.TableFile(c));
        const auto& slots = cat.code[size_t(c)].slots;
        const bool hair = item.hair && !bare;
        for (const auto& [part, art] : item.parts) {
            // Parts count from 1, so part 1 uses slots[0]. Testing for less than 1 first keeps a
            // negative part from turning into a huge size_t.
            if (part < 1 || size_t(part) > slots.size())
                throw std::runtime_error(what + ": draws part " + std::to_string(part) + " but " +
                                         cat.code[size_t(c)].name + " has " + std::to_string(slots.size()) +
                                         " parts");
            const std::string& slot = slots[size_t(part) - 1];
            if (hair) {
                // One hair drawing becomes a plan per colour, differing only in path and palette
                // entry; colour 1 takes kHairPalette[0].
                for (int k = 1; k <= kHairColourCount; ++k)
                    add({ItemSpritePath(item.uid, part, int(slots.size()), true, k), slot, art,
                         DrawCtx{&kHairPalette[size_t(k) - 1]}, item.uid});
            } else {
                add({ItemSpritePath(item.uid, part, int(slots.size()), false, 0), slot, art, {}, item.uid});
            }
        }
        for (const ExtraSprite& e : item.extras) add({"Sprites/" + e.sprite, e.slot, e.draw, {}, item.uid});
    }
    // The reverse of the checks above: those start from the art, this starts from the rows.
    for (int c : data::kWornCategories)
        for (const ItemRow& row : cat.items[size_t(c)])
            if (!FindItem(row.id))
                throw std::runtime_error(cat.TableFile(c) + ": line " + std::to_string(row.line) + ": item " +
                                         std::to_string(row.id) + " has no character art to draw it with");
    for (const BaseArt& b : base_) add({BaseTexturePath(b.attachment), b.slot, b.draw, {}, 0});
}

const SpritePlan* SpriteBook::Find(const std::string& path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &sprites_[it->second];
}

const ItemArt* SpriteBook::FindItem(int uid) const {
    for (const ItemArt& i : items_)
        if (i.uid == uid) return &i;
    return nullptr;
}

// An unknown uid gives an empty list, and a part whose path is not in the book is left out. Extras
// are not considered.
std::vector<const SpritePlan*> SpriteBook::IconParts(int uid, int hairColour) const {
    const ItemArt* item = FindItem(uid);
    std::vector<const SpritePlan*> out;
    if (!item) return out;
    const int c = cat_.CategoryOf(uid);
    const auto& slots = cat_.code[size_t(c)].slots;
    for (const auto& [part, art] : item->parts) {
        // An empty iconParts means that all the item's parts are shown.
        if (!item->iconParts.empty() &&
            std::find(item->iconParts.begin(), item->iconParts.end(), part) == item->iconParts.end())
            continue;
        // Must match the constructor's test for hair, or the path built here would differ from the
        // one registered there.
        const bool hair = item->hair && data::ItemNumber(uid) != 0;
        if (const SpritePlan* s = Find(ItemSpritePath(uid, part, int(slots.size()), hair, hairColour)))
            out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [&](const SpritePlan* a, const SpritePlan* b) {
        return SlotOrder(rig_, a->slot) < SlotOrder(rig_, b->slot);
    });
    return out;
}

// The caller owns the returned surface and has to destroy it, as SpriteCache does.
cairo_surface_t* SpriteBook::Render(const SpritePlan& plan, double scale) const {
    FigureCanvas canvas(rig_.SlotNamed(plan.slot).frame, scale);
    plan.draw(canvas.cr(), plan.ctx);
    return canvas.Take();
}

SpriteCache::~SpriteCache() {
    for (auto& [path, s] : surfaces_) cairo_surface_destroy(s);
}

// The lock is dropped while drawing, so a slow picture does not hold up other threads. Two threads
// may then draw the same path; emplace keeps the first and the second is destroyed, so both
// callers get the same surface. It stays valid until the cache is destroyed, and callers must not
// destroy it.
cairo_surface_t* SpriteCache::Get(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        const auto it = surfaces_.find(path);
        if (it != surfaces_.end()) return it->second;
    }
    const SpritePlan* plan = book_.Find(path);
    if (!plan) return nullptr;
    cairo_surface_t* s = book_.Render(*plan);
    std::lock_guard lock(mutex_);
    const auto [it, fresh] = surfaces_.emplace(path, s);
    if (!fresh) cairo_surface_destroy(s);  // another thread drew it meanwhile
    return it->second;
}

}  // namespace contentgen::character
