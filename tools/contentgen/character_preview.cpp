/*
 * Draws contact sheets of the character as PNG files: outfits, poses, animation strips, colours,
 * layer cases, item combinations, icons and enlarged parts. For the figure sheets, small builders
 * turn outfits and catalogue rows into lists of cells; WriteSheet lays the cells out in a grid,
 * and DrawCell composes, poses and draws each one. WriteCharacterPreviews first collects every
 * sheet as a function, then runs each on a thread of its own and reports a failure after all have
 * ended. The sheets share the book, the skeletons, the sample outfits and one sprite cache by
 * reference, so these must outlive the threads. Sample outfits are picked by index, which makes
 * their order part of the contract.
 */
#include "character_preview.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "character_build.h"
#include "character_icons.h"
#include "character_outfit.h"
#include "data/category_facts.h"

namespace contentgen::character {

namespace fs = std::filesystem;

namespace {

// What one cell of a sheet shows.
struct Cell {
    // Cells are filled by position with the first five fields, so their order must not change.
    std::string caption;
    // Not owned; the skeleton must outlive the cell.
    const SkeletonData* data;
    Outfit outfit;
    std::string animation;  // empty: setup pose
    double time = 0;
    // When false the composed skin stays empty, so each attachment comes from the skeleton's
    // default skin, and the tint from the colour of its "head" slot.
    bool composed = true;            // false: draw the data's own skins only (the title character)
    // 400 by 730 units, 30 of them below the ground line.
    Box stage{-200, -30, 200, 700};  // the part of figure space the cell shows
    bool blank = false;              // a gap in the sheet's grid
};

// The rows of category c that are designs of their own (no "design" column, or an empty one).
std::vector<const ItemRow*> Designs(const Catalogue& cat, int c) {
    // The pointers lead into the catalogue, which must outlive the list.
    std::vector<const ItemRow*> out;
    for (const ItemRow& r : cat.items[size_t(c)]) {
        const auto d = r.fields.find("design");
        if (d == r.fields.end() || d->second.empty()) out.push_back(&r);
    }
    return out;
}

// Design `head`'s colourways, its own row first, in table order.
std::vector<const ItemRow*> Colourways(const Catalogue& cat, int c, const ItemRow& head) {
    // `head` should come from Designs(): such a row names no design, so the loop below cannot add
    // it a second time.
    std::vector<const ItemRow*> out{&head};
    for (const ItemRow& r : cat.items[size_t(c)]) {
        const auto d = r.fields.find("design");
        // The column holds the design's id as decimal text, so the id is turned into text for the
        // comparison.
        if (d != r.fields.end() && d->second == std::to_string(head.id)) out.push_back(&r);
    }
    return out;
}

// x and y are the cell's top left corner in sheet pixels; `scale` is pixels per figure unit.
void DrawCell(cairo_t* cr, const Cell& cell, const SpriteBook& book, SpriteCache& sprites, double x, double y,
              double scale) {
    if (cell.blank) return;
    const Box& kStage = cell.stage;
    // A soft card behind each figure, so that light clothes read as they will on a background.
    cairo_save(cr);
    // Leaves a margin of 4 pixels at the sides and top, and reaches below the stage to carry the
    // caption.
    draw::RoundedRect(cr, x + 4, y + 4, kStage.width() * scale - 8, kStage.height() * scale + 28, 14);
    draw::SetColour(cr, draw::Hex(0xF6EEF4));
    cairo_fill(cr);
    // The clip covers only the stage part of the card, so a figure that reaches too low cannot run
    // into the caption.
    cairo_rectangle(cr, x + 4, y + 4, kStage.width() * scale - 8, kStage.height() * scale);
    cairo_clip(cr);
    // Together with the negative y scale this puts the stage's top left corner at (x, y). With the
    // default stage at scale 0.45, the ground point between the feet lands at (x + 90, y + 315).
    cairo_translate(cr, x - kStage.x0 * scale, y + kStage.y1 * scale);
    cairo_scale(cr, scale, -scale);
    const ComposedSkin skin = cell.composed ? Compose(cell.outfit, book, *cell.data) : ComposedSkin{};
    const PoseState pose = PoseAt(*cell.data, cell.animation, cell.time);
    Rgb tint = SkinColour(book.catalogue(), cell.outfit.skin);
    // Replaces the catalogue's skin colour. at() throws if the skeleton has no colour for that
    // slot.
    if (!cell.composed) tint = ParseHtmlColour(cell.data->slotColour.at("head"));
    DrawSkeleton(cr, *cell.data, skin, pose, sprites, tint);
    // Restored before the text, which would otherwise be clipped, scaled and upside down.
    cairo_restore(cr);
    draw::Text(cr, cell.caption, x + kStage.width() * scale / 2, y + kStage.height() * scale + 14,
               {.size = 13, .bold = true, .fill = draw::Hex(kOutline)});
}

// Fills the grid row by row, from left to right. An empty list writes no file.
void WriteSheet(const fs::path& file, const std::vector<Cell>& cells, const SpriteBook& book,
                SpriteCache& sprites, int columns, double scale) {
    if (cells.empty()) return;
    // The first cell's stage sets the size of every grid place, so all cells of one sheet need
    // stages of the same size.
    const Box& kStage = cells.front().stage;
    // The extra 34 pixels hold the caption. The default stage at scale 0.6 gives places of 240 by
    // 472.
    const double cw = kStage.width() * scale, ch = kStage.height() * scale + 34;
    // Rounds up: nine cells in four columns take three rows.
    const int rows = int((cells.size() + size_t(columns) - 1) / size_t(columns));
    draw::Canvas sheet(int(cw * columns), int(ch * rows));
    draw::SetColour(sheet.cr(), {1, 1, 1, 1});
    cairo_paint(sheet.cr());
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t row = i / size_t(columns), column = i % size_t(columns);
        DrawCell(sheet.cr(), cells[i], book, sprites, cw * double(column), ch * double(row), scale);
    }
    cairo_surface_flush(sheet.surface());
    if (cairo_surface_write_to_png(sheet.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

// Returns eight looks. The sheets below pick them by index, so a new one belongs at the end;
// inserting or moving one changes what those sheets show.
std::vector<Outfit> SampleOutfits(const Catalogue& cat) {
    std::vector<Outfit> v;
    v.push_back(DefaultOutfit(cat));
    // One hair colour goes to all three hair parts. The layer switches keep their defaults, and
    // looks that need others set them afterwards.
    auto make = [&](const char* label, int skin, std::map<int, int> items, int hair) {
        Outfit o;
        o.label = label;
        o.skin = skin;
        o.items = std::move(items);
        o.hairColour = {{kBanghair, hair}, {kBackhair, hair}, {kSidehair, hair}};
        return o;
    };
    v.push_back(make("sailor", 1002,
                     {{kBrow, 2001},
                      {kEye, 3002},
                      {kMouth, 4002},
                      {kBanghair, 7002},
                      {kBackhair, 8002},
                      {kSidehair, 9001},
                      {kShirt, 10003},
                      {kSkirt, 12004},
                      {kSocks, 14003},
                      {kShoes, 15001},
                      {kHairacc, 20001}},
                     5));
    v.push_back(make("casual", 1004,
                     {{kBrow, 2002},
                      {kEye, 3003},
                      {kMouth, 4003},
                      {kBanghair, 7003},
                      {kBackhair, 8003},
                      {kSidehair, 9004},
                      {kShirt, 10002},
                      {kOuter, 11001},
                      {kPants, 13006},
                      {kShoes, 15002},
                      {kBag, 19001},
                      {kGlasses, 21001}},
                     2));
    Outfit cozy = make("cozy (layers on)", 1003,
                       {{kBrow, 2003},
                        {kEye, 3005},
                        {kMouth, 4001},
                        {kBanghair, 7004},
                        {kBackhair, 8005},
                        {kSidehair, 9002},
                        {kShirt, 10005},
                        {kOuter, 11002},
                        {kSkirt, 12005},
                        {kSocks, 14002},
                        {kShoes, 15003},
                        {kNeckacc2, 17003},
                        {kHairacc, 20005}},
                       4);
    // Both switches are off by default. The layer sheet starts from this look and turns the
    // scarf's off again for comparison.
    cozy.shoesLayer = cozy.neckacc2Layer = true;
    v.push_back(cozy);
    v.push_back(make("hoodie", 1005,
                     {{kBrow, 2004},
                      {kEye, 3004},
                      {kMouth, 4005},
                      {kBanghair, 7006},
                      {kBackhair, 8006},
                      {kSidehair, 9005},
                      {kShirt, 10006},
                      {kPants, 13005},
                      {kSocks, 14004},
                      {kShoes, 15006},
                      {kHairacc, 20004},
                      {kFaceacc, 5002},
                      {kEarrings, 18002}},
                     6));
    v.push_back(make("frills", 1001,
                     {{kBrow, 2005},
                      {kEye, 3006},
                      {kMouth, 4004},
                      {kBanghair, 7007},
                      {kBackhair, 8004},
                      {kSidehair, 9003},
                      {kShirt, 10001},
                      {kSkirt, 12003},
                      {kSocks, 14005},
                      {kShoes, 15005},
                      {kNeckacc1, 16002},
                      {kEarrings, 18003},
                      {kHairacc, 20003}},
                     7));
    // Lists no kBackhair, so it also shows a head with nothing chosen there. The layer sheet uses
    // it as "missing parts".
    v.push_back(make("bare parts (10004, 13003)", 1006,
                     {{kBrow, 2006},
                      {kEye, 3007},
                      {kMouth, 4006},
                      {kBanghair, 7005},
                      {kSidehair, 9006},
                      {kShirt, 10004},
                      {kPants, 13003},
                      {kSocks, 14006},
                      {kShoes, 15007},
                      {kFaceacc2, 6002},
                      {kNeckacc1, 16004},
                      {kHairacc, 20006}},
                     8));
    Outfit varsity = make("outer over shirt", 1007,
                          {{kBrow, 2001},
                           {kEye, 3008},
                           {kMouth, 4007},
                           {kBanghair, 7008},
                           {kBackhair, 8001},
                           {kSidehair, 9001},
                           {kShirt, 10008},
                           {kOuter, 11004},
                           {kPants, 13004},
                           {kShoes, 15004},
                           {kNeckacc2, 17002},
                           {kEarrings, 18001},
                           {kGlasses, 21004},
                           {kBag, 19003}},
                          1);
    // On here so that the layer sheet can show the same look with the switch off.
    varsity.shoesLayer = true;
    v.push_back(varsity);
    return v;
}

std::vector<Cell> OutfitCells(const SpriteBook& book, const SkeletonData& data) {
    std::vector<Cell> cells;
    // Each cell copies the outfit, so the temporary list may go; only the skeleton is held by
    // pointer.
    for (const Outfit& o : SampleOutfits(book.catalogue())) cells.push_back({o.label, &data, o, "idle", 1.0});
    return cells;
}

std::vector<Cell> PoseCells(const SpriteBook& book, const SkeletonData& data, const Outfit& o) {
    std::vector<Cell> cells;
    cells.push_back({"setup", &data, o, "", 0});
    for (const auto& [name, anim] : data.animations) {
        // The prefix includes the underscore, so "pose1" does not match and is shown once, at its
        // end.
        if (name.rfind("pose_", 0) == 0) {
            // Frames at 30 per second: 0, 0.5 and 1 second.
            for (int f : {0, 15, 30})
                cells.push_back({name + " @" + std::to_string(f), &data, o, name, f / 30.0});
        } else {
            cells.push_back({name + " end", &data, o, name, anim.Duration()});
        }
    }
    (void)book;
    return cells;
}

// Spreads the frames evenly over the animation, both ends included: eight frames of a 1.4 second
// animation are 0.2 apart. Needs at least two frames, because the step divides by frames - 1. An
// unknown animation name throws.
std::vector<Cell> StripCells(const SkeletonData& data, const Outfit& o, const std::string& anim, int frames) {
    std::vector<Cell> cells;
    const double d = data.animations.at(anim).Duration();
    for (int i = 0; i < frames; ++i) {
        const double t = d * i / (frames - 1);
        char caption[64];
        std::snprintf(caption, sizeof caption, "%s %.2fs", anim.c_str(), t);
        cells.push_back({caption, &data, o, anim, t});
    }
    return cells;
}

// Every item of category `a` worn with every item of category `b` over `base`, one row per item
// of `a`, cropped to where the two meet: the combinations an author must see side by side.
std::vector<Cell> PairCells(const SpriteBook& book, const SkeletonData& data, const Outfit& base, int a,
                            int b, const Box& stage) {
    std::vector<Cell> cells;
    // Designs against designs: a colourway sits as its design does.
    for (const ItemRow* ra : Designs(book.catalogue(), a))
        for (const ItemRow* rb : Designs(book.catalogue(), b)) {
            Outfit o = base;
            o.items[a] = ra->id;
            o.items[b] = rb->id;
            Cell c{std::to_string(ra->id) + " + " + std::to_string(rb->id), &data, o, "", 0};
            // Set on every cell, as WriteSheet sizes the grid from the first one and DrawCell
            // crops by each cell's own.
            c.stage = stage;
            cells.push_back(std::move(c));
        }
    return cells;
}

void WriteIconSheet(const fs::path& file, const SpriteBook& book, const SkeletonData& data,
                    SpriteCache& sprites) {
    const Catalogue& cat = book.catalogue();
    // The list owns the surfaces; the drawing loop frees each one after painting it.
    std::vector<std::pair<int, cairo_surface_t*>> icons;
    icons.push_back({cat.code[kBody].id + 1, RenderBodyIcon()});
    for (int c : data::kWornCategories)
        for (const ItemRow& r : cat.items[size_t(c)]) icons.push_back({r.id, RenderItemIcon(book, r.id)});
    for (const ItemRow& r : cat.items[kPose]) icons.push_back({r.id, RenderPoseIcon(book, data, r, sprites)});
    // Leaves 8 pixels around each icon, which the translate below relies on. Every row is another
    // 14 pixels high for the number.
    const int columns = 12, cell = kIconSize + 16;
    const int rows = int((icons.size() + columns - 1) / columns);
    draw::Canvas sheet(columns * cell, rows * (cell + 14));
    draw::SetColour(sheet.cr(), draw::Hex(0xFFFFFF));
    cairo_paint(sheet.cr());
    for (size_t i = 0; i < icons.size(); ++i) {
        const size_t row = i / columns, column = i % columns;
        const double x = double(column) * cell, y = double(row) * (cell + 14);
        draw::RoundedRect(sheet.cr(), x + 4, y + 4, cell - 8, cell - 8, 12);
        draw::SetColour(sheet.cr(), draw::Hex(0xFBEFF4));
        cairo_fill(sheet.cr());
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), x + 8, y + 8);
        // The Body icon is recognised by the number it was given above, the same one the pack
        // files it under.
        if (icons[i].first == cat.code[kBody].id + 1) {
            // Tinted the way the item grid tints it, with the first skin tone.
            cairo_surface_t* tinted = TintedCopy(icons[i].second, SkinColour(cat, icons[i].first));
            cairo_set_source_surface(sheet.cr(), tinted, 0, 0);
            cairo_paint(sheet.cr());
            // The context holds its own reference to its source, so the copy can be released here.
            cairo_surface_destroy(tinted);
        } else {
            cairo_set_source_surface(sheet.cr(), icons[i].second, 0, 0);
            cairo_paint(sheet.cr());
        }
        cairo_restore(sheet.cr());
        draw::Text(sheet.cr(), std::to_string(icons[i].first), x + cell / 2.0, y + cell + 4,
                   {.size = 11, .bold = false, .fill = draw::Hex(kOutline)});
        cairo_surface_destroy(icons[i].second);
    }
    cairo_surface_flush(sheet.surface());
    cairo_surface_write_to_png(sheet.surface(), file.c_str());
}

// Pictures drawn again at `scale`, side by side, to look at their line work up close.
void WriteZoomSheet(const fs::path& file, const SpriteBook& book, const std::vector<std::string>& paths,
                    double scale) {
    // Everything is rendered before the sheet exists, because its size depends on the pictures:
    // their widths plus 8 pixels each, and the tallest height.
    std::vector<cairo_surface_t*> pics;
    int w = 0, h = 0;
    for (const std::string& p : paths) {
        const SpritePlan* plan = book.Find(p);
        // A renamed or removed sprite stops this sheet with its path in the message, rather than
        // leaving a gap.
        if (!plan) throw std::runtime_error("zoom sheet: no picture " + p);
        pics.push_back(book.Render(*plan, scale));
        w += cairo_image_surface_get_width(pics.back()) + 8;
        h = std::max(h, cairo_image_surface_get_height(pics.back()));
    }
    draw::Canvas sheet(w, h);
    draw::SetColour(sheet.cr(), draw::Hex(0xF6EEF4));
    cairo_paint(sheet.cr());
    double x = 0;
    for (cairo_surface_t* s : pics) {
        // Painted pixel for pixel, as the enlargement already happened in Render.
        cairo_set_source_surface(sheet.cr(), s, x, 0);
        cairo_paint(sheet.cr());
        x += cairo_image_surface_get_width(s) + 8;
        cairo_surface_destroy(s);
    }
    cairo_surface_flush(sheet.surface());
    cairo_surface_write_to_png(sheet.surface(), file.c_str());
}

}  // namespace

void WriteCharacterPreviews(const SpriteBook& book, const SkeletonData& character, const SkeletonData& title,
                            const fs::path& dir) {
    fs::create_directories(dir);
    // One cache serves all the sheet threads at once, so its lookups have to cope with concurrent
    // use.
    SpriteCache sprites(book);
    const Catalogue& cat = book.catalogue();
    const std::vector<Outfit> outfits = SampleOutfits(cat);
    // The "sailor" look. The vector is const, so this reference stays valid for all the threads.
    const Outfit& look = outfits[1];

    // Nothing is drawn while this list is built. The functions capture locals by reference, but
    // loop variables by value, since those are gone or changed by the time the threads run.
    std::vector<std::function<void()>> sheets;
    sheets.push_back(
        [&] { WriteSheet(dir / "outfits.png", OutfitCells(book, character), book, sprites, 4, 0.6); });
    // Looks 0 to 3 go to closeup1.png and 4 to 7 to closeup2.png. The second loop condition allows
    // for a shorter list.
    for (size_t first : {size_t(0), size_t(4)})
        sheets.push_back([&, first] {
            std::vector<Cell> cells;
            for (size_t i = first; i < first + 4 && i < outfits.size(); ++i)
                cells.push_back({outfits[i].label, &character, outfits[i], "", 0});
            WriteSheet(dir / ("closeup" + std::to_string(first / 4 + 1) + ".png"), cells, book, sprites, 2,
                       1.0);
        });
    sheets.push_back([&] {
        // Bent elbows and raised arms at full size, in a long-sleeved shirt and in a jacket.
        std::vector<Cell> cells = {{"pose2 end", &character, outfits[0], "pose2", 0.7},
                                   {"pose4 end", &character, outfits[2], "pose4", 0.8},
                                   {"pose_peace @0", &character, outfits[4], "pose_peace", 0},
                                   {"pose_think @0", &character, outfits[7], "pose_think", 0}};
        WriteSheet(dir / "closeup_poses.png", cells, book, sprites, 2, 1.0);
    });
    sheets.push_back(
        [&] { WriteSheet(dir / "poses.png", PoseCells(book, character, look), book, sprites, 8, 0.45); });
    for (const char* anim : {"idle", "pose1", "pose2", "pose3", "pose4", "pose5"})
        sheets.push_back([&, anim] {
            WriteSheet(dir / ("anim_" + std::string(anim) + ".png"),
                       StripCells(character, outfits[2], anim, 8), book, sprites, 8, 0.45);
        });
    sheets.push_back([&] {
        std::vector<Cell> cells;
        // A copy that changes only its hair colours, so the cells differ in nothing else.
        Outfit o = outfits[3];
        for (int k = 1; k <= kHairColourCount; ++k) {
            o.hairColour = {{kBanghair, k}, {kBackhair, k}, {kSidehair, k}};
            cells.push_back({"hair colour " + std::to_string(k), &character, o, "", 0});
        }
        WriteSheet(dir / "hair.png", cells, book, sprites, 8, 0.45);
    });
    sheets.push_back([&] {
        std::vector<Cell> cells;
        // Only the skin changes from cell to cell; the clothes stay the same for comparison.
        Outfit o = DefaultOutfit(cat);
        for (const ItemRow& r : cat.items[kBody]) {
            o.skin = r.id;
            cells.push_back({"skin " + std::to_string(r.id), &character, o, "", 0});
        }
        WriteSheet(dir / "skins.png", cells, book, sprites, 8, 0.45);
    });
    // One outfit is changed step by step between cells. Each cell takes a copy, so later changes
    // do not reach earlier ones, but a cell does inherit all changes made since `o` was last
    // assigned. Keep that in mind when adding or moving a case.
    sheets.push_back([&] {
        std::vector<Cell> cells;
        Outfit o = outfits[7];
        // The jacket comes off first, so that the shirt is in plain view with its switch on and
        // then off.
        o.items.erase(kOuter);
        cells.push_back({"shirt layer on", &character, o, "", 0});
        o.shirtLayer = false;
        cells.push_back({"shirt layer off", &character, o, "", 0});
        // Brings back the jacket and the shirt layer that the two cells above removed.
        o = outfits[7];
        cells.push_back({"outer: sleeveless shirt", &character, o, "", 0});
        o.shoesLayer = false;
        cells.push_back({"shoes layer off", &character, o, "", 0});
        o = outfits[3];
        o.neckacc2Layer = false;
        cells.push_back({"scarf layer off", &character, o, "", 0});
        o = DefaultOutfit(cat);
        // With these categories empty, the cell shows what Compose puts in place of a shirt, pants
        // and side hair.
        o.items.erase(kShirt);
        o.items.erase(kPants);
        o.items.erase(kSidehair);
        cells.push_back({"bare looks", &character, o, "", 0});
        o = DefaultOutfit(cat);
        o.items[kOuter] = 11008;
        cells.push_back({"vest over the blouse", &character, o, "", 0});
        o = outfits[6];
        cells.push_back({"missing parts", &character, o, "", 0});
        // The layer cases fixed once, kept in view: a tie over the collar and under a jacket, a
        // scarf over a coat with its switch on, shorts and a tutu in the kicks, a vest over a shirt.
        o = DefaultOutfit(cat);
        o.items[kNeckacc2] = 17002;
        o.items[kOuter] = 11001;
        cells.push_back({"tie under the jacket", &character, o, "", 0});
        // Continues from the previous cell: the tie is replaced by a scarf and the jacket by a
        // coat.
        o.items[kNeckacc2] = 17003;
        o.items[kOuter] = 11006;
        o.neckacc2Layer = true;
        cells.push_back({"scarf over the coat", &character, o, "", 0});
        o = DefaultOutfit(cat);
        cells.push_back({"shorts, kick 24007", &character, o, "pose_ballet", 0});
        // The pants have to go before the skirt is put on. They stay off for the next cell too,
        // which changes only the skirt.
        o.items.erase(kPants);
        o.items[kSkirt] = 12003;
        cells.push_back({"tutu, kick 24012", &character, o, "pose_ballet", 0.5});
        o.items[kSkirt] = 12012;
        cells.push_back({"pink tutu, kick 24007", &character, o, "pose_ballet", 0});
        o = DefaultOutfit(cat);
        o.items[kShirt] = 10002;
        o.items[kOuter] = 11008;
        cells.push_back({"vest over a long tee", &character, o, "", 0});
        // Fourteen cells fill two rows of seven.
        WriteSheet(dir / "layers.png", cells, book, sprites, 7, 0.45);
    });
    sheets.push_back([&] {
        std::vector<Cell> cells;
        cells.reserve(4);
        // Shows 0, 0.75, 1.5 and 2.25 seconds. The outfit is left at its defaults, since an
        // uncomposed cell takes its look from the skeleton.
        for (int i = 0; i < 4; ++i)
            cells.push_back({"idle_02 " + std::to_string(i), &title, {}, "idle_02", i * 0.75});
        for (Cell& c : cells) c.composed = false;
        WriteSheet(dir / "title.png", cells, book, sprites, 4, 0.6);
    });
    sheets.push_back([&] {
        // Three files in one job, written in turn, so a failure in one also skips those after it.
        WriteZoomSheet(dir / "zoom_hands.png", book,
                       {"Skeletons/character/hand_L", "Skeletons/character/hand_L_open",
                        "Skeletons/character/hand_L_peace", "Skeletons/character/hand_R",
                        "Skeletons/character/foot_L", "Skeletons/character/ear_L"},
                       3);
        WriteZoomSheet(dir / "zoom_face.png", book,
                       {"Sprites/3001", "Sprites/3003", "Sprites/2001", "Sprites/4001"}, 2.5);
        WriteZoomSheet(dir / "zoom_hair.png", book, {"Sprites/7001_3", "Sprites/7005_5", "Sprites/7002_2"},
                       1.6);
    });
    sheets.push_back([&] { WriteIconSheet(dir / "icons.png", book, character, sprites); });
    // Combination sheets: each row one item, each column one item of the other category.
    const Outfit plain = DefaultOutfit(cat);
    // Matches the inner loop of PairCells, so each row of a pair sheet holds one item of the first
    // category.
    const auto columnsOf = [&](int c) { return int(Designs(cat, c).size()); };
    // One sheet per wearable category: a row per design, its colourways across, each worn over the
    // fresh outfit (a skirt and pants take each other off, as in the game).
    for (int c : data::kWornCategories)
        sheets.push_back([&, c] {
            std::vector<std::vector<const ItemRow*>> rows;
            // Starts at 1 so that the column count is never 0, even for a category without
            // designs.
            size_t columns = 1;
            for (const ItemRow* head : Designs(cat, c)) {
                rows.push_back(Colourways(cat, c, *head));
                columns = std::max(columns, rows.back().size());
            }
            std::vector<Cell> cells;
            for (const auto& row : rows)
                for (size_t k = 0; k < columns; ++k) {
                    Cell cell{"", &character, plain, "", 0};
                    // Shorter rows are filled up with blanks, so every design starts at the left
                    // edge. With rows of three and five colourways, the first gets two blanks.
                    cell.blank = k >= row.size();
                    // A blank cell has no row[k], so nothing may be read from it.
                    if (!cell.blank) {
                        cell.caption = std::to_string(row[k]->id) +
                                       (row[k]->adtype == 1 || row[k]->adtype == 2 ? " (locked)" : "");
                        cell.outfit.items[c] = row[k]->id;
                        // The plain outfit may already wear the other garment, and setting an item
                        // does not remove it.
                        if (c == kSkirt) cell.outfit.items.erase(kPants);
                        if (c == kPants) cell.outfit.items.erase(kSkirt);
                    }
                    cells.push_back(std::move(cell));
                }
            WriteSheet(dir / ("wear_" + cat.code[size_t(c)].name + ".png"), cells, book, sprites,
                       int(columns), 0.4);
        });
    struct Pair {
        const char* file;
        int rows, columns;
        Box stage;
        double scale;
    };
    // Static storage keeps the entries valid for the pointers captured below. Each stage is
    // cropped to where its two categories meet.
    static const Pair kPairs[] = {
        {"pairs_shirt_outer.png", kShirt, kOuter, {-120, 120, 120, 340}, 0.6},
        {"pairs_bang_glasses.png", kBanghair, kGlasses, {-170, 330, 170, 660}, 0.45},
        {"pairs_bang_hairacc.png", kBanghair, kHairacc, {-170, 330, 170, 660}, 0.45},
        {"pairs_bag_backhair.png", kBag, kBackhair, {-200, 60, 200, 620}, 0.35},
    };
    for (const Pair& pair : kPairs)
        sheets.push_back([&, pair = &pair] {
            WriteSheet(dir / pair->file,
                       PairCells(book, character, plain, pair->rows, pair->columns, pair->stage), book,
                       sprites, columnsOf(pair->columns), pair->scale);
        });

    std::vector<std::thread> threads;
    // One entry per sheet, sized before any thread starts, so each thread writes only its own
    // string and no lock is needed.
    std::vector<std::string> failures(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i)
        threads.emplace_back([&, i] {
            // An exception that leaves a thread's function ends the whole program, so it is kept
            // as text for the caller's thread.
            try {
                sheets[i]();
            } catch (const std::exception& e) {
                failures[i] = e.what();
            }
        });
    for (auto& t : threads) t.join();
    // Read only after all the joins. The first failure in sheet order is thrown, whichever
    // happened first, and the sheets that succeeded are already on disk.
    for (const std::string& f : failures)
        if (!f.empty()) throw std::runtime_error("character preview: " + f);
}

}  // namespace contentgen::character
