/*
 * Builds one JSON object from the live ad manager's flags and load states, the toast object's text
 * and the data manager's popup flag; it only reads, and a missing toast or data manager gives an
 * empty text or false.
 */
#include "services/ad_dump.h"

#include "data/data_manager.h"
#include "platform/device/toast.h"
#include "platform/engine/world.h"
#include "services/ad_manager.h"

namespace services {

nlohmann::json DumpAds(engine::World& world) {
    const AdManager* ads = AdManager::instance;
    if (!ads) return nullptr;
    const device::Toast* toast = world.FindObjectOfType<device::Toast>(true);
    const data::DataManager* dm = data::DataManager::instance;
    // Each inner pair begins with a string, so the JSON library makes an object of the list and
    // not an array.
    return {
        {"bannerLoaded", ads->isBannerAdLoaded},
        {"bannerHeight", ads->GetBannerSize()},
        {"interstitialLoaded", ads->interstitial && ads->interstitial->IsLoaded()},
        {"rewardedLoaded", ads->rewardedAd && ads->rewardedAd->IsLoaded()},
        {"isRequestInterstitialAd", ads->isRequestInterstitialAd},
        {"isRequestRewardAd", ads->isRequestRewardAd},
        {"toast", toast ? toast->text() : ""},
        {"isToastMessage", ads->isToastMessage},
        {"isPopup", dm && dm->isPopup},
    };
}

}  // namespace services
