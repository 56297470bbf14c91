#pragma once
// A small content pack for character tests, written into a temporary folder: a catalogue whose
// categories have one, several and hair parts, a skeleton with one slot per part and layer slot, a
// template skin, and tiny sprites, some deliberately missing:
//   Shirt 10002 has no part 5, Pants 13002 no part 3, Skirt 12002 no part 2, Banghair 7003 no colour 4.
// Every sprite of the pack is 4 x 6 pixels except those named in `sizes` below.
#include <filesystem>
#include <memory>
#include <string>

#include "data/catalogue.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/store/prefs.h"

namespace character {
class EquipCharacter;
class EquipVisualComponent;
}  // namespace character
namespace dressup {
class GameManager;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace testing_support {

std::filesystem::path WriteCharacterPack();

// A world on that pack with DataManager (from the pack's catalogue), a GameManager and the
// character (SkeletonAnimation + EquipVisualComponent + EquipCharacter), started.
struct CharacterWorld {
    std::filesystem::path pack;
    data::Catalogue catalogue;
    store::PrefStore prefs;
    std::unique_ptr<render::Resources> resources;
    std::unique_ptr<engine::World> world;
    character::EquipCharacter* composer = nullptr;
    character::EquipVisualComponent* visual = nullptr;
    skeleton::SkeletonAnimation* view = nullptr;
    dressup::GameManager* game = nullptr;

    CharacterWorld();
    ~CharacterWorld();
    // The sprite path the slot whose setup attachment is `part` shows, "" when it shows nothing.
    std::string Shows(const std::string& part);
    std::string CurrentAnimation();
};

}  // namespace testing_support
