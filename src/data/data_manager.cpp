#include "data/data_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "build_config.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"

namespace data {
namespace {

static_assert(kCategoryNames[DataManager::Body] == "Body" && kCategoryNames[DataManager::Shirt] == "Shirt" &&
                  kCategoryNames[DataManager::Pose] == "Pose",
              "DataManager::Equip and the catalogue's category list must number the categories alike");

constexpr int32_t kDefaultSlotMax = 2;
constexpr int32_t kSlotLimit = 20;

}  // namespace

DataManager::DataManager() : gameVer(DRESSUP_GAME_VERSION) {}

DataManager::~DataManager() {
    if (instance == this) instance = nullptr;
}

void DataManager::Awake() {
    if (instance && instance != this) {
        // A copy in a later screen's layout: the first one keeps the catalogue and the settings.
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());

    isPopup = false;
    rewardType = GetItem;
    characterSlot = 0;
    characterSlotLimit = kSlotLimit;

    equipCode.clear();
    for (const CodeData& row : codeTable.dataArray) equipCode.push_back(row.Id());
    // Each layer switch starts as its category says: only the shirt's is on.
    std::vector<int32_t> row(equipCode.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) row[c] = Category(int(c)).layerOn ? 1 : 0;
    layerState.assign(size_t(characterSlotLimit), row);
    InitEquipData();
    InitAdItem();

    // Defaults only: the splash screen replaces them with the stored settings, or stores them on a first run.
    characterSlotMax = kDefaultSlotMax;
    gameVer = DRESSUP_GAME_VERSION;
    musicOn = 1;
    soundOn = 1;
}

void DataManager::InitEquipData() {
    equipData.clear();
    equipData.reserve(codeTable.dataArray.size());
    for (size_t k = 0; k < codeTable.dataArray.size(); ++k) {
        std::vector<EquipData>& items = equipData.emplace_back();
        // Entry 0 is the reserved category: never shown, whatever table a layout put there.
        if (k == 0 || k >= equipTable.size()) continue;
        const auto& rows = equipTable[k].dataArray;
        items.reserve(rows.size());
        for (const ItemRow& r : rows) {
            EquipData& item = items.emplace_back(r.Id(), r.Adtype());
            item.SetDesignIndex(int32_t(items.size() - 1));
            // The loader made sure the design's row is in the table; it may stand after its colourway.
            for (size_t h = 0; r.Design() != 0 && h < rows.size(); ++h)
                if (rows[h].Id() == r.Design()) item.SetDesignIndex(int32_t(h));
        }
    }
}

bool DataManager::IsSleevelessOuter(int32_t UID) const {
    if (size_t(Outer) >= equipTable.size()) return false;
    for (const ItemRow& r : equipTable[size_t(Outer)].dataArray)
        if (r.Id() == UID) return r.Sleeveless();
    return false;
}

bool DataManager::Excludes(int32_t c, int32_t i, int32_t k, int32_t j) const {
    auto row = [&](int32_t cat, int32_t at) -> const ItemRow* {
        if (cat < 1 || cat >= int32_t(equipTable.size()) || at < 0) return nullptr;
        const auto& rows = equipTable[size_t(cat)].dataArray;
        return at < int32_t(rows.size()) ? &rows[size_t(at)] : nullptr;
    };
    const ItemRow* a = row(c, i);
    const ItemRow* b = row(k, j);
    return a && b && (a->Excludes() == k || b->Excludes() == c);
}

std::vector<int32_t> DataManager::Colourways(int32_t c, int32_t designIndex) const {
    std::vector<int32_t> out;
    if (c < 0 || c >= int32_t(equipData.size()) || designIndex < 0) return out;
    const auto& items = equipData[size_t(c)];
    if (designIndex >= int32_t(items.size()) || items[size_t(designIndex)].DesignIndex() != designIndex)
        return out;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].DesignIndex() == designIndex) out.push_back(int32_t(i));
    return out;
}

void DataManager::InitAdItem() {
    if (!world().hasPrefs()) return;
    const store::PrefStore& prefs = world().prefs();
    char key[32] = "item_";
    for (auto& items : equipData) {
        for (EquipData& item : items) {
            char* end = std::to_chars(key + 5, key + sizeof key, item.Id()).ptr;
            // Only the key's presence counts: any value under it means unlocked.
            if (prefs.HasKey(std::string_view(key, size_t(end - key)))) item.SetAdtype(None);
        }
    }
}

bool DataManager::IsDefaultEquip(int32_t menu, int32_t UID, int32_t hairColor) {
    if (!Category(menu).defaultItem) return UID == -1;
    // A fresh character's hair is item 1 in the default colour; "no item" (-1) is never item 1.
    return ItemNumber(UID) == 1 && (!Category(menu).hair || hairColor == kDefaultHairColour);
}

int32_t DataManager::CategoryOf(int32_t UID) const { return CategoryOfUID(equipCode, UID); }

void DataManager::LoadGame() {
    const store::PrefStore& prefs = world().prefs();
    characterSlotMax = prefs.GetInt("characterSlotMax");
    gameVer = prefs.GetString("gameVer");
    musicOn = prefs.GetInt("musicOn");
    soundOn = prefs.GetInt("soundOn");
    reduceMotion = prefs.GetInt("reduceMotion");
    ReadLastSlot();
}

void DataManager::ReadLastSlot() {
    // Bounded by the open slots where the slot list is built (character select).
    characterSlot = std::max(0, world().prefs().GetInt(kLastSlotKey, 0));
}

void DataManager::RememberSlot() { world().prefs().SetInt(kLastSlotKey, characterSlot); }

void DataManager::SaveGame() {
    world().prefs().Batch([this](store::PrefStore& prefs) {
        prefs.SetInt("characterSlotMax", characterSlotMax);
        prefs.SetString("gameVer", gameVer);
        prefs.SetInt("musicOn", musicOn);
        prefs.SetInt("soundOn", soundOn);
    });
}

void DataManager::LoadOrCreateSettings() {
    store::PrefStore& prefs = world().prefs();
    const std::optional<int32_t> slots = prefs.TryGetInt("characterSlotMax");
    const std::optional<std::string> version = prefs.TryGetString("gameVer");
    const std::optional<int32_t> music = prefs.TryGetInt("musicOn");
    const std::optional<int32_t> sound = prefs.TryGetInt("soundOn");
    ReadLastSlot();
    // Whatever is missing keeps the default set in Awake, and is stored as it stands.
    if (slots) characterSlotMax = *slots;
    if (version) gameVer = *version;
    if (music) musicOn = *music;
    if (sound) soundOn = *sound;
    reduceMotion = prefs.GetInt("reduceMotion");  // an optional setting: absent is off, nothing to store
    if (slots && version && music && sound) return;
    prefs.Batch([&](store::PrefStore& p) {
        if (!slots) p.SetInt("characterSlotMax", characterSlotMax);
        if (!version) p.SetString("gameVer", gameVer);
        if (!music) p.SetInt("musicOn", musicOn);
        if (!sound) p.SetInt("soundOn", soundOn);
    });
}

void DataManager::LoadScene(int32_t sceneNum) {
    // The numbers are the scene registry's (start-up numbers the world's scenes from it).
    const std::string_view name = world().NumberedScene(sceneNum);
    if (!name.empty()) world().LoadScene(name);
}

}  // namespace data
