#pragma once
// The dress-up screen's controller: the per-category selection, the category shown, and the
// objects of the screen that the outfit controller and the composer work on.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace ui {
class Toggle;
class ToggleGroup;
class ListView;
class RectTransform;
}  // namespace ui
namespace skeleton {
class SkeletonGraphic;
}
namespace character {
class EquipCharacter;
}

namespace dressup {

class GameManager : public engine::Component {
public:
    struct EquipState {
        int32_t index = -1;     // position in DataManager.equipData[c]; -1: nothing chosen
        int32_t hairColor = 3;  // counted from 1; only the three hair categories use it
    };

    inline static GameManager* instance = nullptr;

    character::EquipCharacter* equipCharacter = nullptr;       // layout
    skeleton::SkeletonGraphic* effectgetSkeleton = nullptr;    // layout
    std::vector<EquipState> equipState;                        // one per category, made in Awake
    int32_t currentMainMenu = 1;                               // Body
    ui::ToggleGroup* colorToggleGroup = nullptr;               // layout
    ui::Toggle* colorHairAllToggle = nullptr;                  // layout
    engine::GameObject* colorPanel = nullptr;                  // layout
    engine::GameObject* accessoryObject = nullptr;             // layout: the sticker template
    engine::Transform* accessoryTransform = nullptr;           // layout: the stickers' parent
    ui::RectTransform* sideUITransform = nullptr;              // layout
    ui::RectTransform* gameUITransform = nullptr;              // layout
    engine::Transform* coordiViewTransform = nullptr;          // layout
    bool isSideScroll = false;
    bool isHideScroll = false;
    ui::Toggle* layerToggle = nullptr;                         // layout
    engine::GameObject* layerButtonObject = nullptr;           // layout
    engine::GameObject* recycleButtonObject = nullptr;         // layout
    engine::GameObject* PopupObject = nullptr;                 // layout
    engine::GameObject* bgObject = nullptr;                    // layout

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "GameManager"; }

    // UID of equipData[c][i]; -1 for a negative or out-of-range position.
    int32_t GetUID(int32_t c, int32_t i) const;
    // First position of UID in equipData[c]; -1 when negative or absent.
    int32_t GetIndex(int32_t c, int32_t UID) const;
    static bool isHairMenu(int32_t c) { return c >= 7 && c <= 9; }
};

}  // namespace dressup
