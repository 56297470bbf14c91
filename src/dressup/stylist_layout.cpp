#include "dressup/stylist_layout.h"

#include <string>

#include "dressup/game_manager.h"
#include "dressup/sticker_bin.h"
#include "dressup/stylist_tools.h"
#include "dressup/view_zoom.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/ui/ui.h"

namespace dressup {

namespace {
using engine::GameObject;
using engine::Vec2;

// The round tool buttons as drawn: shuffle one size up, the history buttons and the options smaller.
constexpr Vec2 kTool{96, 101}, kHistory{84, 89}, kOptions{76, 80};
constexpr float kEdge = 16, kGap = 8;
// The grid and the menu stand this tall over the screen's foot; the bin and the lock sit above.
constexpr float kGameUITop = 474;

using Parts = const ui::LayoutBuilder;

ui::TextStyle LabelStyle(int size) {
    return {.size = size,
            .colour = {0.36f, 0.22f, 0.22f, 1},
            .bold = true,
            .alignment = ui::TextAnchor::MiddleLeft};
}

// The card that the options button opens, under the shuffle button.
struct OptionsCard {
    GameObject* card;
    ui::Toggle *pet, *background, *pose;
};

OptionsCard BuildOptions(Parts& p, GameObject& strip) {
    constexpr float kRow = 76, kCheck = 68, kPad = 18, kTitle = 52;
    GameObject* card = p.Pinned("ShuffleOptions", &strip, {1, 0}, {1, 1}, {-kEdge, -kTool.y - 2 * kGap},
                                {360, kPad + kTitle + 3 * kRow + kPad});
    p.Picture(card, "shuffle_panel");
    p.Text(p.Pinned("Title", card, {0, 1}, {0, 1}, {kPad + 8, -kPad}, {320, kTitle}), "ShuffleOptions",
           LabelStyle(28));
    OptionsCard out{card, nullptr, nullptr, nullptr};
    const std::pair<const char*, const char*> rows[] = {{"ShufflePetToggle", "ShufflePets"},
                                                        {"ShuffleBackgroundToggle", "ShuffleBackground"},
                                                        {"ShufflePoseToggle", "ShufflePose"}};
    ui::Toggle** slots[] = {&out.pet, &out.background, &out.pose};
    for (int i = 0; i < 3; ++i) {
        const float y = -(kPad + kTitle + float(i) * kRow);
        GameObject* row = p.Pinned(rows[i].first, card, {0, 1}, {0, 1}, {kPad, y}, {360 - 2 * kPad, kRow});
        // The whole row is the toggle's touch area; the box is drawn at its left end.
        row->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
        auto* toggle = row->AddComponent<ui::Toggle>();
        GameObject* box = p.Pinned("Box", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kCheck, kCheck});
        toggle->targetGraphic = p.Picture(box, "checkbox_off", false);
        toggle->graphic = p.Picture(p.Stretched("On", box), "checkbox_on", false);
        p.Text(p.Pinned("Label", row, {0, 0.5f}, {0, 0.5f}, {kCheck + 12, 0},
                        {360 - 2 * kPad - kCheck - 12, kRow}),
               rows[i].second, LabelStyle(26));
        *slots[i] = toggle;
    }
    card->SetActive(false);
    return out;
}
}  // namespace

