/*
 * Offers the outfit read from a photo file and, on a yes, writes it to the selected slot. Update
 * passes a dropped file to Open, which reads it, keeps the result in pending_ and shows the panel.
 * Confirm applies pending_ and Cancel drops it; both end in Hide, which empties it again.
 * BuildImportPanel makes the objects and ties the buttons to these methods.
 */
#include "photo/import_panel.h"

#include <filesystem>

#include "data/data_manager.h"
#include "photo/photo_layout.h"
#include "platform/device/localization.h"
#include "platform/device/toast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"

namespace photo {

namespace {

// "{0}", "{1}" in a localised text, as the table writes them.
std::string Fill(std::string text, const std::string& a, const std::string& b = {}) {
    // Each search starts again at the front, so a value must not contain its own mark or the loop
    // would not end; the callers pass plain numbers. A mark whose value is left out is replaced by
    // nothing.
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, *value);
    return text;
}

// Errors without a text of their own share the "not a photo" message.
const char* RefusalKey(ImportError e) {
    switch (e) {
        case ImportError::OtherVersion:
            return "ImportOtherVersion";
        case ImportError::Damaged:
            return "ImportDamaged";
        default:
            return "ImportNotPhoto";
    }
}

// Slots are counted from 1 where the player reads them.
std::string SlotName(int32_t slot) { return std::to_string(slot + 1); }

}  // namespace

// Without a localization the key itself is shown.
std::string ImportPanel::Text(const char* key) const {
    return localization ? std::string(localization->Get(key)) : key;
}

void ImportPanel::Toast(const std::string& text) { device::Toast::Create(world())->Show(text); }

bool ImportPanel::shown() const { return panel && panel->activeSelf(); }

void ImportPanel::Update() {
    // The latest photo wins when several arrive in one frame.
    const auto& dropped = world().droppedFiles();
    if (!dropped.empty()) Open(dropped.back());
    // The back key is consumed only while the panel is open; otherwise it is left for the rest of
    // the screen.
    if (shown() && world().backKeyDown()) {
        world().ConsumeBackKey();
        Cancel();
    }
}

data::DataManager* ImportPanel::Data() {
    // Looked up again for as long as the reference is empty, so a manager that appears later is
    // still found.
    if (!dm_) dm_ = data::DataManager::instance;
    return dm_.get();
}

bool ImportPanel::Open(const std::string& path) {
    data::DataManager* dm = Data();
    if (!dm) return false;
    // Read into a local first: a refused file leaves a photo already on offer, with its pending_
    // and file_, as it was.
    OutfitImport read = ReadOutfitImportFile(path, *dm, hairColourCount);
    if (!read.ok()) {
        lastResult_ = "refused";
        lastDetail_ = read.detail;
        Toast(Text(RefusalKey(read.error)));
        return false;
    }
    pending_ = std::move(read);
    file_ = path;
    lastDetail_.clear();
    if (picture) picture->sprite = PictureSprite(world(), pending_.picture);
    // Slot 0 reads as "1" in the question.
    if (question) question->text = Fill(Text("ImportQuestion"), SlotName(dm->characterSlot));
    if (panel) panel->SetActive(true);
    return true;
}

void ImportPanel::Hide() {
    if (panel) panel->SetActive(false);
    if (picture) picture->sprite = nullptr;
    pending_ = {};
    file_.clear();
}

void ImportPanel::Confirm() {
    data::DataManager* dm = Data();
    // Without stored preferences there is nowhere to write, so the panel stays open and no result
    // is recorded.
    if (!shown() || !dm || !world().hasPrefs()) return;
    const int32_t slot = dm->characterSlot;
    if (!ApplyImport(world().prefs(), *dm, slot, pending_.outfit)) {
        // The store's listener has told the player; the photo stays offered for another try.
        lastResult_ = "refused";
        lastDetail_ = "the player's data could not be written";
        return;
    }
    // Copied now because Hide resets pending_, and the count is still needed for the toast.
    const int left = pending_.leftOut;
    lastResult_ = "imported";
    lastSlot_ = slot;
    Hide();
    // For slot 0 with 4 items left out, {0} becomes "1" and {1} becomes "4".
    Toast(left ? Fill(Text("ImportLeftOut"), SlotName(slot), std::to_string(left))
               : Fill(Text("ImportDone"), SlotName(slot)));
    // Called last, so the callback finds the panel closed and lastResult() already set.
    if (onImported) onImported(slot);
}

void ImportPanel::Cancel() {
    // A cancel with the panel hidden must not overwrite the result of the import before it.
    if (!shown()) return;
    lastResult_ = "cancelled";
    Hide();
}

ImportPanel* BuildImportPanel(engine::GameObject& parent,
                              std::shared_ptr<const ui::Localization> localization) {
    // Takes a copy of the localization, since the component receives the original by move further
    // down.
    const PhotoParts b(parent.world(), localization);
    // The component stays awake on a bare holder to hear of drops while the panel is hidden.
    engine::GameObject* holder = b.Stretched("PhotoImport", &parent);
    engine::GameObject* dim = b.Stretched("ImportPanel", holder);
    dim->AddComponent<ui::Image>()->color = {0.24f, 0.13f, 0.22f, 0.6f};  // swallows taps under it

    engine::GameObject* window = b.Window("ImportWindow", dim, {600, 1000});
    engine::GameObject* title = b.Pinned("ImportTitle", window, {0.5f, 1}, {0.5f, 0.5f}, {0, -58}, {520, 70});
    b.InsetLabel(title, "ImportTitleText", "ImportTitle", 38, {0, 0, 0, 0}, true);
    // A 720 x 1280 photo at 0.45.
    engine::GameObject* frame =
        b.Pinned("ImportFrame", window, {0.5f, 1}, {0.5f, 0.5f}, {0, -420}, {340, 596});
    // The white frame shows as a border around the picture: (340 - 324) / 2 = 8 units at the sides
    // and (596 - 576) / 2 = 10 above and below.
    frame->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
    engine::GameObject* pic =
        b.Pinned("ImportPicture", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {324, 576});
    auto* image = pic->AddComponent<ui::Image>();
    // A photo of other proportions is fitted inside the area, not stretched.
    image->preserveAspect = true;
    image->raycastTarget = false;
    engine::GameObject* q = b.Pinned("ImportQuestion", window, {0.5f, 0}, {0.5f, 0.5f}, {0, 215}, {520, 110});
    ui::Text* question = b.InsetLabel(q, "ImportQuestionText", "ImportQuestion", 32, {0, 0, 0, 0});
    question->localizationKey.clear();  // filled with the slot's number when a photo comes

    auto* component = holder->AddComponent<ImportPanel>();
    // The buttons hold a checked reference, so a tap after the component is gone does nothing.
    const engine::Ref<ImportPanel> self(component);
    b.Pill(window, "ImportConfirmButton", {-135, 95}, "Import", [self] {
        if (self) self->Confirm();
    });
    b.Pill(
        window, "ImportCancelButton", {135, 95}, "Cancel",
        [self] {
            if (self) self->Cancel();
        },
        "grey");
    component->panel = dim;
    component->picture = image;
    component->question = question;
    component->localization = std::move(localization);
    // Only the dimmer is switched off, and the window goes with it as its child; Open switches it
    // on.
    dim->SetActive(false);
    return component;
}

}  // namespace photo
