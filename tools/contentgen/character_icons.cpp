/*
 * Renders the square icons for items, the body and poses. Items and poses are measured first:
 * their visible pixels become an ink box in figure space, and the view is centred on it and scaled
 * to its longer side. An item is then drawn again from its vector parts at that scale, while a
 * pose is drawn once at full size and the finished picture is shrunk. The body icon skips
 * measuring and uses a fixed box.
 */
#include "character_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "character_build.h"
#include "character_shapes.h"
#include "data/category_facts.h"

namespace contentgen::character {

namespace {

// In a 120-pixel icon this leaves 7 pixels free at each end of the longer side.
constexpr double kIconInk = 106;       // the item's longer side, in icon pixels
constexpr double kMaxIconScale = 2.0;  // small items are enlarged at most this much

// Bounding box of the pixels with some alpha, in the surface's pixel rows (y down).
bool PixelInk(cairo_surface_t* s, int& x0, int& y0, int& x1, int& y1) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    // The box starts inside out, so the first visible pixel sets all four edges and x1 stays -1
    // when there is none.
    x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // Pixels are read as 32-bit values with alpha in the top byte; an alpha of 10 or less
        // counts as empty, so faint edges do not widen the box.
        const auto* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) > 10) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    return x1 >= 0;
}

}  // namespace

Box InkBox(const std::vector<std::pair<cairo_surface_t*, Box>>& pictures) {
    Box ink{0, 0, 0, 0};
    bool any = false;
    for (const auto& [s, frame] : pictures) {
        int x0, y0, x1, y1;
        if (!PixelInk(s, x0, y0, x1, y1)) continue;
        // The + 1 takes in the far edge of the last pixel. With x0 = 0 and y1 = 100, columns 10 to
        // 19 and rows 5 to 14 give x 10 to 20 and y 85 to 95.
        const Box b{frame.x0 + x0, frame.y1 - (y1 + 1), frame.x0 + x1 + 1, frame.y1 - y0};
        // The first box replaces the zero box, which would otherwise stretch the result to the
        // origin.
        if (!any) ink = b;
        ink = {std::min(ink.x0, b.x0), std::min(ink.y0, b.y0), std::max(ink.x1, b.x1),
               std::max(ink.y1, b.y1)};
        any = true;
    }
    return ink;
}

Box IconInk(const ItemArt& item, const Box& ink) {
    const Box& f = item.iconFocus;
    if (f.width() <= 0) return ink;
    const Box cut{std::max(ink.x0, f.x0), std::max(ink.y0, f.y0), std::min(ink.x1, f.x1),
                  std::min(ink.y1, f.y1)};
    // A focus that misses the ink altogether would leave nothing to show, so the whole ink is used
    // instead.
    return cut.width() > 0 && cut.height() > 0 ? cut : ink;
}

cairo_surface_t* RenderItemIcon(const SpriteBook& book, int uid, const Box& ink, int hairColour) {
    const double side = std::max({ink.width(), ink.height(), 1.0});
    // A side of 212 gives scale 0.5 and a view 240 units wide; a side of 40 would give 2.65, is
    // held at 2 and fills only 80 pixels.
    const double scale = std::min(kIconInk / side, kMaxIconScale);
    const double half = kIconSize / scale / 2;
    const P c = ink.centre();
    FigureCanvas canvas({c.x - half, c.y - half, c.x + half, c.y + half}, scale);
    if (book.catalogue().CategoryOf(uid) == kBanghair) {
        // Bangs alone are all a cap of hair; on a forehead the fringe's edge is what tells them apart.
        Shape head = [](cairo_t* k) { shape::Head(k); };
        Piece(canvas.cr(), head, MakeTone(SkinColour(book.catalogue(), book.catalogue().code[kBody].id + 1)));
    }
    for (const SpritePlan* plan : book.IconParts(uid, hairColour)) {
        const Box& f = book.rig().SlotNamed(plan->slot).frame;
        // Clipping to the slot's frame cuts the vector drawing where the sprite would end; the
        // restore lifts the clip before the next part.
        cairo_save(canvas.cr());
        cairo_rectangle(canvas.cr(), f.x0, f.y0, f.width(), f.height());
        cairo_clip(canvas.cr());
        plan->draw(canvas.cr(), plan->ctx);
        cairo_restore(canvas.cr());
    }
    return canvas.Take();
}

cairo_surface_t* RenderItemIcon(const SpriteBook& book, int uid) {
    std::vector<std::pair<cairo_surface_t*, Box>> parts;
    for (const SpritePlan* plan : book.IconParts(uid))
        parts.push_back({book.Render(*plan), book.rig().SlotNamed(plan->slot).frame});
    // The surfaces must live until InkBox has read them, and the UID must be an item the book
    // knows, as the result is dereferenced at once.
    const Box ink = IconInk(*book.FindItem(uid), InkBox(parts));
    for (auto& [s, f] : parts) cairo_surface_destroy(s);
    return RenderItemIcon(book, uid, ink);
}

cairo_surface_t* RenderBodyIcon() {
    const Box box = BodyIconBox();
    FigureCanvas canvas(box, kIconSize / box.width());
    DrawBodyIcon(canvas.cr());
    return canvas.Take();
}

Outfit DefaultOutfit(const Catalogue& cat) {
    Outfit o;
    o.label = "default";
    o.skin = cat.code[kBody].id + 1;
    // Categories without a default item stay out of the map, and Compose gives them their bare
    // look.
    for (int c : data::kWornCategories)
        if (data::Category(c).defaultItem) o.items[c] = cat.code[size_t(c)].id + 1;
    return o;
}

cairo_surface_t* RenderPoseIcon(const SpriteBook& book, const SkeletonData& data, const ItemRow& pose,
                                SpriteCache& sprites) {
    const Catalogue& cat = book.catalogue();
    const Outfit outfit = DefaultOutfit(cat);
    const ComposedSkin skin = Compose(outfit, book, data);
    const PoseState state = PoseAt(data, pose.fields.at("aniname"), PoseFrameSeconds(pose, cat));
    // Draw the figure at full size, find its ink, then shrink it into the icon in its own colours:
    // a flat silhouette hides the arms in front of the body, which is what tells poses apart.
    const Box stage{-260, -40, 260, 720};
    // InkBox counts one pixel as one figure unit, so this canvas has to stay at scale 1; ink
    // outside the stage is not measured.
    FigureCanvas figure(stage);
    DrawSkeleton(figure.cr(), data, skin, state, sprites, SkinColour(cat, outfit.skin));
    cairo_surface_t* full = figure.Take();
    const Box ink = InkBox({{full, stage}});
    // No enlargement limit applies here. A figure 636 units tall gets scale 1/6 and a view 720
    // units wide.
    const double scale = kIconInk / std::max({ink.width(), ink.height(), 1.0});
    const double half = kIconSize / scale / 2;
    const P c = ink.centre();
    const Box iconBox{c.x - half, c.y - half, c.x + half, c.y + half};
    FigureCanvas icon(iconBox, scale);
    cairo_t* cr = icon.cr();
    cairo_save(cr);
    cairo_translate(cr, stage.x0, stage.y1);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(full);
    return icon.Take();
}

}  // namespace contentgen::character
