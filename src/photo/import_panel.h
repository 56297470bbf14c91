#pragma once
// The import panel: a photo the game made, dropped on the window (or given with --import), shows
// here with the question whether to dress the selected slot in its outfit. Confirming writes the
// outfit into DataManager::characterSlot's record in one batch, as a save does; cancelling changes
// nothing. A file that is not one of the game's photos, or whose code is damaged or from another
// version, is refused with a toast and nothing else happens. Locked and unknown items are left out
// (photo/outfit_import.h) and the toast says how many.
//
// A screen hosts it with one call in its layout (BuildImportPanel); the panel takes the files
// dropped while its screen shows (engine::World::droppedFiles) and the back key while it is open.
//
// Names for scripts: "PhotoImport" (the holder, always there), "ImportPanel" (the dimmer over the screen,
// shown while a photo waits), "ImportWindow", "ImportPicture", "ImportQuestion", "ImportConfirmButton",
// "ImportCancelButton".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "photo/outfit_import.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
class Text;
class Localization;
}  // namespace ui

namespace data {
class DataManager;
}

namespace photo {

class ImportPanel : public engine::Component {
  public:
    // layout
    engine::GameObject* panel = nullptr;  // hidden until a photo waits
    ui::Image* picture = nullptr;
    ui::Text* question = nullptr;
    std::shared_ptr<const ui::Localization> localization;
    int32_t hairColourCount = 8;
    // After an import: the screen shows the slot's new outfit (its preview).
    std::function<void(int32_t slot)> onImported;

    void Update() override;
    const char* TypeName() const override { return "ImportPanel"; }

    // Reads the file; true when the panel now shows its photo.
    bool Open(const std::string& path);
    void Confirm();
    void Cancel();

    // --- for the dump and the tests ---
    bool shown() const;
    const std::string& file() const { return file_; }
    int leftOut() const { return pending_.leftOut; }
    // "imported", "cancelled", "refused" (with the reason in lastDetail), or "" before any.
    const std::string& lastResult() const { return lastResult_; }
    const std::string& lastDetail() const { return lastDetail_; }
    int32_t lastSlot() const { return lastSlot_; }

  private:
    std::string Text(const char* key) const;
    void Toast(const std::string& text);
    void Hide();

    OutfitImport pending_;
    std::string file_;
    std::string lastResult_, lastDetail_;
    int32_t lastSlot_ = -1;
    // The run's catalogue and selected slot, taken on first use.
    data::DataManager* Data();
    engine::Ref<data::DataManager> dm_;
};

// Builds the panel under `parent` (a canvas, or a popup canvas above the screen's UI), hidden.
ImportPanel* BuildImportPanel(engine::GameObject& parent,
                              std::shared_ptr<const ui::Localization> localization);

}  // namespace photo
