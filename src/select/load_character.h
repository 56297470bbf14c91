#pragma once
// The character-select preview: a composer that, instead of reacting to item buttons, replays a
// slot's saved outfit onto its own skeleton. Each load starts from a fresh character (the look the
// dress-up screen shows before anything is chosen) and then puts on what the record holds; pets,
// the background and the pose are the dress-up screen's and never show here.
//
// The record is the player's data and is not trusted: a value not in the writer's form, or an item
// of another category or unknown to the catalogue, leaves its category fresh and the load goes on.
//
// The preview is its own composer's outfit state: what the record being replayed has chosen. It
// shows no item list, stickers, background or popup.
#include <string>
#include <vector>

#include "character/equip_system.h"
#include "character/outfit_state.h"
#include "data/category_facts.h"

namespace charselect {

class LoadCharacter : public character::EquipSystem, public character::OutfitState {
  public:
    int UID = 0;         // the last non-hair value read
    int count = 0;       // categories to walk: equipCode's length, set at start
    int splitCount = 0;  // bars in the last hair value read
    static constexpr int bodyIndex = 1, banghairIndex = 7, backhairIndex = 8, sidehairIndex = 9,
                         shirtIndex = 10, pantsIndex = 13, shoesIndex = 15, neckacc2Index = 17, petIndex = 22,
                         backgroundIndex = 23, poseIndex = 24;
    std::string key;                   // the store key being read
    std::string layerKey;              // "layer_" + key, for the three layer categories
    std::vector<std::string> dataArr;  // the parts of the last hair value with a bar
    int currentCharacterSlot = -1;     // the slot this preview shows; -1 before its first load

    // The composer's first-frame step, then: the preview named "0" loads the selected slot at once,
    // the other hides until the screen shows it.
    void Start() override;
    const char* TypeName() const override { return "LoadCharacter"; }

    // Dresses the preview in DataManager::characterSlot's record. With `isDelay` one category with
    // a record per frame (a full record takes 24 frames after the first step); without, all at once.
    engine::Routine LoadCoordi(bool isDelay);
    void initPose();

    // Whether a load is running, for the screen's dump.
    bool loading() const { return loading_; }

    LoadCharacter() { outfit = this; }
    Choice Chosen(int32_t c) const override;
    int32_t HairColour(int32_t c) const override;
    int32_t ShownCategory() const override { return -1; }
    void TakeOff(int32_t c) override;
    void SetHairColour(int32_t c, int32_t colour) override;

  private:
    // What the record has chosen in one category so far.
    struct Worn {
        Choice choice;
        int32_t hairColour = data::kDefaultHairColour;
    };

    void ResetToFresh();
    void ApplyValue(int c, const std::string& value, int slot);
    // The list position of uid in category c; -1 when the catalogue has no such item there.
    int IndexOf(int c, int uid) const;
    void Choose(int c, int uid, int index) {
        if (c >= 0 && c < int(worn_.size())) worn_[size_t(c)].choice = {index, uid};
    }

    bool isDelay_ = false;
    int outerUID_ = -1;
    int loop_ = 0;
    bool loading_ = false;
    std::vector<Worn> worn_;  // by category, from the fresh character of the running load
};

}  // namespace charselect
