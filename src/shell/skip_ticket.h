#pragma once
// The ad-skip ticket counter. Each screen that offers tickets (dress-up, character select) has one,
// on the text that shows the count; that object carries the tag "SkipTicket", by which the screen,
// the unlock flow and the free gift find it.
//
// The count lives in the preference store under "skipTicket" and is written at every change. It
// never goes below 0 and saturates at the largest 32-bit count.
#include <cstdint>

#include "platform/engine/component.h"

namespace ui {
class Text;
}

namespace shell {

class SkipTicket : public engine::Component {
  public:
    static constexpr const char* kTag = "SkipTicket";
    static constexpr const char* kKey = "skipTicket";

    ui::Text* textTicket = nullptr;  // the text on the same object

    int32_t Ticket() const { return m_ticket; }
    void SetTicket(int32_t value) { m_ticket = value; }

    // Takes the text of its object, reads the stored count and shows it.
    void Awake() override;
    const char* TypeName() const override { return "SkipTicket"; }

    void LoadTicket();
    // Whether the store took the count (a refused write is told to the player by the store's listener).
    bool SaveTicket();
    // "x " and the count.
    void ShowTicket();
    void AddTicket(int32_t ticket);
    // One ticket less, stored and shown, and the toast that says so; nothing at 0.
    void UseTicket();
    bool isTicket() const { return m_ticket > 0; }

  private:
    int32_t m_ticket = 0;
};

}  // namespace shell
