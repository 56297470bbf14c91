#include "dressup/game_manager.h"

#include "data/data_manager.h"

namespace dressup {

void GameManager::Awake() {
    instance = this;
    data::DataManager* dm = data::DataManager::instance;
    equipState.assign(dm ? dm->equipCode.size() : 25, EquipState{});
    currentMainMenu = data::DataManager::Body;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int32_t GameManager::GetUID(int32_t c, int32_t i) const {
    data::DataManager* dm = data::DataManager::instance;
    if (!dm || i < 0 || c < 0 || c >= int32_t(dm->equipData.size()) || i >= int32_t(dm->equipData[c].size()))
        return -1;
    return dm->equipData[c][i].Id();
}

int32_t GameManager::GetIndex(int32_t c, int32_t UID) const {
    data::DataManager* dm = data::DataManager::instance;
    if (!dm || UID < 0 || c < 0 || c >= int32_t(dm->equipData.size())) return -1;
    const auto& list = dm->equipData[c];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Id() == UID) return int32_t(i);
    return -1;
}

}  // namespace dressup
