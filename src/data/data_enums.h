#pragma once
// The names the screens share through DataManager without needing the manager itself: which screen
// shows, what a reward delivers, the category numbers, an item's lock and the toasts. DataManager
// derives from DataEnums, so DataManager::Equip, DM::Pet and data::DataEnums::Pet are one name; a
// file that only names these includes this header, and touching the manager does not rebuild it.
#include <cstdint>

namespace data {

struct DataEnums {
    // The screen that is showing.
    enum GameState : int32_t { Splash = 0, Title = 1, CharacterSelect = 2, MainGame = 3 };
    // What the next granted advertisement reward or ticket delivers.
    enum RewardType : int32_t { GetItem = 0, AddSlot = 1, Ticket = 2 };
    // Category numbers; arrays by category have 25 entries, entry 0 is reserved and never shown.
    enum Equip : int32_t {
        Body = 1,
        Brow,
        Eye,
        Mouth,
        Faceacc,
        Faceacc2,
        Banghair,
        Backhair,
        Sidehair,
        Shirt,
        Outer,
        Skirt,
        Pants,
        Socks,
        Shoes,
        Neckacc1,
        Neckacc2,
        Earrings,
        Bag,
        Hairacc,
        Glasses,
        Pet,
        Background,
        Pose
    };
    // An item's lock. Any value other than these three behaves as None.
    enum AdType : int32_t { None = 0, Interstitial = 1, Reward = 2 };
    enum ToastMessage : int32_t {
        NetworkError = 0,
        AdFailed = 1,
        CharacterSlotMax = 2,
        UseSkipAd = 3,
        GetTicketFree = 4,
        // The store refused a write: what the player just did is not kept.
        SaveFailed = 5,
        // The store was read but can take no writes this run (read-only file or folder, held elsewhere).
        StoreReadOnly = 6,
        // A sticker more than the outfit may hold (data::record::kMaxStickers).
        StickerMax = 7,
        // A photo's file could not be written (full or read-only storage): not saved, nothing to share.
        PhotoNotSaved = 8,
        // The outfit was saved.
        Saved = 9,
        // A rewarded ad closed before its reward: nothing was unlocked.
        RewardNotEarned = 10,
        // Today's tickets from ads are all taken.
        TicketAdLimit = 11
    };
};

}  // namespace data
