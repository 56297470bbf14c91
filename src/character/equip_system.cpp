/*
 * Builds the character's look slot by slot from catalogue UIDs. Awake copies slot names, skin
 * colours and poses from the catalogue; Start finds the sibling components and captures one
 * template attachment per skeleton slot. An equip call then resolves the UID to a category, loads
 * a sprite for each part and passes it to StoreFor, which fills the shared equipAsset record and
 * has GenerateAttachmentAndEquip put a clone on the target or empty the slot. Start must run
 * before any equip call, because it creates that record. A UID equal to its category's code stands
 * for no item.
 */
#include "character/equip_system.h"

#include <charconv>
#include <optional>
#include <string>

#include "character/equip_visual_component.h"
#include "character/outfit_state.h"
#include "data/category_facts.h"
#include "data/data_manager.h"
#include "data/outfit_record.h"
#include "platform/engine/game_object.h"
#include "platform/engine/html_color.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"

namespace character {

namespace {
using DM = data::DataManager;

// The catalogue's frame numbers are decimal text; read them the same way on every device locale.
float ParseFrame(const std::string& s) {
    // from_chars ignores the locale but does not skip blanks, hence the loop. "12.5" gives 12.5;
    // text that does not parse leaves 0.
    float v = 0;
    const char* b = s.data();
    while (b < s.data() + s.size() && *b == ' ') ++b;
    std::from_chars(b, s.data() + s.size(), v);
    return v;
}

// PartName returns a reference, so its out-of-range answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

EquipSystem::~EquipSystem() = default;

// ---------------------------------------------------------------- set-up

DM* EquipSystem::Data() const {
    // While no instance exists, each call tries again.
    if (!dm_) dm_ = DM::instance;
    return dm_.get();
}

void EquipSystem::Awake() {
    DM* dm = Data();
    if (!dm) return;
    const auto& codes = dm->codeTable.dataArray;
    // Row 1 lists the skin slots that ChangeSkinColorAll tints. The declared count and the actual
    // list are both checked, as they may differ.
    if (codes.size() > 1) {
        const auto& body = codes[1];
        for (int i = 0; i < body.Numberofslots() && i < int(body.Slot().size()); ++i)
            skinSlotName.push_back(body.Slot()[i]);
    }
    equipSlotNum.assign(codes.size(), 0);
    equipSlotName.assign(codes.size(), {});
    for (size_t k = 0; k < codes.size(); ++k) {
        // The count is stored as declared, while names stop at kMaxParts. Rows 0 and 1 get a count
        // but no part names.
        equipSlotNum[k] = codes[k].Numberofslots();
        if (k < 2) continue;
        for (int i = 0; i < equipSlotNum[k] && i < kMaxParts && i < int(codes[k].Slot().size()); ++i)
            equipSlotName[k][i] = codes[k].Slot()[i];
    }
    // Colours and poses are stored in row order, so entry r belongs to item number r + 1, which is
    // how SetSkin and SetPose index them.
    if (dm->equipTable.size() > size_t(DM::Body))
        for (const auto& row : dm->equipTable[DM::Body].dataArray) skinColor.push_back(row.Color());
    if (dm->equipTable.size() > size_t(DM::Pose))
        for (const auto& row : dm->equipTable[DM::Pose].dataArray)
            equipPose.push_back({row.Aniname(), row.Aniframe()});
    // A fresh character wears Body item 1, whose tone the skeleton's skin slots start in; re-applying
    // the skin colour before any SetSkin (after a hair colour change, say) must keep that tone.
    if (!skinColor.empty()) engine::TryParseHtmlColor(skinColor.front(), color);
}

void EquipSystem::Start() {
    skeletonView = GetComponent<skeleton::SkeletonAnimation>();
    target = GetComponent<EquipVisualComponent>();
    // Created before the early return below, so StoreFor has a record even without a valid
    // skeleton; slotIndex is then empty and nothing is equipped.
    equipAsset = std::make_unique<EquipAsset>();
    templateAttachment.clear();
    slotIndex.clear();
    if (!skeletonView || !skeletonView->valid()) return;
    // The shared pointer keeps the data alive for the raw pointer taken from it.
    skeletonAsset = skeletonView->skeleton().DataPtr();
    skeletonData = skeletonAsset.get();
    const skeleton::Skeleton& sk = skeletonView->skeleton();
    // Captured once: the composed skin holds a copy of the template skin right now, and later
    // changes to it (a preview's full clear included) must not change the templates.
    templateAttachment.resize(skeletonData->slots.size());
    for (size_t i = 0; i < skeletonData->slots.size(); ++i) {
        const std::string& name = skeletonData->slots[i].attachmentName;
        // A slot whose setup attachment is not in the skin keeps a null template, and
        // GenerateAttachmentAndEquip can then only empty it.
        if (const skeleton::Skin* skin = sk.GetSkin())
            if (auto* found = skin->Find(int(i), name)) templateAttachment[i] = *found;
        // The key is the setup attachment's name, not the slot's. When two slots share a name,
        // emplace keeps the first.
        slotIndex.emplace(name, int(i));
    }
}

// ---------------------------------------------------------------- helpers

int EquipSystem::CategoryOf(int UID, int* code) const {
    *code = data::RangeCode(UID);
    // The code is written even when no category is found, so callers must test the result for -1.
    DM* dm = Data();
    return dm ? dm->CategoryOf(UID) : -1;
}

render::SpriteHandle EquipSystem::LoadSprite(int a) const {
    return world().resources().LoadSprite("Sprites/" + std::to_string(a));
}

// The second number is a part or, for single-part hair, a colour: 7003 and 2 give
// "Sprites/7003_2".
render::SpriteHandle EquipSystem::LoadSprite(int a, int b) const {
    return world().resources().LoadSprite("Sprites/" + std::to_string(a) + "_" + std::to_string(b));
}

int EquipSystem::PartCount(int c) const {
    // An unknown category has 0 parts, so the equip loops do nothing for it.
    return c >= 0 && c < int(equipSlotNum.size()) ? equipSlotNum[c] : 0;
}

const std::string& EquipSystem::PartName(int c, int p) const {
    if (c < 0 || c >= int(equipSlotName.size()) || p < 1 || p > kMaxParts) return kNoName;
    return equipSlotName[c][p - 1];
}

int EquipSystem::SlotIndexOf(const std::string& name) const {
    auto it = slotIndex.find(name);
    return it == slotIndex.end() ? -1 : it->second;
}

void EquipSystem::StoreFor(const std::string& slotName, render::SpriteHandle sprite) {
    // The record is filled and consumed in one step; nothing in it is meant to carry over to the
    // next slot.
    equipAsset->slot = slotName;
    equipAsset->sprite = std::move(sprite);
    GenerateAttachmentAndEquip();
}

// ---------------------------------------------------------------- operations

void EquipSystem::GenerateAttachmentAndEquip() {
    if (!equipAsset || !target) return;
    auto it = slotIndex.find(equipAsset->slot);
    if (it == slotIndex.end()) return;  // names the checker guarantees; nothing to do without them
    const int i = it->second;
    if (equipAsset->sprite) {
        const skeleton::Attachment* templ = templateAttachment[i].get();
        std::shared_ptr<const skeleton::Attachment> clone =
            templ ? skeleton::CloneWithSprite(templ, equipAsset->sprite) : nullptr;
        // A missing template or a failed clone falls through to UnEquip, so the slot does not go
        // on showing the previous item.
        if (clone) {
            target->Equip(i, equipAsset->slot, std::move(clone));
            // The record lets go of its handle, otherwise it would keep the last sprite in use
            // when unused assets are released.
            equipAsset->sprite = nullptr;
            return;
        }
        equipAsset->sprite = nullptr;
    }
    target->UnEquip(i, equipAsset->slot);
}

void EquipSystem::SetSkin(int UID) {
    // Item number 3 reads entry 2. A number outside the table keeps the current colour, which is
    // still applied again.
    const int r = data::ItemNumber(UID) - 1;
    if (r >= 0 && r < int(skinColor.size())) engine::TryParseHtmlColor(skinColor[r], color);
    ChangeSkinColorAll();
}

void EquipSystem::ChangeSkinColorAll() {
    if (!target) return;
    for (const std::string& name : skinSlotName) target->ChangeColor(name, color);
}

void EquipSystem::SetEquip(int UID) {
    int code = 0;
    const int c = CategoryOf(UID, &code);
    if (c < 0) return;
    // With code 7000, UID 7003 is an item and 7000 means take off.
    const bool real = UID - code > 0;
    const int n = PartCount(c);
    for (int p = 1; p <= n; ++p) {
        render::SpriteHandle sprite;
        // Taking off still loads sprites for side hair and for the first three parts of shirts and
        // pants. Other slots get an empty handle, which clears them.
        const bool load = real || c == DM::Sidehair || ((c == DM::Shirt || c == DM::Pants) && p <= 3);
        if (load) {
            if (n == 1) {
                // Single-part hair has one sprite per colour. The bare side hair code is loaded
                // without a colour suffix.
                if (real && data::Category(c).hair) {
                    sprite = LoadSprite(UID, outfit ? outfit->HairColour(c) : data::kDefaultHairColour);
                } else {
                    sprite = LoadSprite(UID);
                }
            } else {
                sprite = LoadSprite(UID, p);
                // A shirt or pants item without a sprite for this part borrows the category's own:
                // if 3005_2 is missing, 3000_2 is used.
                if (!sprite && (c == DM::Shirt || c == DM::Pants)) sprite = LoadSprite(code, p);
            }
        }
        StoreFor(PartName(c, p), std::move(sprite));
    }
    if (data::Category(c).layerSwitch) SetEquipLayer(UID);
}

void EquipSystem::SetEquip(int UID, int colorIndex) {
    int code = 0;
    const int c = CategoryOf(UID, &code);
    if (c < 0) return;
    const bool real = UID - code > 0;
    const int n = PartCount(c);
    for (int p = 1; p <= n; ++p) {
        render::SpriteHandle sprite;
        // Unlike the overload above, this one takes the colour from the caller, has no fallback
        // sprites and leaves the layer slots alone. A bare shirt or pants code therefore empties
        // the slots.
        if (real || c == DM::Sidehair) {
            if (n == 1)
                sprite = real && data::Category(c).hair ? LoadSprite(UID, colorIndex) : LoadSprite(UID);
            else
                sprite = LoadSprite(UID, p);
        }
        StoreFor(PartName(c, p), std::move(sprite));
    }
}

void EquipSystem::SetEquipShirt(int UID) {
    int code = 0;
    const int c = CategoryOf(UID, &code);
    if (c < 0) return;
    for (int p = 1; p <= PartCount(c); ++p) {
        render::SpriteHandle sprite;
        // Parts 1 and 6 come from the shirt itself. Parts 4 and 5 match neither test, so their
        // slots are emptied.
        if (p == 1 || p == 6)
            sprite = LoadSprite(UID, p);
        else if (p == 2 || p == 3)
            sprite = LoadSprite(code, p);  // the bare arm under the outer's sleeve
        StoreFor(PartName(c, p), std::move(sprite));
    }
    SetEquipLayer(UID);
}

void EquipSystem::SetEquipLayer(int UID) {
    int code = 0;
    const int c = CategoryOf(UID, &code);
    DM* dm = Data();
    if (c < 0 || !dm) return;
    const bool real = UID - code > 0;
    // The layer state is kept per character slot and category; it stays 0 when either index is out
    // of range.
    int L = 0;
    if (dm->characterSlot >= 0 && dm->characterSlot < int(dm->layerState.size()) &&
        c < int(dm->layerState[dm->characterSlot].size()))
        L = dm->layerState[dm->characterSlot][c];
    const int n = PartCount(c);
    for (int p = 1; p <= n; ++p) {
        const std::string slot = PartName(c, p) + "_Slot";
        if (c == DM::Shirt) {
            // In state 1 the layer slot shows the shirt's first part; otherwise it gets the sprite
            // named by the bare code, with no part suffix.
            StoreFor(slot, L == 1 ? LoadSprite(UID, p) : LoadSprite(code));
            break;  // the shirt has one layer slot, for its first part
        }
        render::SpriteHandle sprite;
        // Outside state 1, or with no item, the empty handle clears whatever an earlier item left
        // in the layer slot.
        if (real && L == 1) sprite = n == 1 ? LoadSprite(UID) : LoadSprite(UID, p);
        StoreFor(slot, std::move(sprite));
    }
}

void EquipSystem::SetAccessory(int UID) {
    // Without an outfit there is no stage, so no sticker is made.
    const std::optional<OutfitState::StickerPlace> place = outfit ? outfit->PlaceForSticker() : std::nullopt;
    if (!place || !place->templ) return;
    engine::GameObject* sticker = world().Instantiate(*place->templ, place->spot);
    // The template waits hidden in the layout, like a prefab outside the scene; its copies show.
    sticker->SetActive(true);
    sticker->transform().SetParent(place->parent, true);
    sticker->transform().localScale = {0.35f, 0.35f, 0};
    // The sprite must be set before the collider is added, since the collider takes its size from
    // it.
    if (auto* sr = sticker->GetComponent<render::SpriteRenderer>()) sr->sprite = LoadSprite(UID);
    // The template is kept hidden, so is its copy; awake, the collider sizes itself to the sprite as
    // it is added, and the touch area is a little smaller.
    sticker->SetActive(true);
    auto* col = sticker->AddComponent<render::BoxCollider2D>();
    col->size = col->size * 0.7f;
    // The name carries the UID as text, which identifies the item this sticker shows.
    sticker->name = std::to_string(UID);
}

void EquipSystem::SetBackground(int UID) {
    engine::GameObject* bg = outfit ? outfit->BackgroundObject() : nullptr;
    if (!bg) return;
    // The object stays and just its sprite is swapped; releasing the old one is left to the
    // caller.
    if (auto* sr = bg->GetComponent<render::SpriteRenderer>()) sr->sprite = LoadSprite(UID);
}

void EquipSystem::SetPose(int UID) {
    const int r = data::ItemNumber(UID) - 1;
    if (!target || r < 0 || r >= int(equipPose.size())) return;
    // Entry 0 is the animation's name and entry 1 its frame as text.
    target->ChangePose(equipPose[r][0], ParseFrame(equipPose[r][1]));
}

// Waits for the end of the frame, clears the skeleton's texture cache, waits once more and then
// unloads. The cache goes first so that it does not hold on to textures the unload should release.
engine::Routine EquipSystem::UnloadResourceAsset() {
    co_await engine::EndOfFrame{};
    if (skeletonView) skeletonView->ClearTextureCache();
    co_await engine::EndOfFrame{};
    world().resources().UnloadUnusedAssets();
}

}  // namespace character
