#include "dressup/main_game_layout.h"

#include <string>
#include <utility>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/catalogue_loader.h"
#include "dressup/category_names.h"
#include "dressup/colourway_panel.h"
#include "dressup/equip_item_ui.h"
#include "dressup/game_manager.h"
#include "dressup/menu_item_ui.h"
#include "dressup/play_area_fit.h"
#include "dressup/sticker_handles.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/ui.h"
#include "shell/cdrag.h"
#include "shell/locale_service.h"
#include "shell/popup.h"
#include "shell/popup_layout.h"
#include "shell/safe_area.h"
#include "shell/skip_ticket.h"

namespace dressup {

namespace {

using engine::GameObject;
using engine::Vec2;
using F = MainGameFrame;

// World drawing order: background, character, stickers.
constexpr int kBackgroundOrder = -100;
constexpr int kStickerOrder = 10;

// The grid: six cells to a row, under the header that names the category.
constexpr float kCell = 104, kCellGap = 12, kGridSide = 18, kGridBottom = 6;
constexpr float kHeaderTop = 10, kHeaderHeight = 40, kGridTop = kHeaderTop + kHeaderHeight + 4;
// The category menu.
constexpr float kMenuCell = 120, kMenuGap = 8, kMenuPad = 12, kMenuOverlap = 8;
// Icon buttons as drawn, and the gap to the screen edge.
constexpr Vec2 kButton{112, 118};
constexpr float kEdge = 16;
// As wide as the slide is long, so that closed it is wholly off the screen; its foot just above
// the category menu.
constexpr float kPanelWidth = 222, kPanelBottom = MainGameFrame::kGameUIHeight + 4;
// The touch area of the character, in its own units (pixels of the skeleton at scale 1 are 1/100).
constexpr Vec2 kCharacterTouch{2.6f, 5.2f};

using Builder = const ui::LayoutBuilder;
const engine::Color kInk{0.36f, 0.22f, 0.22f, 1};

// ---------------------------------------------------------------- the world

struct WorldPart {
    render::Camera* camera;
    GameObject* background;
    GameObject* view;
    character::EquipCharacter* character;
    GameObject* stickers;
    GameObject* stickerTemplate;
};

// The resize and mirror handles of the sticker touched last, drawn over the stickers.
void BuildStickerHandles(Builder& b, GameObject& view, GameObject& stickers, render::Camera& camera,
                         shell::CDrag& stickerTemplate) {
    GameObject* go = b.world().CreateObject("StickerHandles", &view.transform());
    auto* handles = go->AddComponent<StickerHandles>();
    handles->stickers = &stickers.transform();
    handles->camera = &camera;
    const std::pair<const char*, StickerHandle::Kind> kinds[] = {{"StickerScaleHandle", StickerHandle::Scale},
                                                                 {"StickerFlipHandle", StickerHandle::Flip}};
    for (auto [name, kind] : kinds) {
        GameObject* h = b.world().CreateObject(name, &go->transform());
        auto* sr = h->AddComponent<render::SpriteRenderer>();
        sr->sprite =
            b.Sprite(kind == StickerHandle::Scale ? "Sprites/UI/sticker_scale" : "Sprites/UI/sticker_flip");
        sr->sortingOrder = kStickerOrder + 1;
        h->AddComponent<render::BoxCollider2D>()->size = {StickerHandle::kTouchSide,
                                                          StickerHandle::kTouchSide};
        auto* handle = h->AddComponent<StickerHandle>();
        handle->kind = kind;
        handle->owner = handles;
        h->SetActive(false);
        (kind == StickerHandle::Scale ? handles->scaleHandle : handles->flipHandle) = h;
    }
    stickerTemplate.onPress = [h = engine::Ref<StickerHandles>(handles)](shell::CDrag& sticker) {
        if (h) h->Choose(sticker);
    };
}

WorldPart BuildWorld(Builder& b) {
    engine::World& world = b.world();
    GameObject* cam = world.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<render::Camera>();
    camera->backgroundColor = {0.98f, 0.94f, 0.95f, 1};

    // The background stays where it is (full screen) while the view slides: the photo shows it whole.
    GameObject* bg = world.CreateObject("Background");
    auto* bgRenderer = bg->AddComponent<render::SpriteRenderer>();
    bgRenderer->sprite = b.Sprite("Sprites/23001");
    bgRenderer->sortingOrder = kBackgroundOrder;

    GameObject* view = world.CreateObject("CoordiView");
    view->transform().localPosition = F::kViewPosition;

    GameObject* ch = world.CreateObject("Character", &view->transform());
    ch->transform().localPosition = F::kCharacterOffset;
    ch->transform().localScale = {F::kCharacterScale, F::kCharacterScale, 1};
    auto* sk = ch->AddComponent<skeleton::SkeletonAnimation>();
    sk->skeletonDataPath = "Skeletons/character";
    sk->animationName = "idle";
    ch->AddComponent<character::EquipVisualComponent>()->templateSkinName = "template";
    auto* equip = ch->AddComponent<character::EquipCharacter>();
    auto* touch = ch->AddComponent<render::BoxCollider2D>();
    touch->size = kCharacterTouch;
    touch->offset = {0, kCharacterTouch.y / 2};

    GameObject* stickers = world.CreateObject("Accessories", &view->transform());

    // Hidden: stickers are copied from it (and shown) by the composer and the outfit loader.
    GameObject* sticker = world.CreateObject("AccessoryTemplate");
    sticker->AddComponent<render::SpriteRenderer>()->sortingOrder = kStickerOrder;
    // Stickers stay inside the character view (the stickers' parent has the view's own space).
    auto* drag = sticker->AddComponent<shell::CDrag>();
    drag->bounded = true;
    drag->boundsMin = F::kViewAreaMin;
    drag->boundsMax = F::kViewAreaMax;
    sticker->SetActive(false);
    BuildStickerHandles(b, *view, *stickers, *camera, *drag);
    return {camera, bg, view, equip, stickers, sticker};
}

// ---------------------------------------------------------------- the UI

struct GridPart {
    ui::ListView* menu;
    GameObject* menuCell;
    ui::ListView* grid;
    GameObject* row;
    ui::Text* header;
};

GameObject* BuildMenuCell(Builder& b, GameObject* parent) {
    GameObject* cell = b.Pinned("MenuCell", parent, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kMenuCell, kMenuCell});
    // The off picture is the cell's own face (and the button's pressed look); the on picture lies
    // over it while the entry is marked.
    b.Picture(cell, "");
    b.Picture(b.Stretched(MenuItemUI::kOnName, cell), "", false);
    cell->AddComponent<ui::Button>();
    cell->AddComponent<MenuItemUI>();
    return cell;
}

GameObject* BuildRow(Builder& b, GameObject* parent) {
    GameObject* row = b.Strip("EquipRow", parent, ui::Edge::Top, kCell);
    for (int k = 0; k < GameManager::kCountPerRow; ++k) {
        GameObject* cell = b.Pinned("EquipCell", row, {0, 0.5f}, {0, 0.5f},
                                    {float(k) * (kCell + kCellGap), 0}, {kCell, kCell});
        b.Picture(cell, "Sprites/UI/item_cell");
        b.Picture(b.Stretched(EquipItemUI::kIconName, cell, 8, 8, 8, 8), "", false)->preserveAspect = true;
        b.Picture(b.Stretched(EquipItemUI::kOnName, cell), "Sprites/UI/select_frame", false);
        b.Picture(b.Pinned(EquipItemUI::kAdName, cell, {1, 1}, {1, 1}, {2, 2}, {56, 38}), "", false);
        cell->AddComponent<ui::Button>();
        cell->AddComponent<EquipItemUI>();
    }
    return row;
}

GridPart BuildGameUI(Builder& b, GameObject* gameUI) {
    // The grid at the bottom, the menu above it.
    GameObject* panel = b.Pinned("GridPanel", gameUI, {0.5f, 0}, {0.5f, 0}, {0, 0}, {720, F::kGridHeight});
    b.Picture(panel, "Sprites/UI/grid_panel");
    GameObject* gridGo = b.Stretched("EquipView", panel, kGridSide, kGridBottom, kGridSide, kGridTop);
    auto* grid = gridGo->AddComponent<ui::ListView>();
    grid->direction = ui::ListDirection::Vertical;
    grid->spacing = kCellGap;
    grid->paddingStart = 6;
    grid->paddingEnd = 6;
    GameObject* row = BuildRow(b, gridGo);
    grid->AddTemplate(row);
    GameObject* header = b.Pinned("CategoryName", panel, {0, 1}, {0, 1}, {kGridSide + 8, -kHeaderTop},
                                  {720 - 2 * (kGridSide + 8), kHeaderHeight});
    // Its key comes with the category names (BuildCategoryNames).
    ui::Text* headerText = b.Text(
        header, "",
        {.size = 28, .colour = kInk, .bold = true, .alignment = ui::TextAnchor::MiddleLeft, .minSize = 20});

    // The menu reaches a little into the grid panel, under the panel's top line, so no gap shows.
    GameObject* bar = b.Pinned("MenuBar", gameUI, {0.5f, 0}, {0.5f, 0}, {0, F::kGridHeight - kMenuOverlap},
                               {720, F::kMenuBarHeight + kMenuOverlap});
    b.Picture(bar, "Sprites/UI/menu_bar");
    GameObject* menuGo = b.Stretched("MenuView", bar, 0, 8 + kMenuOverlap, 0, 12);
    auto* menu = menuGo->AddComponent<ui::ListView>();
    menu->direction = ui::ListDirection::Horizontal;
    menu->spacing = kMenuGap;
    menu->paddingStart = kMenuPad;
    menu->paddingEnd = kMenuPad;
    GameObject* cell = BuildMenuCell(b, menuGo);
    menu->AddTemplate(cell);
    return {menu, cell, grid, row, headerText};
}

// The header's name and the bubble a long press on a menu cell shows, both from the locale table.
void BuildCategoryNames(Builder& b, GameObject* canvas, const GridPart& grid) {
    GameObject* tip = b.Pinned("CategoryTip", canvas, {0, 0}, {0.5f, 0}, {}, {340, 84});
    b.Picture(tip, "Sprites/UI/button_wide_lemon", false);
    ui::Text* text = b.Text(b.Stretched("CategoryTipText", tip, 18, 12, 18, 6), CategoryNames::KeyOf(1),
                            {.size = 30, .colour = kInk, .bold = true, .minSize = 20});
    tip->SetActive(false);
    grid.header->localization = b.localization();
    grid.header->localizationKey = CategoryNames::KeyOf(1);
    auto* names = canvas->world().CreateObject("CategoryNames")->AddComponent<CategoryNames>();
    names->header = grid.header;
    names->tip = tip;
    names->tipText = text;
    grid.menuCell->AddComponent<MenuCellName>()->names = names;
}

struct SidePart {
    ui::RectTransform* side;
    GameObject* colorPanel;
    ui::ToggleGroup* group;
    ui::Toggle* all;
    std::vector<ui::Toggle*> colours;
    ColorPanelParts parts;
    ColourwayPanel* colourways;
};

// The design's swatches share the side panel with the hair colours, at the hair colours' places.
ColourwayPanel* BuildColourwayPanel(Builder& b, GameObject* side, ColorPanelParts& parts) {
    GameObject* go = b.Stretched("ColourwayPanel", side);
    GameObject* back = b.Stretched("Back", go);
    b.Picture(back, "Sprites/UI/side_panel");
    auto* panel = go->AddComponent<ColourwayPanel>();
    panel->back = back->GetComponent<ui::RectTransform>();
    for (int k = 0; k < data::kMaxColourways; ++k) {
        GameObject* sw = b.Pinned("Colourway", go, {0, 1}, {0, 1}, {}, {});
        b.Picture(sw, "Sprites/UI/item_cell");
        ui::Image* icon = b.Picture(b.Stretched(ColourwayPanel::kIconName, sw, 6, 6, 6, 6), "", false);
        icon->preserveAspect = true;
        ui::Image* ring =
            b.Picture(b.Stretched(ColourwayPanel::kOnName, sw), "Sprites/UI/select_frame", false);
        ui::Image* lock =
            b.Picture(b.Pinned(ColourwayPanel::kLockName, sw, {1, 0}, {1, 0}, {4, -4}, {40, 40}),
                      "Sprites/UI/lock", false);
        sw->AddComponent<ui::Button>()->onClick.AddListener([p = engine::Ref<ColourwayPanel>(panel), k] {
            if (p) p->OnSwatch(k);
        });
        panel->swatches.push_back({sw, icon, ring, lock});
        parts.colourways.push_back(sw->GetComponent<ui::RectTransform>());
    }
    go->SetActive(false);
    return panel;
}

SidePart BuildSidePanel(Builder& b, GameObject* canvas) {
    // Anchored at the left edge; only its x moves (-222 closed, 0 open). Its size and the places
    // inside it are the colour panel layout's (play_area_fit.cpp), which fits it under the top bar.
    GameObject* side = b.Pinned("SidePanel", canvas, {0, kPanelBottom / 1280.f}, {0, 0},
                                {GameManager::kSideClosedX, 0}, {kPanelWidth, 0});
    GameObject* colorPanel = b.Stretched("ColorPanel", side);
    b.Picture(b.Stretched("Back", colorPanel), "Sprites/UI/side_panel");
    GameObject* groupGo = b.Stretched("HairColors", colorPanel);
    auto* group = groupGo->AddComponent<ui::ToggleGroup>();
    group->allowSwitchOff = false;
    SidePart part{side->GetComponent<ui::RectTransform>(), colorPanel, group, nullptr, {}, {}, nullptr};
    part.parts.panel = part.side;
    // Colour k stands at child k-1 of the group: the controller and the outfit rules count on it.
    for (int k = 1; k <= F::kHairColours; ++k) {
        GameObject* sw = b.Pinned("HairColor" + std::to_string(k), groupGo, {0, 1}, {0, 1}, {}, {});
        ui::Toggle* t =
            b.PictureToggle(sw, "Sprites/UI/hair_" + std::to_string(k), "Sprites/UI/hair_selected");
        t->SetGroup(group);
        t->SetIsOnWithoutNotify(k == 3);
        part.colours.push_back(t);
        part.parts.swatches.push_back(sw->GetComponent<ui::RectTransform>());
    }
    // The check box is drawn a little smaller than a swatch.
    GameObject* all = b.Pinned("HairAllToggle", colorPanel, {0, 0}, {0, 0}, {}, {});
    part.all = b.PictureToggle(all, "Sprites/UI/checkbox_off", "Sprites/UI/checkbox_on");
    part.parts.allToggle = all->GetComponent<ui::RectTransform>();
    GameObject* label = b.Pinned("Label", colorPanel, {0, 0}, {0, 0}, {}, {});
    part.parts.allLabel = label->GetComponent<ui::RectTransform>();
    b.Text(label, "AllHair",
           {.size = 22, .colour = kInk, .bold = true, .alignment = ui::TextAnchor::MiddleLeft});
    part.colourways = BuildColourwayPanel(b, side, part.parts);
    LayOutColorPanel(part.parts, 1280 - kPanelBottom);  // full size until the top bar says otherwise
    colorPanel->SetActive(false);                       // the panel starts closed
    return part;
}

struct ControlsPart {
    GameObject* layerButton;
    ui::Toggle* layer;
    GameObject* recycle;
    ui::Toggle* hide;
    ui::Button* home;
    ui::Button* ticket;
    ui::Button* save;
    ui::Button* settings;
    ui::Button* camera;
};

ControlsPart BuildControls(Builder& b, GameObject* canvas) {
    ControlsPart part{};
    const float gameUITop = F::kGameUIHeight;
    const Vec2 right{1, 0}, rightPivot{1, 0};

    // The right column above the menu: hide (which stays when the UI is away) and reset.
    GameObject* hide = b.Pinned("HideToggle", canvas, right, rightPivot, {-kEdge, gameUITop + 4}, kButton);
    part.hide = b.PictureToggle(hide, "Sprites/UI/btn_hide", "Sprites/UI/btn_show");

    ui::Button* reset =
        b.PictureButton("RecycleButton", canvas, right, rightPivot, {-kEdge, gameUITop + 4 + kButton.y + 8},
                        kButton, "Sprites/UI/btn_reset");
    part.recycle = reset->gameObject();

    // The layer button: its picture and the switch under it, one toggle over both. At the left
    // edge, so the right column stays short enough for the shuffle above it under any notch and
    // banner; a design's swatches open the side panel there, and the button slides aside with it
    // (GameManager::Update).
    GameObject* layer =
        b.Pinned("LayerButton", canvas, {0, 0}, {0, 0}, {kEdge, gameUITop + 4}, {kButton.x, kButton.y + 70});
    GameObject* layerToggle = b.Stretched("LayerToggle", layer);
    layerToggle->AddComponent<ui::Image>()->color = {1, 1, 1, 0};  // catches the tap on both parts
    ui::Image* icon = b.Picture(b.Pinned("Icon", layerToggle, {0.5f, 1}, {0.5f, 1}, {0, 0}, kButton),
                                "Sprites/UI/btn_layer", false);
    GameObject* sw = b.Pinned("Switch", layerToggle, {0.5f, 0}, {0.5f, 0}, {0, 0}, {104, 62});
    b.Picture(sw, "Sprites/UI/toggle_off", false);
    ui::Image* on = b.Picture(b.Stretched("On", sw), "Sprites/UI/toggle_on", false);
    part.layer = layerToggle->AddComponent<ui::Toggle>();
    part.layer->graphic = on;
    part.layer->targetGraphic = icon;
    part.layerButton = layer;
    layer->SetActive(false);
    part.recycle->SetActive(false);

    // The top bar.
    const Vec2 topLeft{0, 1}, topRight{1, 1};
    part.home = b.PictureButton("HomeButton", canvas, topLeft, topLeft, {kEdge, -kEdge}, kButton,
                                "Sprites/UI/btn_home");
    // The ticket count on its pill is the button that opens the ticket popup.
    GameObject* ticket = b.Pinned("TicketButton", canvas, topLeft, {0, 0.5f},
                                  {kEdge + kButton.x + 10, -kEdge - kButton.y / 2}, {200, 76});
    b.Picture(ticket, "Sprites/UI/ticket_counter");
    ticket->AddComponent<ui::Button>();
    GameObject* count = b.Stretched("TicketCount", ticket, 78, 4, 16, 4);
    count->tag = "SkipTicket";  // the ticket counter's object; the unlock flow's SkipTicket sits here
    b.Text(count, "TicketCount", {.size = 34, .colour = kInk, .bold = true});
    count->AddComponent<shell::SkipTicket>();
    part.ticket = ticket->GetComponent<ui::Button>();
    part.settings = b.PictureButton("SettingButton", canvas, topRight, topRight, {-kEdge, -kEdge}, kButton,
                                    "Sprites/UI/btn_settings");
    part.save = b.PictureButton("SaveButton", canvas, topRight, topRight, {-kEdge - kButton.x - 8, -kEdge},
                                kButton, "Sprites/UI/btn_save");
    part.camera = b.PictureButton("CameraButton", canvas, topRight, topRight,
                                  {-kEdge - 2 * (kButton.x + 8), -kEdge}, kButton, "Sprites/UI/btn_camera");
    return part;
}

struct PopupPart {
    GameObject* root;
    shell::Popup* popup;
    skeleton::SkeletonGraphic* effect;
};

PopupPart BuildPopupRoot(Builder& b, GameObject* canvas,
                         std::shared_ptr<const ui::Localization> localization) {
    GameObject* root = b.Stretched("PopupObject", canvas);
    // Dims the screen and keeps taps from what lies under an open popup.
    root->AddComponent<ui::Image>()->color = {0.2f, 0.12f, 0.16f, 0.55f};
    auto* popup = root->AddComponent<shell::Popup>();
    popup->popupObject = root;
    root->AddComponent<shell::PopupRoot>();
    // The seven panels at the child positions of Popup::PopupState (shell/popup_layout.h).
    const shell::PopupPanels panels = shell::BuildPopupPanels(*root, *popup, std::move(localization));
    return {root, popup, panels.itemGetEffect};
}

}  // namespace

