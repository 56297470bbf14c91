#pragma once
// DataManager: the one object that lives from the first screen to the end of the run. It owns the
// run-time catalogue (category codes, item lists, layer switches), the chosen character slot, the
// settings, the pending reward, two flags the screens share, and the switching between screens.
//
// The first scene's layout creates it and fills `codeTable` and `equipTable` from the content pack
// before the creation steps run; its creation step then builds everything else and cannot fail (the
// tables were checked when they were loaded, see catalogue_loader.h). Everyone reaches it through
// `DataManager::instance`.
#include <cstdint>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/data_enums.h"
#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace data {

// The enums it names (DataManager::Equip, DM::Pet, ...) are DataEnums', for files that need no more.
class DataManager : public engine::Component, public DataEnums {
  public:
    // One item of the run-time catalogue. Only the lock changes after start-up, when the item is unlocked.
    class EquipData {
      public:
        EquipData() = default;
        EquipData(int32_t id, int32_t adtype) : id_(id), adtype_(adtype) {}
        int32_t Id() const { return id_; }
        void SetId(int32_t v) { id_ = v; }
        int32_t Adtype() const { return adtype_; }
        void SetAdtype(int32_t v) { adtype_ = v; }
        // The list position of the design's first row, the item's own position when it is a design
        // of its own (the grid shows one cell per design; its colourways are the swatches).
        int32_t DesignIndex() const { return designIndex_; }
        void SetDesignIndex(int32_t v) { designIndex_ = v; }

      private:
        int32_t id_ = 0;
        int32_t adtype_ = 0;
        int32_t designIndex_ = -1;
    };

    // The registered, surviving instance; null before the first scene's creation steps.
    inline static DataManager* instance = nullptr;

    int32_t characterSlot = 0;        // chosen slot, from 0; always below characterSlotMax
    int32_t characterSlotLimit = 20;  // most slots ever open; rows of layerState
    bool isPopup = false;             // a screen's popup layer is showing
    RewardType rewardType = GetItem;
    int32_t rewardCategory = 0;         // the category of the item being unlocked, as tapped
    int32_t rewardUID = 0;              // the item being unlocked
    int32_t rewardIndex = 0;            // its list position in equipData[rewardCategory]
    render::SpriteHandle rewardSprite;  // its icon, for the item-get popup
    GameState gameState = Splash;
    std::vector<int32_t> equipCode;                 // equipCode[k]: the code of category k
    std::vector<std::vector<int32_t>> layerState;   // [slot][category]: layer switch, 1 on, 0 off
    Code codeTable;                                 // filled by the layout
    std::vector<ItemTable> equipTable;              // filled by the layout; entry k = category k's table
    std::vector<std::vector<EquipData>> equipData;  // equipData[k]: the items of category k, in table order
    int32_t characterSlotMax = 2;                   // open slots (2 to 20); stored as "characterSlotMax"
    std::string gameVer;  // version text; stored as "gameVer", whose presence marks stored settings
    int32_t musicOn = 1;  // only 1 counts as on; stored as "musicOn"
    int32_t soundOn = 1;  // only 1 counts as on; stored as "soundOn"
    // 1: the screens keep still (no photo flash, no item-get burst, no touch sparkle); stored as
    // "reduceMotion", missing reads 0.
    int32_t reduceMotion = 0;

    DataManager();
    ~DataManager() override;

    // Claims `instance` (a later duplicate destroys its own object), survives scene changes, builds the
    // catalogue and sets the default settings.
    void Awake() override;
    const char* TypeName() const override { return "DataManager"; }

    // Reads the four settings from the store (a missing int reads 0, a missing string empty).
    void LoadGame();
    // Writes the four settings to the store, as one batch.
    void SaveGame();
    // The start of a run: every setting the store holds readably, as its own kind, is read; each one
    // that is missing or unreadable gets its default, in memory and in the store, in one batch. A
    // readable value is never written over, so one damaged row costs only itself.
    void LoadOrCreateSettings();
    // The slot the player last chose ("lastSlot"), read with the settings, so a new run opens on it.
    static constexpr const char* kLastSlotKey = "lastSlot";
    void ReadLastSlot();
    void RememberSlot();
    // The scene start-up numbered `sceneNum` from the scene registry (0 "Title", 1 "CharacterSelect",
    // 2 "MainGame"), switched at the end of the frame; any other number does nothing.
    void LoadScene(int32_t sceneNum);

    // equipData from codeTable and equipTable: one list per Code row, rows copied in table order.
    void InitEquipData();
    // Whether UID is an outer garment whose catalogue row marks it sleeveless (a vest): the shirt
    // under it keeps its own sleeves. False for every other UID.
    bool IsSleevelessOuter(int32_t UID) const;
    // Whether list position `i` of category c and list position `j` of category k cannot be worn
    // together: either names the other's category in its "excludes" column. False for -1.
    bool Excludes(int32_t c, int32_t i, int32_t k, int32_t j) const;
    // The list positions of the colourways of the design at list position `designIndex` of category
    // `c`, in table order; empty when there is no design at that position.
    std::vector<int32_t> Colourways(int32_t c, int32_t designIndex) const;
    // Marks as free every item whose "item_{UID}" key the store holds (from an unlock in an earlier run).
    void InitAdItem();
    // Whether the choice is what a fresh character wears, so loading it needs no work.
    static bool IsDefaultEquip(int32_t menu, int32_t UID, int32_t hairColor);
    // The category of an item (or of a category code): the first category whose code is the UID
    // rounded toward zero to a multiple of 1000; -1 when none has it. -1 (no item) gives the reserved
    // category 0 when its code is 0, so callers test for "no item" first.
    int32_t CategoryOf(int32_t UID) const;
};

}  // namespace data
