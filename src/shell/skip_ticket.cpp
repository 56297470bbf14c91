#include "shell/skip_ticket.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace shell {

void SkipTicket::Awake() {
    textTicket = GetComponent<ui::Text>();
    LoadTicket();
    ShowTicket();
}

void SkipTicket::LoadTicket() {
    const store::PrefStore& prefs = world().prefs();
    // A hand-edited or damaged count below zero reads as none.
    m_ticket = prefs.HasKey(kKey) ? std::max(0, prefs.GetInt(kKey)) : 0;
}

bool SkipTicket::SaveTicket() { return world().prefs().SetInt(kKey, m_ticket); }

void SkipTicket::ShowTicket() {
    if (!textTicket) return;
    // A label keyed in the locale table ("TicketCount") shows the count through its "{0}".
    if (!textTicket->localizationKey.empty())
        textTicket->localizationArgs = {std::to_string(m_ticket)};
    else
        textTicket->text = "x " + std::to_string(m_ticket);
}

void SkipTicket::AddTicket(int32_t ticket) {
    // Saturates: a count near the 32-bit limit plus a gift stays at the limit, never wraps negative.
    m_ticket = int32_t(std::clamp<int64_t>(int64_t(m_ticket) + ticket, 0, INT32_MAX));
    SaveTicket();
    ShowTicket();
}

void SkipTicket::UseTicket() {
    if (m_ticket <= 0) return;
    --m_ticket;
    SaveTicket();
    ShowTicket();
    if (services::AdManager* ads = services::AdManager::instance)
        ads->ShowToast(data::DataManager::UseSkipAd);
}

}  // namespace shell
