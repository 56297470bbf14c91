#include "select/character_select_layout.h"

#include "character/equip_visual_component.h"
#include "photo/import_panel.h"
#include "platform/engine/world.h"
#include "platform/render/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/ui/ui.h"
#include "select/character_select.h"
#include "select/load_character.h"
#include "select/slot_item_ui.h"
#include "shell/popup.h"
#include "shell/popup_layout.h"
#include "shell/safe_area.h"
#include "shell/skip_ticket.h"

namespace charselect {

namespace {

using engine::GameObject;
using engine::Vec2;
using F = SelectFrame;

const engine::Color kInk{0.36f, 0.22f, 0.22f, 1};
constexpr Vec2 kButton{112, 118};
constexpr float kEdge = 16;
// The touch area of a preview, in the character's own units (as on the dress-up screen).
constexpr Vec2 kCharacterTouch{2.6f, 5.2f};
// Four cells in view at once; the list's padding centres them.
constexpr float kListWidth = 4 * F::kCell + 3 * F::kCellGap + 2 * 12;
// The heading between the ticket counter (200 wide) and the settings button, a gap from each.
constexpr float kHeadingLeft = kEdge + 200 + 12, kHeadingWidth = 720 - kHeadingLeft - kEdge - kButton.x - 12;

// Turns the loading picture so the ring of dots chases itself.
class Spinner : public engine::Component {
  public:
    float degreesPerSecond = -270;
    // Scaling by the frame time keeps the speed independent of the frame rate: at 60 frames a
    // second a step is 270 / 60 = 4.5 degrees, and a full turn takes about 1.33 seconds.
    void Update() override { transform().localRotation += degreesPerSecond * world().deltaTime(); }
    const char* TypeName() const override { return "Spinner"; }
};

// The name is more than a label: LoadCharacter::Start compares it with "0" to decide whether this
// preview loads the selected slot at once or hides itself. Renaming a preview changes which one is
// seen first.
GameObject* BuildPreview(engine::World& world, GameObject* parent, const char* name, float x) {
    GameObject* ch = world.CreateObject(name, &parent->transform());
    ch->transform().localPosition = {x, F::kPreviewY, 0};
    ch->transform().localScale = {F::kPreviewScale, F::kPreviewScale, 1};
    auto* sk = ch->AddComponent<skeleton::SkeletonAnimation>();
    sk->skeletonDataPath = "Skeletons/character";
    sk->animationName = "idle";
    // LoadCharacter::ResetToFresh looks this skin up by name and copies it before each load, so
    // the skeleton data has to contain a skin called "template" for the fresh outfit to come back.
    ch->AddComponent<character::EquipVisualComponent>()->templateSkinName = "template";
    ch->AddComponent<LoadCharacter>();
    auto* touch = ch->AddComponent<render::BoxCollider2D>();
    touch->size = kCharacterTouch;
    // The object's origin is at the feet, so the box is raised by half its height: 5.2 / 2 = 2.6
    // makes it run from 0 to 5.2 in character units. At scale 0.88 that is about 4.6 world units.
    touch->offset = {0, kCharacterTouch.y / 2};
    return ch;
}

GameObject* BuildSlotCell(const ui::LayoutBuilder& b, GameObject* list, CharacterSelect* controller) {
    GameObject* cell = b.Pinned("SlotCell", list, {0, 0.5f}, {0, 0.5f}, {0, 0}, {F::kCell, F::kCellHeight});
    b.Picture(cell, "");
    b.Picture(b.Stretched(SlotItemUI::kOnName, cell), "", false);
    cell->AddComponent<ui::Button>();
    cell->AddComponent<SlotItemUI>()->characterSelect = controller;
    return cell;
}

}  // namespace

void BuildCharacterSelect(engine::Scene& scene, const shell::ShellServices& services) {
    engine::World& world = scene.world();
    const ui::LayoutBuilder b(world, services.localization);

    world.CreateObject("Main Camera")->AddComponent<render::Camera>()->backgroundColor = {0.99f, 0.93f, 0.95f,
                                                                                          1};
    GameObject* bg = world.CreateObject("Background");
    auto* bgRenderer = bg->AddComponent<render::SpriteRenderer>();
    bgRenderer->sprite = b.Sprite("select_bg");
    bgRenderer->sortingOrder = -100;

    GameObject* previews = world.CreateObject("Previews");
    GameObject* p0 = BuildPreview(world, previews, "0", F::kPreviewX);
    GameObject* p1 = BuildPreview(world, previews, "1", F::kPreviewX + CharacterSelect::kSwapDistance);

    GameObject* loading = world.CreateObject("LoadingAnimation");
    loading->transform().localPosition = {F::kPreviewX, 0.4f, 0};
    auto* spinner = loading->AddComponent<render::SpriteRenderer>();
    spinner->sprite = b.Sprite("loading");
    spinner->sortingOrder = 50;
    loading->AddComponent<Spinner>();
    loading->SetActive(false);

    GameObject* canvas = b.Canvas("Canvas");
    // The controller first, so the cell template can point at it.
    GameObject* controllerObject = world.CreateObject("CharacterSelect");
    auto* select = controllerObject->AddComponent<CharacterSelect>();

    // In the top bar's row, between the ticket counter and the settings (moved onto the bar with
    // them below), so a notch and the banner push all three down together and the preview keeps
    // its face clear.
    GameObject* heading = b.Pinned("Heading", canvas, {0, 1}, {0, 0.5f},
                                   {kHeadingLeft, -kEdge - kButton.y / 2}, {kHeadingWidth, 66});
    b.Picture(heading, "panel_header", false);
    // Dark on the pink ribbon: white there read at 2.2:1.
    ui::Text* headingText = b.Label(heading, "Text", "ChooseCharacter",
                                    {.size = 30, .colour = kInk, .bold = true, .minSize = 20});
    headingText->GetComponent<ui::RectTransform>()->SetStretch(34, 6, 34, 4);  // inside the ribbon's tails

    // The arrows stand at the sides of the preview.
    ui::Button* prev =
        b.PictureButton("PrevButton", canvas, {0, 0.5f}, {0, 0.5f}, {12, 40}, {100, 128}, "arrow_left");
    ui::Button* next =
        b.PictureButton("NextButton", canvas, {1, 0.5f}, {1, 0.5f}, {-12, 40}, {100, 128}, "arrow_right");

    GameObject* listGo =
        b.Pinned("SlotList", canvas, {0.5f, 0}, {0.5f, 0}, {0, 250}, {kListWidth, F::kCellHeight + 16});
    auto* list = listGo->AddComponent<ui::ListView>();
    list->direction = ui::ListDirection::Horizontal;
    list->spacing = F::kCellGap;
    list->paddingStart = 12;
    list->paddingEnd = 12;
    GameObject* cell = BuildSlotCell(b, listGo, select);
    list->AddTemplate(cell);

    ui::Button* add = b.PictureButton("AddSlotButton", canvas, {0.5f, 0}, {0.5f, 0.5f}, {-220, 150},
                                      {132, 140}, "slot_add");
    GameObject* addLabel = b.Pinned("AddSlotLabel", canvas, {0.5f, 0}, {0.5f, 1}, {-220, 80}, {220, 44});
    ui::Text* addText = b.Label(addLabel, "Text", "AddSlot", {.size = 26, .colour = kInk, .bold = true});
    ui::Button* start =
        b.PictureButton("StartButton", canvas, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {176, 184}, "btn_start");
    GameObject* startLabel = b.Pinned("StartLabel", canvas, {0.5f, 0}, {0.5f, 1}, {0, 62}, {240, 44});
    b.Label(startLabel, "Text", "Start", {.size = 30, .colour = kInk, .bold = true});

    // The top bar: the ticket count on its pill (it opens the ticket popup) and the settings.
    GameObject* ticket =
        b.Pinned("TicketButton", canvas, {0, 1}, {0, 0.5f}, {kEdge, -kEdge - kButton.y / 2}, {200, 76});
    b.Picture(ticket, "ticket_counter");
    auto* ticketButton = ticket->AddComponent<ui::Button>();
    GameObject* count = b.Stretched("TicketCount", ticket, 78, 4, 16, 4);
    count->tag = shell::SkipTicket::kTag;
    // No key: the counter writes its own text.
    b.Text(count, "", {.size = 34, .colour = kInk, .bold = true});
    count->AddComponent<shell::SkipTicket>();
    ui::Button* settings =
        b.PictureButton("SettingButton", canvas, {1, 1}, {1, 1}, {-kEdge, -kEdge}, kButton, "btn_settings");
    shell::BuildSafeTopBar(*canvas, {"TicketButton", "Heading", "SettingButton"});

    // Over the screen's own UI, and before the controller in the frame, so that while a photo
    // waits for an answer the back key cancels the import rather than asking to quit.
    photo::ImportPanel* import = photo::BuildImportPanel(*canvas, services.localization);

    const shell::PopupPanels popups = shell::BuildPopupLayer(world, services.localization);
    popups.popup->clock = services.clock;

    select->addSlotImage = add->GetComponent<ui::Image>();
    select->addSlotLabel = addText;
    select->prevButton = prev->gameObject();
    select->nextButton = next->gameObject();
    select->popupScript = popups.popup;
    select->loadingAnimation = loading;
    select->characterObject = {p0, p1};
    select->m_view = list;
    select->m_original = cell->GetComponent<SlotItemUI>();

    const engine::Ref<CharacterSelect> s(select);
    prev->onClick.AddListener([s] {
        if (s) s->PrevButton();
    });
    next->onClick.AddListener([s] {
        if (s) s->NextButton();
    });
    add->onClick.AddListener([s] {
        if (s) s->AddSlotButton();
    });
    start->onClick.AddListener([s] {
        if (s) s->StartDressUp();
    });
    import->onImported = [s](int32_t) { if (s) s->ReloadPreviews();
};
const engine::Ref<shell::Popup> p(popups.popup);
ticketButton->onClick.AddListener([p] {
    if (p) p->SkipButton(0);
});
settings->onClick.AddListener([p] {
    if (p) p->SettingButton(0);
});
}  // namespace charselect

}  // namespace charselect
