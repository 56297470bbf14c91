#include "platform/device/share_sheet.h"

#include <SDL.h>

#include <filesystem>
#include <functional>

#ifdef __EMSCRIPTEN__
#include "platform/device/browser.h"
#endif
#include "platform/device/rounded_panel.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_builder.h"

namespace device {

namespace {
constexpr int kSortingOrder = 31500;  // over the game and its ads, under the toast
const engine::Color kCard{0.98f, 0.97f, 0.98f, 1}, kInk{0.2f, 0.18f, 0.22f, 1},
    kAction{0.86f, 0.9f, 0.98f, 1};

std::string FileUrl(const std::filesystem::path& p) { return "file://" + p.string(); }

// Shows the file's path on the card and keeps it for the actions. The back key closes the sheet
// and goes no further, as a phone's does (the sheet survives scene changes, so it updates before
// any screen's controller).
class SharePanelState : public engine::Component {
  public:
    std::string path;
    engine::Ref<ui::Text> label;
    void Update() override {
        if (!world().backKeyDown()) return;
        // The key is consumed before hiding, so that code updating later in the frame does not act
        // on the same press.
        world().ConsumeBackKey();
        gameObject()->SetActive(false);
    }
    const char* TypeName() const override { return "SharePanel"; }
};

// Words of the panel: the locale table's text of `key` when there is a table, else the English.
struct Words {
    const char* key;
    const char* english;
};

ui::Text* Label(const ui::LayoutBuilder& b, engine::GameObject* parent, const Words& words, int size) {
    ui::Text* t = b.Text(b.Stretched(parent->name + "Text", parent, 16, 8, 16, 8), words.key,
                         {.size = size, .colour = kInk});
    t->text = words.english;  // what shows without a table
    return t;
}

void Action(const ui::LayoutBuilder& b, engine::GameObject* card, const char* name, const Words& text,
            float y, std::function<void()> run) {
    engine::GameObject* go = b.Pinned(name, card, {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {440, 84});
    auto* back = go->AddComponent<RoundedPanel>();
    back->color = kAction;
    back->radius = 42;
    b.ButtonOn(go, std::move(run));
    Label(b, go, text, 30);
}
}  // namespace

engine::GameObject* DesktopShareSheet::Panel() {
    if (engine::GameObject* p = panel_.get()) return p;
    const ui::LayoutBuilder b(world_, localization_);
    engine::GameObject* root = b.OverlayCanvas("SharePanel", kSortingOrder);
    engine::GameObject* dim = b.Stretched("ShareDim", root);
    dim->AddComponent<ui::Image>()->color = {0, 0, 0, 0.45f};  // and it keeps taps from the game
    const engine::Vec2 centre{0.5f, 0.5f}, top{0.5f, 1};
    engine::GameObject* card = b.Pinned("ShareCard", root, centre, centre, {0, -140}, {520, 620});
    auto* back = card->AddComponent<RoundedPanel>();
    back->color = kCard;
    back->radius = 32;
    Label(b, b.Pinned("ShareTitle", card, top, centre, {0, -50}, {480, 60}), {"Share", "Share"}, 36);
    engine::GameObject* file = b.Pinned("ShareFile", card, top, centre, {0, -112}, {480, 56});
    auto* state = root->AddComponent<SharePanelState>();
    // The file's name, set at each share.
    state->label = Label(b, file, {"", ""}, 22);

    const engine::Ref<SharePanelState> s(state);
    const engine::Ref<engine::GameObject> r(root);
    auto hide = [r] {
        if (engine::GameObject* go = r.get()) go->SetActive(false);
    };
    Action(b, card, "ShareOpenButton", {"ShareOpen", "Open in the image viewer"}, -200, [s] {
        if (s) SDL_OpenURL(FileUrl(s->path).c_str());
    });
    Action(b, card, "ShareFolderButton", {"ShareFolder", "Show in its folder"}, -300, [s] {
        if (s) SDL_OpenURL(FileUrl(std::filesystem::path(s->path).parent_path()).c_str());
    });
    Action(b, card, "ShareCopyButton", {"ShareCopy", "Copy its path"}, -400, [s, hide] {
        if (s) SDL_SetClipboardText(s->path.c_str());
        hide();
    });
    Action(b, card, "ShareCloseButton", {"Close", "Close"}, -520, hide);
    panel_ = root;
    return root;
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    ShareSheet::Share(request);
    if (request.files.empty()) return;
    engine::GameObject* panel = Panel();
    if (auto* state = panel->GetComponent<SharePanelState>()) {
        state->path = request.files.front();
        if (ui::Text* t = state->label.get())
            t->text = std::filesystem::path(state->path).filename().string();
    }
    panel->SetActive(true);
}

#ifdef __EMSCRIPTEN__
void BrowserShareSheet::Share(const ShareRequest& request) {
    ShareSheet::Share(request);
    if (request.files.empty()) return;
    const std::filesystem::path file = request.files.front();
    browser::ShareFile(file.string(), request.name.empty() ? file.filename().string() : request.name,
                       request.text);
}
#endif

}  // namespace device
