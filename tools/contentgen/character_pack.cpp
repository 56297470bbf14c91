// The character side of the content pack: the skeletons, every item sprite in every colour, the
// bare looks, layer sprites and icons. Each item is one job; a few threads share the jobs.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "character_build.h"
#include "character_handmade.h"
#include "character_icons.h"
#include "character_preview.h"
#include "character_variants.h"
#include "pack_writer.h"

namespace contentgen {

namespace {

using namespace character;

// Runs every job, in no fixed order, on the calling thread and its helpers. A job that throws does
// not stop the others. The first message caught is thrown again once all the threads have
// finished.
void RunJobs(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::string failure;
    auto worker = [&] {
        // next++ is one atomic step, so each index goes to exactly one worker. A worker stops at
        // its first index past the end.
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::lock_guard lock(failMutex);
                if (failure.empty()) failure = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound. The
    // caller works too, so a count of 8 starts seven threads.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < n; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    // Thrown only after the joins, because destroying a thread that is still joinable ends the
    // program.
    if (!failure.empty()) throw std::runtime_error(failure);
}

// Writes an item's sprites and, for a catalogue item, its icon measured from the same drawings.
void DrawItem(PackWriter& w, const SpriteBook& book, int uid, const std::vector<const SpritePlan*>& plans) {
    // These are compared with `plans` by address, so both lists have to point at the same plans
    // inside the book.
    const std::vector<const SpritePlan*> iconParts = book.IconParts(uid);
    std::vector<std::pair<cairo_surface_t*, Box>> kept;
    for (const SpritePlan* plan : plans) {
        cairo_surface_t* s = book.Render(*plan);
        w.WriteTexture(plan->path, s);
        // An icon part's surface stays alive, with its slot's frame, until its ink has been
        // measured. The others are freed at once to keep memory low.
        if (std::find(iconParts.begin(), iconParts.end(), plan) != iconParts.end())
            kept.push_back({s, book.rig().SlotNamed(plan->slot).frame});
        else
            cairo_surface_destroy(s);
    }
    if (const ItemArt* item = book.FindItem(uid); item && !item->iconPicture.empty()) {
        cairo_surface_t* icon = cairo_image_surface_create_from_png(item->iconPicture.c_str());
        w.WriteSprite("Icon/icon_" + std::to_string(uid), icon);
        cairo_surface_destroy(icon);
    } else if (data::ItemNumber(uid) != 0) {
        const ItemArt& art = *book.FindItem(uid);
        // Measured once and reused for the plain icon and each coloured one, so switching colour
        // does not shift or resize the picture.
        const Box ink = IconInk(art, InkBox(kept));
        cairo_surface_t* icon = RenderItemIcon(book, uid, ink);
        w.WriteSprite("Icon/icon_" + std::to_string(uid), icon);
        cairo_surface_destroy(icon);
        // The grid shows a hair item in the colour chosen for its part: one icon per colour, framed
        // alike ("Icon/icon_{UID}_{colour}").
        for (int colour = 1; art.hair && colour <= kHairColourCount; ++colour) {
            cairo_surface_t* coloured = RenderItemIcon(book, uid, ink, colour);
            w.WriteSprite("Icon/icon_" + std::to_string(uid) + "_" + std::to_string(colour), coloured);
            cairo_surface_destroy(coloured);
        }
    }
    for (auto& [s, f] : kept) cairo_surface_destroy(s);
}

}  // namespace

void DrawCharacterPack(PackWriter& w) {
    const Catalogue cat = ReadCatalogue(w.contentDir());
    // The drawn items and those an artist made by hand, side by side.
    std::vector<ItemArt> items = AllItemArt();
    for (ItemArt& a : HandmadeItems(w.contentDir() / "Handmade", cat, CharacterRig()))
        items.push_back(std::move(a));
    const SpriteBook book(CharacterRig(), cat, std::move(items), BodyArt());
    // The title skeleton is built from the finished character skeleton, so this order matters.
    const SkeletonData character = BuildCharacterSkeleton(book);
    const SkeletonData title = BuildTitleSkeleton(book, character);
    w.WriteFile("Skeletons/character.json", character.ToJson());
    w.WriteFile("Skeletons/title.json", title.ToJson());

    std::map<int, std::vector<const SpritePlan*>> byItem;
    std::vector<const SpritePlan*> base;
    // Plans with item 0 belong to no item and go to `base`. The pointers lead into the book, which
    // outlives the jobs.
    for (const SpritePlan& s : book.sprites()) (s.item ? byItem[s.item] : base).push_back(&s);

    SpriteCache poseSprites(book);
    std::vector<std::function<void()>> jobs;
    jobs.reserve(byItem.size() + base.size());
    // The uid is copied, while `plans` refers into byItem, which must stay unchanged until RunJobs
    // returns.
    for (const auto& [uid, plans] : byItem)
        jobs.push_back([&, uid = uid, &plans = plans] { DrawItem(w, book, uid, plans); });
    for (const SpritePlan* plan : base)
        jobs.push_back([&, plan] {
            cairo_surface_t* s = book.Render(*plan);
            w.WriteTexture(plan->path, s);
            cairo_surface_destroy(s);
        });
    // A new ARGB32 surface starts fully transparent, so the empty texture needs no drawing.
    jobs.push_back([&] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
        w.WriteTexture(kEmptyTexture, s);
        cairo_surface_destroy(s);
        cairo_surface_t* icon = RenderBodyIcon();
        // Body gets a single icon, filed under the category's id plus one.
        w.WriteSprite("Icon/icon_" + std::to_string(cat.code[kBody].id + 1), icon);
        cairo_surface_destroy(icon);
    });
    for (const ItemRow& row : cat.items[kPose])
        jobs.push_back([&, row = &row] {
            cairo_surface_t* icon = RenderPoseIcon(book, character, *row, poseSprites);
            w.WriteSprite("Icon/icon_" + std::to_string(row->id), icon);
            cairo_surface_destroy(icon);
        });
    RunJobs(jobs);

    // Previews start only after every sprite and icon job has succeeded, since RunJobs throws
    // otherwise.
    if (!w.previewDir().empty()) WriteCharacterPreviews(book, character, title, w.previewDir() / "character");
}

}  // namespace contentgen
