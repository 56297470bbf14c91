/*
 * Works out which sprite each attachment shows for an outfit and paints the posed skeleton with
 * them. Compose starts from the template skin and lets Dresser overwrite or erase entries, one
 * worn category after another. DrawSkeleton then looks up the pose's attachments in that map,
 * falls back to the default skin, and tints the skin slots with a colour that SkinColour reads
 * from the Body table. A composed entry holds only a sprite path, so positions still come from the
 * template or default skin.
 */
#include "character_outfit.h"

#include <cstdint>
#include <stdexcept>

#include "data/category_facts.h"

namespace contentgen::character {

namespace {

// Mirrors the composer's rules: which sprite each part of a category shows for a UID.
class Dresser {
  public:
    Dresser(const Outfit& o, const SpriteBook& b, ComposedSkin& s)
        : outfit_(o), book_(b), cat_(b.catalogue()), skin_(s) {}

    void SetEquip(int uid) {
        const int c = cat_.CategoryOf(uid), code = cat_.code[size_t(c)].id;
        // A UID equal to the category code stands for the bare look, so only a larger one is a
        // real item.
        const bool real = uid - code > 0;
        const auto& slots = cat_.code[size_t(c)].slots;
        const int n = int(slots.size());
        for (int p = 1; p <= n; ++p) {
            // Bare looks load sprites only for side hair and for parts 1 to 3 of shirt and pants.
            // In other cases the path stays empty and Put clears the slot, which removes what the
            // template had there.
            const bool load = real || c == kSidehair || ((c == kShirt || c == kPants) && p <= 3);
            std::string path;
            if (load) {
                if (n == 1) {
                    const bool hair = real && data::Category(c).hair;
                    path = ItemSpritePath(uid, 1, 1, hair, HairColour(c));
                } else {
                    path = ItemSpritePath(uid, p, n, false, 0);
                    // A shirt or pants item that lacks a part shows the category's bare sprite for
                    // it, so the body part is not left empty.
                    if (!book_.Has(path) && (c == kShirt || c == kPants))
                        path = ItemSpritePath(code, p, n, false, 0);
                }
            }
            Put(slots[size_t(p) - 1], path);
        }
        if (data::Category(c).layerSwitch) SetEquipLayer(uid);
    }

    // Used under a sleeved outer: parts 1 and 6 come from the shirt, 2 and 3 from the bare look,
    // and the rest are cleared. Unlike SetEquip, a missing part 1 has no bare fallback.
    void SetEquipShirt(int uid) {
        const int code = cat_.code[kShirt].id;
        const auto& slots = cat_.code[kShirt].slots;
        const int n = int(slots.size());
        for (int p = 1; p <= n; ++p) {
            std::string path;
            if (p == 1 || p == 6)
                path = ItemSpritePath(uid, p, n, false, 0);
            else if (p == 2 || p == 3)
                path = ItemSpritePath(code, p, n, false, 0);
            Put(slots[size_t(p) - 1], path);
        }
        SetEquipLayer(uid);
    }

  private:
    void SetEquipLayer(int uid) {
        const int c = cat_.CategoryOf(uid), code = cat_.code[size_t(c)].id;
        const bool real = uid - code > 0;
        // Any category other than shirt and shoes reads the neckacc2 switch, so a further category
        // with a layer switch needs its own case here.
        const bool on = c == kShirt   ? outfit_.shirtLayer
                        : c == kShoes ? outfit_.shoesLayer
                                      : outfit_.neckacc2Layer;
        const auto& slots = cat_.code[size_t(c)].slots;
        const int n = int(slots.size());
        for (int p = 1; p <= n; ++p) {
            const std::string slot = slots[size_t(p) - 1] + "_Slot";
            if (c == kShirt) {
                // The shirt has a single layer slot, named after its first part, so the loop ends
                // here. Switched off, it shows the sprite named by the category code instead of
                // being cleared.
                Put(slot, on ? ItemSpritePath(uid, p, n, false, 0) : "Sprites/" + std::to_string(code));
                return;
            }
            Put(slot, real && on ? ItemSpritePath(uid, p, n, false, 0) : std::string());
        }
    }

    int HairColour(int c) const {
        const auto it = outfit_.hairColour.find(c);
        return it == outfit_.hairColour.end() ? kDefaultHairColour : it->second;
    }

    // A missing sprite empties the part, as a failed load does in the game.
    void Put(const std::string& slot, const std::string& path) {
        // The slot name doubles as the attachment name in the key. After an erase, DrawSkeleton
        // can still find an attachment of that name in the default skin.
        if (!path.empty() && book_.Has(path))
            skin_[{slot, slot}] = path;
        else
            skin_.erase({slot, slot});
    }

