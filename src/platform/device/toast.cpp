/*
 * Shows one message at a time in a pill that fits its text, fades and hides itself. Show stores
 * the text and restarts a countdown; Update runs it down by the world's frame time, retries the
 * fit while the text could not be measured, and sets the opacity. A countdown above zero is what
 * counts as showing, so the panel is switched on and off together with it.
 */
#include "platform/device/toast.h"

#include <algorithm>
#include <cmath>

#include "platform/device/rounded_panel.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/layout_builder.h"

namespace device {

namespace {
constexpr float kMaxWidth = 620, kPadX = 36, kPadY = 22, kBottom = 190;
constexpr int kFontSize = 30;
const engine::Color kBack{0.16f, 0.14f, 0.17f, 0.9f};
// text() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;
}  // namespace

Toast* Toast::Create(engine::World& world) {
    if (Toast* existing = world.FindObjectOfType<Toast>(true)) return existing;
    const ui::LayoutBuilder b(world);
    engine::GameObject* root = b.OverlayCanvas("Toast", kSortingOrder);

    engine::GameObject* panel = b.Pinned("ToastPanel", root, {0.5f, 0}, {0.5f, 0}, {0, kBottom}, {300, 80});
    auto* rt = panel->GetComponent<ui::RectTransform>();
    auto* back = panel->AddComponent<RoundedPanel>();
    back->color = kBack;
    back->raycastTarget = false;

    ui::Text* text =
        b.Text(b.Stretched("ToastText", panel, kPadX, kPadY, kPadX, kPadY), "", {.size = kFontSize});

    auto* toast = root->AddComponent<Toast>();
    toast->panel_ = panel;
    toast->back_ = back;
    toast->label_ = text;
    toast->panelRect_ = rt;
    panel->SetActive(false);
    return toast;
}

// text_ keeps the last message after it has gone, hence the test.
const std::string& Toast::text() const { return showing() ? text_ : kNone; }

void Toast::Show(const std::string& text) {
    text_ = text;
    remaining_ = kShortSeconds;
    ++shownCount_;
    // The new text may need another size, so the earlier fit no longer counts.
    fitted_ = false;
    if (ui::Text* label = label_.get()) label->text = text;
    if (engine::GameObject* p = panel_.get()) p->SetActive(true);
    Fit();
    ApplyAlpha();
}

// The pill hugs its text; a long text wraps inside the widest pill. Measuring needs the font, which
// a world without resources has not, so it is tried again each frame until it works.
void Toast::Fit() {
    ui::Text* label = label_.get();
    ui::RectTransform* rt = panelRect_.get();
    if (!label || !rt || fitted_) return;
    const engine::Vec2 one = label->PreferredSize();
    // Leaving fitted_ false here is what makes Update try again.
    if (one.x <= 0) return;
    fitted_ = true;
    const float inner = kMaxWidth - 2 * kPadX;
    // The room for text is 620 - 72 = 548, so a text 1000 wide takes 2 lines; at 36 a line the
    // pill becomes 620 x 116.
    const float lines = std::max(1.f, std::ceil(one.x / inner));
    const float width = std::min(one.x, inner) + 2 * kPadX;
    rt->sizeDelta = {width, one.y * lines + 2 * kPadY};
    if (RoundedPanel* back = back_.get()) back->radius = std::min(rt->sizeDelta.y * 0.5f, 40.f);
}

void Toast::ApplyAlpha() {
    const float shown = kShortSeconds - remaining_;
    // Fades in from half strength, so the frame of the Show already says something.
    const float in = 0.5f + 0.5f * shown / kFadeSeconds, out = remaining_ / kFadeSeconds;
    // The lower ramp wins: 0.1 s after Show they give 0.75 and 9.5, so 0.75; with 0.05 s left the
    // second gives 0.25.
    const float a = std::clamp(std::min(in, out), 0.f, 1.f);
    // Scaled by the pill's own alpha, so it peaks at 0.9 and not at 1.
    if (RoundedPanel* back = back_.get()) back->color.a = kBack.a * a;
    if (ui::Text* label = label_.get()) label->color.a = a;
}

void Toast::Update() {
    if (remaining_ <= 0) return;
    Fit();
    remaining_ -= world().deltaTime();
    // The frame that uses up the time hides the panel and skips the fade.
    if (remaining_ <= 0) {
        remaining_ = 0;
        if (engine::GameObject* p = panel_.get()) p->SetActive(false);
        return;
    }
    ApplyAlpha();
}

}  // namespace device
