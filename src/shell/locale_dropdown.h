#pragma once
// The language choice in the settings panel: a dropdown with one option per locale of the shared
// table (shell/locale_service.h), each under the language's own name, showing the current one.
// Picking an option switches the whole game to that language at once.
//
// The dropdown is filled by a routine that waits for the shared table, so the language list is never
// built from a table still loading; the value-change hook is attached only after the dropdown shows
// the current language, so filling it switches nothing.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Dropdown;
class Text;
}  // namespace ui

namespace shell {

class LocaleDropdown : public engine::Component {
  public:
    // The caption's font size: "Bahasa Indonesia" is the one name that needs a smaller size to fit.
    static constexpr const char* kSmallName = "Bahasa Indonesia";
    static constexpr int kSmallFontSize = 43, kFontSize = 50;

    engine::Ref<ui::Dropdown> dropdown;
    engine::Ref<ui::Text> textLabel;  // the dropdown's caption

    void Start() override;
    // Makes the locale at `index` of the shared table's list the selected one (class-level: the
    // running game's table).
    static void LocaleSelected(int index);
    // Bound to the dropdown's tap; sizes the caption for the name it shows.
    void ClickDropdown();
    const char* TypeName() const override { return "LocaleDropdown"; }

    // The caption's font size for a language name.
    static int FontSizeFor(const std::string& name) {
        return name == kSmallName ? kSmallFontSize : kFontSize;
    }

  private:
    engine::Routine Fill();
};

}  // namespace shell