    // These are references, so the outfit, book and skin must outlive the Dresser; its calls write
    // straight into the caller's skin.
    const Outfit& outfit_;
    const SpriteBook& book_;
    const Catalogue& cat_;
    ComposedSkin& skin_;
};

}  // namespace

// Returns a new surface that the caller destroys, leaving the source pixels as they were.
cairo_surface_t* TintedCopy(cairo_surface_t* src, Rgb tint) {
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(src);
    const int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(out);
    const unsigned char* sd = cairo_image_surface_get_data(src);
    unsigned char* dd = cairo_image_surface_get_data(out);
    // Tint channels must lie within 0 to 1, because a larger product would spill into the
    // neighbouring byte. A tint of 0.5 becomes 128, and a channel of 200 becomes 200 * 128 / 255 =
    // 100.
    const uint32_t tr = uint32_t(tint.r * 255 + 0.5), tg = uint32_t(tint.g * 255 + 0.5),
                   tb = uint32_t(tint.b * 255 + 0.5);
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(sd + size_t(y) * size_t(ss));
        auto* d = reinterpret_cast<uint32_t*>(dd + size_t(y) * size_t(ds));
        for (int x = 0; x < w; ++x) {
            const uint32_t p = s[x];
            const uint32_t r = ((p >> 16) & 0xff) * tr / 255, g = ((p >> 8) & 0xff) * tg / 255,
                           b = (p & 0xff) * tb / 255;
            d[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using stale
    // contents.
    cairo_surface_mark_dirty(out);
    return out;
}

ComposedSkin Compose(const Outfit& outfit, const SpriteBook& book, const SkeletonData& data) {
    ComposedSkin skin;
    // Template entries go in first so that the dresser can replace them; those for slots it never
    // touches remain.
    if (const Skin* tpl = data.FindSkin("template"))
        for (const SkinEntry& e : tpl->entries) skin[{e.slot, e.name}] = e.region.path;
    const Catalogue& cat = book.catalogue();
    Dresser d(outfit, book, skin);
    auto chosen = [&](int c) { return outfit.items.count(c) > 0; };
    // As the game does: a sleeved outer takes the shirt's sleeves, a vest (marked sleeveless) does not.
    auto sleevedOuter = [&] {
        const ItemRow* outer = chosen(kOuter) ? cat.FindItem(outfit.items.at(kOuter)) : nullptr;
        if (!outer) return false;
        const auto f = outer->fields.find("sleeveless");
        // A missing column counts as sleeved; only the exact value "1" marks a vest.
        return f == outer->fields.end() || f->second != "1";
    };
    for (int c : data::kWornCategories) {
        const int uid = chosen(c) ? outfit.items.at(c) : cat.code[size_t(c)].id;
        // A bare shirt goes through SetEquip even under a sleeved outer.
        if (c == kShirt && chosen(kShirt) && sleevedOuter())
            d.SetEquipShirt(uid);
        else
            d.SetEquip(uid);
    }
    return skin;
}

Rgb ParseHtmlColour(const std::string& text) {
    // Text without a leading # becomes empty and fails the length check below. Short forms are
    // doubled digit by digit and opaque alpha is added: #abc becomes aabbcc, then aabbccff.
    std::string h = text.size() > 1 && text[0] == '#' ? text.substr(1) : std::string();
    if (h.size() == 3 || h.size() == 4) {
        std::string wide;
        for (char ch : h) wide += std::string(2, ch);
        h = wide;
    }
    if (h.size() == 6) h += "ff";
    // The digits are checked before std::stoul, which would accept a sign or a 0x prefix and stop
    // quietly at the first bad character.
    if (h.size() != 8 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::runtime_error("\"" + text + "\" is not an HTML colour (#RRGGBB)");
    const unsigned long v = std::stoul(h, nullptr, 16);
    return {((v >> 24) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0,
            (v & 0xff) / 255.0};
}

Rgb SkinColour(const Catalogue& cat, int bodyUid) {
    const ItemRow* row = cat.FindItem(bodyUid);
    if (!row) throw std::runtime_error("no Body item " + std::to_string(bodyUid));
    const auto it = row->fields.find("color");
    if (it == row->fields.end())
        throw std::runtime_error(cat.TableFile(kBody) + ": expected a column named \"color\"");
    // The parser knows only the text, so its error is thrown again with the table file and line to
    // lead to the faulty row.
    try {
        return ParseHtmlColour(it->second);
    } catch (const std::exception& e) {
        throw std::runtime_error(cat.TableFile(kBody) + ": line " + std::to_string(row->line) +
                                 ": color: " + e.what());
    }
}

void DrawSkeleton(cairo_t* cr, const SkeletonData& data, const ComposedSkin& skin, const PoseState& pose,
                  SpriteCache& sprites, Rgb tint) {
    const Rig& rig = *data.rig;
    const Skin* tpl = data.FindSkin("template");
    const Skin* def = data.FindSkin("default");
    // Slot order is paint order, with later slots on top, and pose.attachment is indexed in step
    // with rig.slots.
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        const Slot& slot = rig.slots[i];
        if (!pose.attachment[i]) continue;
        const std::string& name = *pose.attachment[i];
        std::string path;
        const SkinEntry* placed = nullptr;
        // The sprite comes from the composed skin but its position from a skin entry: the
        // template's for this attachment, then the template's for the slot's own name, then the
        // default skin's.
        if (const auto it = skin.find({slot.name, name}); it != skin.end()) {
            path = it->second;
            if (tpl) placed = tpl->Find(slot.name, name);
            if (!placed && tpl) placed = tpl->Find(slot.name, slot.name);
            if (!placed && def) placed = def->Find(slot.name, name);
        } else if (def) {
            placed = def->Find(slot.name, name);
            if (placed) path = placed->region.path;
        }
        if (!placed || path.empty()) continue;
        cairo_surface_t* s = sprites.Get(path);
        if (!s) continue;
        const bool tinted = slot.kind == SlotKind::Skin;
        // Only a tinted copy belongs to this function and is destroyed below; the untinted surface
        // stays with the cache.
        cairo_surface_t* src = tinted ? TintedCopy(s, tint) : s;
        // The attachment's own offset and rotation apply first, then the bone's world transform.
        const Xf m =
            pose.world[size_t(rig.BoneIndex(slot.bone))] *
            Xf::Make({placed->region.place.x, placed->region.place.y}, placed->region.place.rotation);
        cairo_save(cr);
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_transform(cr, &cm);
        cairo_scale(cr, 1, -1);
        const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
        // The placement point is the sprite's centre, so a 40 by 20 picture starts at -20, -10.
        cairo_set_source_surface(cr, src, -w / 2.0, -h / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        if (tinted) cairo_surface_destroy(src);
    }
}

}  // namespace contentgen::character
