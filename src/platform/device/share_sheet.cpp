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
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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
        world().ConsumeBackKey();
        gameObject()->SetActive(false);
    }
    const char* TypeName() const override { return "SharePanel"; }
};

ui::RectTransform* Place(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Words of the panel: the locale table's text of `key` when there is a table, else the English.
struct Words {
    std::shared_ptr<const ui::Localization> table;
    const char* key;
    const char* english;
};

ui::Text* Label(engine::World& world, engine::GameObject* parent, const Words& words, int size) {
    engine::GameObject* go = world.CreateObject(parent->name + "Text", &parent->transform());
    go->AddComponent<ui::RectTransform>()->SetStretch(16, 8, 16, 8);
    auto* t = go->AddComponent<ui::Text>();
    t->text = words.english;
    if (words.table && *words.key) {
        t->localization = words.table;
        t->localizationKey = words.key;
    }
    t->fontSize = size;
    t->color = kInk;
    return t;
}

void Action(engine::World& world, engine::GameObject* card, const char* name, const Words& text, float y,
            std::function<void()> run) {
    engine::GameObject* go = world.CreateObject(name, &card->transform());
    Place(go, {0.5f, 1}, {0, y}, {440, 84});
    auto* back = go->AddComponent<RoundedPanel>();
    back->color = kAction;
    back->radius = 42;
    go->AddComponent<ui::Button>()->onClick.AddListener(std::move(run));
    Label(world, go, text, 30);
}
}  // namespace

engine::GameObject* DesktopShareSheet::Panel() {
    if (engine::GameObject* p = panel_.get()) return p;
    engine::GameObject* root = world_.CreateObject("SharePanel");
    world_.DontDestroyOnLoad(root);
    root->AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* dim = world_.CreateObject("ShareDim", &root->transform());
    dim->AddComponent<ui::RectTransform>()->SetStretch();
    dim->AddComponent<ui::Image>()->color = {0, 0, 0, 0.45f};  // and it keeps taps from the game
    engine::GameObject* card = world_.CreateObject("ShareCard", &root->transform());
    Place(card, {0.5f, 0.5f}, {0, -140}, {520, 620});
    auto* back = card->AddComponent<RoundedPanel>();
    back->color = kCard;
    back->radius = 32;
    engine::GameObject* title = world_.CreateObject("ShareTitle", &card->transform());
    Place(title, {0.5f, 1}, {0, -50}, {480, 60});
    Label(world_, title, {localization_, "Share", "Share"}, 36);
    engine::GameObject* file = world_.CreateObject("ShareFile", &card->transform());
    Place(file, {0.5f, 1}, {0, -112}, {480, 56});
    auto* state = root->AddComponent<SharePanelState>();
    state->label = Label(world_, file, {nullptr, "", ""}, 22);

    const engine::Ref<SharePanelState> s(state);
    const engine::Ref<engine::GameObject> r(root);
    auto hide = [r] {
        if (engine::GameObject* go = r.get()) go->SetActive(false);
    };
    Action(world_, card, "ShareOpenButton", {localization_, "ShareOpen", "Open in the image viewer"}, -200,
           [s] {
               if (s) SDL_OpenURL(FileUrl(s->path).c_str());
           });
    Action(world_, card, "ShareFolderButton", {localization_, "ShareFolder", "Show in its folder"}, -300,
           [s] {
               if (s) SDL_OpenURL(FileUrl(std::filesystem::path(s->path).parent_path()).c_str());
           });
    Action(world_, card, "ShareCopyButton", {localization_, "ShareCopy", "Copy its path"}, -400, [s, hide] {
        if (s) SDL_SetClipboardText(s->path.c_str());
        hide();
    });
    Action(world_, card, "ShareCloseButton", {localization_, "Close", "Close"}, -520, hide);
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
