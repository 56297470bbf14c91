/*
 * Turns item folders painted by an artist into item art the pack can draw. The catalogue and the
 * rig are wrapped as lookups for the shared rule reader, which returns the items and fills a list
 * of problems. A single problem stops everything with an exception before art is built; otherwise
 * each picture becomes a drawing bound to its slot's frame. Those drawings open their PNG files
 * only when they run.
 */
#include "character_handmade.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "../check/handmade_rules.h"
#include "data/category_facts.h"

namespace contentgen::character {

namespace fs = std::filesystem;

namespace {

// Paints a picture whose top left pixel is the frame's top left corner (figure space has y up).
PartArt Painted(fs::path file, Box frame) {
    // The closure owns its path and frame and reads the file again on each call, so an unreadable
    // picture throws at drawing time.
    return [file = std::move(file), frame](cairo_t* cr, const DrawCtx&) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error(file.string() + ": cannot be read as a PNG");
        }
        cairo_save(cr);
        // Picture rows run down while figure space runs up, hence the flip: row 10 starts at y1 -
        // 10.
        cairo_translate(cr, frame.x0, frame.y1);
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    };
}

}  // namespace

std::vector<ItemArt> HandmadeItems(const fs::path& root, const Catalogue& cat, const Rig& rig) {
    handmade::Catalogue rules;
    rules.partsOf = [&](int uid) -> std::optional<std::vector<std::string>> {
        const int c = cat.CategoryOf(uid);
        // No value means the UID is not a wearable item, which differs from the empty list a hair
        // item gets.
        if (!data::Category(c).worn || data::ItemNumber(uid) == 0) return std::nullopt;
        if (data::Category(c).hair) return std::vector<std::string>{};
        return cat.code[size_t(c)].slots;
    };
    rules.tableOf = [&](int uid) { return fs::path(cat.TableFile(cat.CategoryOf(uid))).filename().string(); };
    rules.hasRow = [&](int uid) { return cat.FindItem(uid) != nullptr; };
    rules.frameOf = [&](const std::string& slot) -> std::optional<handmade::Frame> {
        const Slot* s = rig.FindSlot(slot);
        if (!s) return std::nullopt;
        // The small allowance keeps rounding noise from adding a pixel: 100.0000001 gives 100,
        // while 100.2 gives 101.
        return handmade::Frame{int(std::ceil(s->frame.width() - 1e-6)),
                               int(std::ceil(s->frame.height() - 1e-6))};
    };
    std::vector<std::string> problems;
    const std::vector<handmade::Item> items = handmade::ReadItems(root, rules, problems);
    if (!problems.empty()) {
        std::string all = "hand-made items:";
        for (const std::string& p : problems) all += "\n  " + p;
        throw std::runtime_error(all);
    }
    std::vector<ItemArt> out;
    for (const handmade::Item& item : items) {
        ItemArt art;
        art.uid = item.uid;
        art.name = "hand-made " + std::to_string(item.uid);
        const auto& slots = cat.code[size_t(cat.CategoryOf(item.uid))].slots;
        // Part numbers start at 1 and slots at 0, so part 3 takes slots[2]; the index is not
        // checked here.
        for (const auto& [part, file] : item.parts)
            art.parts[part] = Painted(file, rig.SlotNamed(slots[size_t(part) - 1]).frame);
        if (item.icon) art.iconPicture = item.icon->string();
        out.push_back(std::move(art));
    }
    return out;
}

}  // namespace contentgen::character
