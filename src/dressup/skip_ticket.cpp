/*
 * Keeps a ticket count in the prefs and on a text label: Awake loads it, and each later change
 * updates the member, saves it, then redraws the label.
 */
#include "dressup/skip_ticket.h"

#include <string>

#include "data/data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace dressup {

void SkipTicket::Awake() {
    // Looked up before ShowTicket runs, which draws nothing without a label.
    textTicket = GetComponent<ui::Text>();
    LoadTicket();
    ShowTicket();
}

void SkipTicket::LoadTicket() {
    const store::PrefStore& prefs = world().prefs();
    m_ticket = prefs.HasKey(kKey) ? prefs.GetInt(kKey) : 0;
}

void SkipTicket::SaveTicket() { world().prefs().SetInt(kKey, m_ticket); }

void SkipTicket::ShowTicket() {
    if (!textTicket) return;
    // A label keyed in the locale table ("TicketCount") shows the count through its "{0}".
    if (!textTicket->localizationKey.empty())
        textTicket->localizationArgs = {std::to_string(m_ticket)};
    else
        textTicket->text = "x " + std::to_string(m_ticket);
}

void SkipTicket::AddTicket(int32_t ticket) {
    m_ticket += ticket;
    SaveTicket();
    ShowTicket();
}

void SkipTicket::UseTicket() {
    // At 0 nothing is spent, saved or announced.
    if (m_ticket <= 0) return;
    --m_ticket;
    SaveTicket();
    ShowTicket();
    // The ticket is already spent and saved by now; without an ad manager only the toast is
    // skipped.
    if (services::AdManager* ads = services::AdManager::instance)
        ads->ShowToast(data::DataManager::UseSkipAd);
}

}  // namespace dressup
