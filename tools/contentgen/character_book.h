#pragma once
// Every picture the character pack draws, by resource path, and a cache that draws them on
// demand for the previews and icons.
#include <cairo.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "character_catalogue.h"
#include "character_items.h"
#include "character_rig.h"

namespace contentgen::character {

struct SpritePlan {
    std::string path;  // resource path: "Sprites/10001_1", "Skeletons/character/head"
    std::string slot;  // the slot whose frame the picture fills
    PartArt draw;
    DrawCtx ctx;
    int item = 0;  // the UID (or category code for a bare look) it belongs to; 0 for body art
};

// The sprite names the outfit composer asks for.
std::string ItemSpritePath(int uid, int part, int partCount, bool hair, int hairColour);
inline std::string BaseTexturePath(const std::string& attachment) {
    return "Skeletons/character/" + attachment;
}
inline const std::string kEmptyTexture = "Skeletons/character/empty";

// Throws, naming Code.csv, when a part name of the catalogue has no slot in the rig or a slot of
// the rig belongs to no category.
void CheckRigAgainstCode(const Rig& rig, const Catalogue& cat);

class SpriteBook {
  public:
    // Checks that the art and the catalogue agree: every item row of the wearable categories has
    // art, every drawn item has a row, and no item draws a part its category does not have.
    SpriteBook(const Rig& rig, const Catalogue& cat, std::vector<ItemArt> items, std::vector<BaseArt> base);

    const std::vector<SpritePlan>& sprites() const { return sprites_; }
    const std::vector<ItemArt>& items() const { return items_; }
    const std::vector<BaseArt>& base() const { return base_; }
    const SpritePlan* Find(const std::string& path) const;
    bool Has(const std::string& path) const { return Find(path) != nullptr; }
    const ItemArt* FindItem(int uid) const;
    // The parts an icon of the item shows, in the rig's draw order (hair: in the colour given).
    std::vector<const SpritePlan*> IconParts(int uid, int hairColour = kDefaultHairColour) const;
    const Rig& rig() const { return rig_; }
    const Catalogue& catalogue() const { return cat_; }

    // Draws a plan into a new image the size of its slot's frame (times `scale`).
    cairo_surface_t* Render(const SpritePlan& plan, double scale = 1.0) const;

  private:
    const Rig& rig_;
    const Catalogue& cat_;
    std::vector<ItemArt> items_;
    std::vector<BaseArt> base_;
    std::vector<SpritePlan> sprites_;
    std::map<std::string, size_t> byPath_;
};

// Draws each picture once, when first asked for; safe to share between threads.
class SpriteCache {
  public:
    explicit SpriteCache(const SpriteBook& book) : book_(book) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null when the book has no such picture. The cache keeps ownership.
    cairo_surface_t* Get(const std::string& path);

  private:
    const SpriteBook& book_;
    std::mutex mutex_;
    std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace contentgen::character