MainGameScene BuildMainGame(engine::Scene& scene, const device::LocalClock* clock,
                            const StylistOptions& stylist) {
    // The run's one locale table, for the screen's own labels and its popups. Pictures by their
    // whole pack paths: the screen draws from more folders than the UI's.
    Builder b(scene.world(), shell::SharedLocalization(scene.world()), "");
    const WorldPart w = BuildWorld(b);

    GameObject* canvas = b.Canvas("Canvas");
    GameObject* gameUI = b.Pinned("GameUI", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0}, {720, F::kGameUIHeight});
    const GridPart grid = BuildGameUI(b, gameUI);
    const std::shared_ptr<const ui::Localization>& localization = b.localization();
    const SidePart side = BuildSidePanel(b, canvas);
    const ControlsPart controls = BuildControls(b, canvas);
    BuildCategoryNames(b, canvas, grid);
    // The top bar stays clear of a notch and of the banner ad, and what stands under it clear of the bar.
    GameObject* topBar = shell::BuildSafeTopBar(
        *canvas, {"HomeButton", "TicketButton", "CameraButton", "SaveButton", "SettingButton"});
    auto* fit = scene.world().CreateObject("PlayAreaFit")->AddComponent<PlayAreaFit>();
    fit->topBar = topBar;
    fit->canvas = canvas->GetComponent<ui::Canvas>();
    fit->camera = w.camera;
    fit->colorPanel = side.parts;
    fit->panelBottom = kPanelBottom;
    fit->view = &w.view->transform();
    fit->viewRest = F::kViewPosition;
    fit->stickers = &w.stickers->transform();
    fit->areaMin = F::kViewAreaMin;
    fit->areaMax = F::kViewAreaMax;
    const PopupPart popup = BuildPopupRoot(b, canvas, localization);
    popup.popup->clock = clock;

    // Last in the tree: its first-frame step (which loads the outfit) runs after the composer's.
    GameObject* gmGo = scene.world().CreateObject("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();
    gm->equipCharacter = w.character;
    gm->effectgetSkeleton = popup.effect;
    gm->colorToggleGroup = side.group;
    gm->colorHairAllToggle = side.all;
    gm->colorPanel = side.colorPanel;
    gm->colourwayPanel = side.colourways;
    gm->accessoryObject = w.stickerTemplate;
    gm->accessoryTransform = &w.stickers->transform();
    gm->sideUITransform = side.side;
    gm->gameUITransform = gameUI->GetComponent<ui::RectTransform>();
    gm->coordiViewTransform = &w.view->transform();
    gm->viewRestPosition = F::kViewPosition;
    gm->playAreaFit = fit;
    gm->layerToggle = controls.layer;
    gm->layerButtonObject = controls.layerButton;
    gm->recycleButtonObject = controls.recycle;
    gm->hideToggle = controls.hide;
    gm->PopupObject = popup.root;
    gm->bgObject = w.background;
    gm->m_MenuView = grid.menu;
    gm->m_MenuOriginal = grid.menuCell;
    gm->m_EquipView = grid.grid;
    gm->m_EquipOriginal = grid.row;

    // Controls to their handlers. A control can outlive nothing here (one scene), but a Ref keeps
    // the rule that callbacks never hold raw pointers.
    const engine::Ref<GameManager> g(gm);
    const engine::Ref<character::EquipCharacter> eq(w.character);
    for (ui::Toggle* t : side.colours)
        t->onValueChanged.AddListener([eq](bool on) {
            if (eq) eq->HairColorButton(on);
        });
    controls.layer->onValueChanged.AddListener([g](bool on) {
        if (g) g->LayerButton(on);
    });
    controls.recycle->GetComponent<ui::Button>()->onClick.AddListener([g] {
        if (g) g->RecycleButton();
    });
    controls.hide->onValueChanged.AddListener([g](bool on) {
        if (g) g->SetHideToggle(on);
    });
    // The top bar opens the popups' panels.
    const engine::Ref<shell::Popup> p(popup.popup);
    using PanelButton = void (shell::Popup::*)(int);
    const std::pair<ui::Button*, PanelButton> opens[] = {{controls.home, &shell::Popup::HomeButton},
                                                         {controls.save, &shell::Popup::SaveButton},
                                                         {controls.settings, &shell::Popup::SettingButton},
                                                         {controls.ticket, &shell::Popup::SkipButton}};
    // `open = open`: the browser build's clang cannot capture a structured binding itself.
    for (auto [button, open] : opens)
        button->onClick.AddListener([p, open = open] {
            if (p) (p.get()->*open)(0);
        });

    BuildStylistTools(*gm, *canvas, localization, stylist);
    return {gm, w.camera, popup.root->GetChild(shell::Popup::Camera), controls.camera};
}

}  // namespace dressup