void BuildStylistTools(GameManager& gm, GameObject& canvas,
                       const std::shared_ptr<const ui::Localization>& localization,
                       const StylistOptions& options) {
    engine::World& world = canvas.world();
    Parts p(world, localization);
    const int popupAt = gm.PopupObject ? gm.PopupObject->transform().GetSiblingIndex() : -1;
    std::vector<GameObject*> ui;

    // Under the top bar, moving with it when a notch or the banner pushes it down.
    GameObject* bar = canvas.FindChild("TopBar");
    GameObject& strip = bar ? *bar : canvas;
    const Vec2 below = bar ? Vec2{0, 0} : Vec2{0, 1};
    const float top = bar ? -kGap : -150;
    // Undo and redo at the left edge; the tools move them aside while the side panel is out.
    GameObject* history =
        p.Pinned("HistoryButtons", &strip, below, {0, 1}, {kEdge, top - (kTool.y - kHistory.y) / 2},
                 {2 * kHistory.x + kGap, kHistory.y});
    ui::Button* undo = p.PictureButton("UndoButton", history, {0, 1}, {0, 1}, {0, 0}, kHistory, "btn_undo");
    ui::Button* redo =
        p.PictureButton("RedoButton", history, {0, 1}, {0, 1}, {kHistory.x + kGap, 0}, kHistory, "btn_redo");
    // The shuffle at the right edge, its options beside it.
    const Vec2 right{1, below.y};
    ui::Button* shuffle =
        p.PictureButton("ShuffleButton", &strip, right, {1, 1}, {-kEdge, top}, kTool, "btn_shuffle");
    ui::Button* more = p.PictureButton("ShuffleOptionsButton", &strip, right, {1, 1},
                                       {-kEdge - kTool.x - kGap, top - (kTool.y - kOptions.y) / 2}, kOptions,
                                       "btn_shuffle_options");
    const OptionsCard card = BuildOptions(p, strip);
    if (!bar) ui.insert(ui.end(), {history, shuffle->gameObject(), more->gameObject(), card.card});

    // The lock of the category shown, beside the hide toggle (which stands at the right edge).
    GameObject* lock =
        p.Pinned("LockToggle", &canvas, {1, 0}, {1, 0}, {-kEdge - 112 - kGap, kGameUITop + 10}, {96, 101});
    ui::Toggle* lockToggle = p.PictureToggle(lock, "btn_unlock", "btn_lock");
    // Before the top bar's subtree, so the options card drawn from there lies over it.
    if (bar)
        lock->transform().SetSiblingIndex(bar->transform().GetSiblingIndex());
    else
        ui.push_back(lock);

    // The bin, over the foot of the character view; shown while a sticker is dragged.
    GameObject* binGo =
        p.Pinned("StickerBin", &canvas, {0.5f, 0}, {0.5f, 0}, {0, kGameUITop + 8}, {128, 134});
    p.Picture(binGo, "bin", false);
    GameObject* open = p.Stretched("Open", binGo);
    p.Picture(open, "bin_open", false);
    open->SetActive(false);
    auto* bin = binGo->AddComponent<StickerBin>();
    bin->openLook = open;
    binGo->SetActive(false);
    ui.push_back(binGo);

    // Everything above stays under the popup layer, which dims it and takes the taps.
    if (popupAt >= 0 && gm.PopupObject->transform().parent() == &canvas.transform())
        for (GameObject* go : ui)
            go->transform().SetSiblingIndex(gm.PopupObject->transform().GetSiblingIndex());

    GameObject* toolsGo = world.CreateObject("StylistTools");
    auto* tools = toolsGo->AddComponent<StylistTools>();
    tools->gameManager = &gm;
    tools->historyRow = history->GetComponent<ui::RectTransform>();
    tools->shuffleButton = shuffle->GetComponent<ui::RectTransform>();
    tools->shuffleOptionsButton = more->GetComponent<ui::RectTransform>();
    tools->undoButton = undo;
    tools->redoButton = redo;
    tools->lockToggle = lockToggle;
    tools->optionsPanel = card.card;
    tools->seed = options.shuffleSeed;

    // Every sticker carries the bin's watcher; every menu cell the long press and its badge.
    if (gm.accessoryObject) gm.accessoryObject->AddComponent<StickerThrow>()->bin = bin;
    if (gm.m_MenuOriginal) {
        GameObject* badge =
            p.Pinned(MenuCellLock::kBadgeName, gm.m_MenuOriginal, {0, 1}, {0, 1}, {0, 0}, {48, 48});
        p.Picture(badge, "menu_lock", false);
        badge->SetActive(false);
        gm.m_MenuOriginal->AddComponent<MenuCellLock>()->tools = tools;
    }

    // The zoom's touch area: on the camera, so it is first in tree order and loses every tie.
    if (engine::GameObject* cam = world.Find("Main Camera"))
        if (auto* camera = cam->GetComponent<render::Camera>()) {
            GameObject* zoomGo = world.CreateObject("ViewZoom", &cam->transform());
            const float h = camera->orthographicSize * 2;
            zoomGo->AddComponent<render::BoxCollider2D>()->size = {
                h * render::kLogicalWidth / render::kLogicalHeight, h};
            zoomGo->AddComponent<ViewZoom>()->camera = camera;
        }

    const engine::Ref<StylistTools> t(tools);
    undo->onClick.AddListener([t] {
        if (t) t->Undo();
    });
    redo->onClick.AddListener([t] {
        if (t) t->Redo();
    });
    shuffle->onClick.AddListener([t] {
        if (t) t->Shuffle();
    });
    more->onClick.AddListener([t] {
        if (t) t->ToggleOptions();
    });
    lockToggle->onValueChanged.AddListener([t](bool on) {
        if (t && t->gameManager) t->SetLock(t->gameManager->currentMainMenu, on);
    });
    card.pet->onValueChanged.AddListener([t](bool on) {
        if (t) t->options.pet = on;
    });
    card.background->onValueChanged.AddListener([t](bool on) {
        if (t) t->options.background = on;
    });
    card.pose->onValueChanged.AddListener([t](bool on) {
        if (t) t->options.pose = on;
    });
}

}  // namespace dressup
