#pragma once
// The entries behind the dress-up screen's two lists and the character-select slot list. The
// selection marks live here, not in the cells: the list views recycle their cells, so a cell only
// shows whatever entry it was given last. Cells and their screen's controller share the entries
// (shared_ptr), so a cell never points into a list that a category change has rebuilt.
#include <cstdint>

namespace data {

// One entry of the category menu (the character-select slot list uses the same kind of entry).
class ListItemData {
  public:
    explicit ListItemData(int32_t id) : m_id(id) {}

    // In the menu, the category number (1 Body .. 24 Pose).
    int32_t Id() const { return m_id; }
    bool IsSelected = false;

  private:
    int32_t m_id;
};

// One item of the grid.
class EquipItemData {
  public:
    EquipItemData(int32_t index, int32_t id, int32_t adType) : m_index(index), m_id(id), m_adType(adType) {}

    // Position in DataManager::equipData[c]; the same number as GameManager::EquipState::index.
    int32_t Index() const { return m_index; }
    // The item's UID.
    int32_t Id() const { return m_id; }
    // 1 interstitial, 2 rewarded: locked. Every other value is free. The unlock flow sets it to 0.
    int32_t AdType() const { return m_adType; }
    void SetAdType(int32_t v) { m_adType = v; }
    bool IsLocked() const { return m_adType == 1 || m_adType == 2; }
    bool IsSelected = false;

  private:
    int32_t m_index;
    int32_t m_id;
    int32_t m_adType;
};

}  // namespace data
