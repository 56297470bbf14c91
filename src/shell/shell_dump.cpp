/*
 * Turns the state of the touch effect and the locale service into JSON, reading the world without
 * changing it. DumpShell looks up both sources and leaves out the key of a missing one; DumpTouch
 * and DumpLocale each fill one object. Optional parts are tested before use, so a partly built
 * screen gives a smaller dump.
 */
#include "shell/shell_dump.h"

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/locale_dropdown.h"
#include "shell/locale_service.h"
#include "shell/touch_effect.h"

namespace shell {

namespace {

// The "screen" key appears only when the effect has a rect and a canvas above it; the other keys
// are set in every case.
nlohmann::json DumpTouch(TouchEffect& touch) {
    nlohmann::json j = nlohmann::json::object();
    const auto* rt = touch.GetComponent<ui::RectTransform>();
    const ui::Canvas* canvas = touch.gameObject()->GetComponentInParent<ui::Canvas>();
    if (rt && canvas) {
        const engine::Vec2 p = canvas->CanvasToScreen(rt->anchoredPosition);
        j["screen"] = {p.x, p.y};
    }
    // Defaults come first, so a reader finds both keys even when track 0 plays nothing.
    j["animation"] = nullptr;
    j["trackTime"] = 0;
    if (skeleton::SkeletonGraphic* view = touch.skeletonView.get(); view && view->valid())
        if (const skeleton::TrackEntry* e = view->state().GetCurrent(0)) {
            j["animation"] = e->AnimationName();
            j["trackTime"] = e->trackTime;
        }
    // Only the direct parent is searched for a scaler, while the canvas may be any ancestor. A
    // result of 0 means either no scaler or one that matches width.
    const ui::CanvasScaler* scaler =
        touch.transform().parent()
            ? touch.transform().parent()->gameObject()->GetComponent<ui::CanvasScaler>()
            : nullptr;
    j["match"] = scaler ? scaler->matchWidthOrHeight : 0.f;
    return j;
}

// Without a table, "selected" is an empty string and "locales" an empty array; "dropdown" is left
// out unless there is one to read.
nlohmann::json DumpLocale(const LocaleService& service, LocaleDropdown* dropdown) {
    nlohmann::json j = nlohmann::json::object();
    const ui::Localization* loc = service.localization.get();
    j["selected"] = loc ? loc->selected() : std::string();
    nlohmann::json locales = nlohmann::json::array();
    if (loc)
        for (const ui::Locale& l : loc->locales()) locales.push_back({{"code", l.code}, {"name", l.name}});
    j["locales"] = locales;
    // The language dropdown of the open screen, when its settings panel is shown.
    if (ui::Dropdown* d = dropdown ? dropdown->dropdown.get() : nullptr) {
        nlohmann::json options = nlohmann::json::array();
        for (const ui::DropdownOption& o : d->options) options.push_back(o.text);
        j["dropdown"] = {{"options", options}, {"value", d->value()}, {"expanded", d->expanded()}};
        // The label goes in after the assignment above, which replaces the whole "dropdown"
        // object.
        if (ui::Text* label = dropdown->textLabel.get()) {
            j["dropdown"]["label"] = label->text;
            j["dropdown"]["labelFontSize"] = label->fontSize;
        }
    }
    return j;
}

}  // namespace

nlohmann::json DumpShell(engine::World& world) {
    TouchEffect* touch = world.FindObjectOfType<TouchEffect>(true);
    const LocaleService* locales = LocaleService::Of(world);
    if (!touch && !locales) return nullptr;
    nlohmann::json j = nlohmann::json::object();
    if (touch) j["touchEffect"] = DumpTouch(*touch);
    // The touch effect is looked up with true, to include inactive objects; false here limits the
    // dropdown to a shown one.
    if (locales) j["locale"] = DumpLocale(*locales, world.FindObjectOfType<LocaleDropdown>(false));
    return j;
}

}  // namespace shell
