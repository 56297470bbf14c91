#pragma once
// The run's one locale table. Every label of every screen, the popups and the toast texts read it,
// so a change of language shows everywhere at once and on every screen built later.
//
// It sits on a surviving object "LocaleService". When it is made it restores the player's choice
// from the preference store (key "locale", the locale's code as a string; a missing or unknown code
// leaves the system's language), and from then on every change of locale is stored there and
// told to onLocaleChanged (the toast texts listen).
//
// A layout takes the table with SharedLocalization(world):
//
//   text->localization = shell::SharedLocalization(world);
//   text->localizationKey = "Save";
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/ui/event.h"

namespace engine {
class World;
}
namespace ui {
class Localization;
}

namespace shell {

class LocaleService : public engine::Component {
  public:
    static constexpr const char* kPrefKey = "locale";
    // The service of the running game, for the class-level language switch of LocaleDropdown.
    inline static LocaleService* instance = nullptr;

    std::shared_ptr<ui::Localization> localization;
    // After each change of locale (already stored), with the new code.
    ui::Event<const std::string&> onLocaleChanged;

    ~LocaleService() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "LocaleService"; }

    // Makes the surviving service around `table`, restoring the stored choice into it.
    static LocaleService* Create(engine::World& world, std::shared_ptr<ui::Localization> table);
    // The world's service, or null.
    static LocaleService* Of(const engine::World& world);
};

// The world's shared table. Without a service yet, one is made around `table`, else around the
// pack's table; null only when there is no table at all (a pack without Locales/strings.csv, a world
// without resources), and labels then show their keys.
std::shared_ptr<ui::Localization> SharedLocalization(engine::World& world,
                                                     std::shared_ptr<ui::Localization> table = nullptr);

}  // namespace shell
