// The popup layer's panels. Numbers are canvas units (720 x 1280, y up); every panel is a window
// centred a little above the middle of the screen, its parts placed from the window's top edge.
#include "shell/popup_layout.h"

#include <cstdio>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/ui.h"
#include "shell/locale_dropdown.h"
#include "shell/locale_service.h"
#include "shell/popup.h"

namespace shell {

namespace {

const engine::Color kInk{0.36f, 0.21f, 0.25f, 1};
const engine::Color kDim{0.24f, 0.13f, 0.22f, 0.55f};
constexpr float kWindowY = 40;  // windows sit this far above the screen's middle

constexpr ui::TextAnchor kLeft = ui::TextAnchor::MiddleLeft;

ui::TextStyle Ink(int size, bool bold = false) { return {.size = size, .colour = kInk, .bold = bold}; }

// The popup look: windows, their ribbons, pills and crosses.
class Builder : public ui::LayoutBuilder {
  public:
    using LayoutBuilder::LayoutBuilder;

    // A part placed from the top centre of its parent: `y` is the distance of its centre below
    // the top edge, `x` its offset from the middle.
    engine::GameObject* Part(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                             float h) const {
        return Pinned(name, parent, {0.5f, 1}, {0.5f, 0.5f}, {x, -y}, {w, h});
    }

    // A window with the pack's panel picture and a ribbon with its title across the top edge.
    engine::GameObject* Window(engine::GameObject* root, const char* name, bool tall, const char* titleKey) {
        return Window(root, name, tall ? engine::Vec2{620, 760} : engine::Vec2{600, 440}, titleKey);
    }
    engine::GameObject* Window(engine::GameObject* root, const char* name, engine::Vec2 size,
                               const char* titleKey) {
        engine::GameObject* w = Pinned(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kWindowY}, size);
        Picture(w, size.y > 600 ? "panel" : "panel_small", true);  // taps on the window stay in it
        w->SetActive(false);
        title_ = titleKey;
        return w;
    }

    // The title ribbon; added after a panel's fixed children so that it draws over them.
    void Ribbon(engine::GameObject* window, const std::string& name) const {
        engine::GameObject* ribbon = Part(name, window, 0, 0, 500, 116);
        Picture(ribbon, "panel_header", false);
        // Dark on the pink ribbon and its light stripe alike; white there read at 2.2:1 and 1.6:1.
        Text(Stretched(name + "Text", ribbon, 40, 18, 40, 10), title_, Ink(40, true));
    }

    // A pill button with a label; `wide` uses the 460-unit pictures.
    template <class Fn>
    engine::GameObject* Pill(engine::GameObject* window, const std::string& name, const char* colour,
                             bool wide, float x, float y, const char* key, Fn&& onClick) const {
        const engine::Vec2 size = wide ? engine::Vec2{460, 112} : engine::Vec2{240, 90};
        engine::GameObject* go = Part(name, window, x, y, size.x, size.y);
        Picture(go, std::string(wide ? "button_wide_" : "button_") + colour, true);
        ButtonOn(go, std::forward<Fn>(onClick));
        // The pictures have a shadow under the pill: centre the text on the pill itself. A long
        // translation ("Keluar tanpa menyimpan") is set a little smaller rather than wrapped.
        Text(Stretched(name + "Label", go, 24, 10, 24, 4), key,
             {.size = wide ? 32 : 30, .colour = kInk, .bold = true, .minSize = 24});
        return go;
    }

    template <class Fn>
    engine::GameObject* Close(engine::GameObject* window, const std::string& name, Fn&& onClick) const {
        engine::GameObject* go = Pinned(name, window, {1, 1}, {0.5f, 0.5f}, {-22, -22}, {96, 102});
        Picture(go, "close", true);
        ButtonOn(go, std::forward<Fn>(onClick));
        return go;
    }

    ui::Text* Question(engine::GameObject* window, const std::string& name, const char* key, float y,
                       float h = 90) const {
        engine::GameObject* box = Part(name, window, 0, y, 520, h);
        return Label(box, name + "Text", key, Ink(34));
    }

  private:
    const char* title_ = "";
};

// Binds a button to a popup method, through a checked reference: the popup may go with its screen.
template <class Method>
auto Call(Popup& popup, Method method, int param) {
    return [ref = engine::Ref<Popup>(&popup), method, param] {
        if (Popup* p = ref.get()) (p->*method)(param);
    };
}

engine::GameObject* BuildGetItem(Builder& b, engine::GameObject* root, PopupPanels& out) {
    engine::GameObject* w = b.Window(root, "GetItem", true, "ItemGet");
    // 0: the burst behind the card; 1: the card, whose first child shows the item.
    engine::GameObject* effect = b.Part("ItemGetEffect", w, 0, 330, 10, 10);
    auto* sk = effect->AddComponent<skeleton::SkeletonGraphic>();
    sk->skeletonDataPath = "Skeletons/itemget";
    out.itemGetEffect = sk;
    engine::GameObject* card = b.Part("ItemCard", w, 0, 330, 300, 300);
    b.Picture(card, "itemget_card", false);
    engine::GameObject* picture = b.Part("ItemPicture", card, 0, 150, 210, 210);
    out.itemPicture = picture->AddComponent<ui::Image>();
    out.itemPicture->preserveAspect = true;
    out.itemPicture->raycastTarget = false;
    b.Ribbon(w, "ItemGetTitle");
    b.Pill(w, "WearButton", "pink", true, 0, 630, "WearIt", Call(*out.popup, &Popup::GetItemButton, 1));
    return w;
}

engine::GameObject* BuildHome(Builder& b, engine::GameObject* root, Popup& popup) {
    engine::GameObject* w = b.Window(root, "Home", false, "Home");
    b.Question(w, "HomeQuestion", "HomeQuestion", 118);
    b.Pill(w, "SaveAndLeaveButton", "pink", true, 0, 232, "SaveAndLeave", Call(popup, &Popup::HomeButton, 1));
    b.Pill(w, "LeaveButton", "grey", true, 0, 358, "LeaveWithoutSaving", Call(popup, &Popup::HomeButton, 2));
    b.Ribbon(w, "HomeTitle");
    b.Close(w, "HomeCloseButton", Call(popup, &Popup::HomeButton, 3));
    return w;
}

// A yes/no question (Save, Quit), all named after the panel: "Save" has the title "Save", the
// question "SaveQuestion" and a yes button labelled "Save". Yes is the panel's button 1, "No" its 2
// and the cross its 3.
engine::GameObject* BuildYesNo(Builder& b, engine::GameObject* root, const char* name, Popup& popup,
                               void (Popup::*button)(int)) {
    const std::string part = name;
    engine::GameObject* w = b.Window(root, name, false, name);
    const std::string question = part + "Question";
    b.Question(w, question, question.c_str(), 160, 110);
    b.Pill(w, part + "YesButton", "pink", false, -132, 320, name, Call(popup, button, 1));
    b.Pill(w, part + "NoButton", "grey", false, 132, 320, "No", Call(popup, button, 2));
    b.Ribbon(w, part + "Title");
    b.Close(w, part + "CloseButton", Call(popup, button, 3));
    return w;
}

// One settings row: icon, name, and a switch that reads "on" while the setting plays. The row's
// Toggle is on when the setting is muted; its graphic (the "off" switch) covers the "on" one then.
// A setting named for what it turns on (`toggleReadsOn`, "Reduce motion") reads "on" while its
// Toggle is on instead.
ui::Toggle* SettingRow(Builder& b, engine::GameObject* w, const std::string& name, const char* icon,
                       const char* key, float y, Popup& popup, void (Popup::*handler)(bool),
                       bool toggleReadsOn = false) {
    engine::GameObject* row = b.Part(name, w, 0, y, 500, 118);
    engine::GameObject* iconGo = b.Part(name + "Icon", row, -194, 59, 112, 118);
    b.Picture(iconGo, icon, false);
    engine::GameObject* label = b.Part(name + "Name", row, -20, 59, 200, 80);
    // A long name takes two lines of smaller type beside the switch.
    b.Label(label, name + "NameText", key,
            {.size = 38, .colour = kInk, .bold = true, .alignment = kLeft, .minSize = 28});
    engine::GameObject* sw = b.Part(name + "Switch", row, 168, 59, 156, 92);
    ui::Image* base = b.Picture(sw, toggleReadsOn ? "toggle_off" : "toggle_on", false);
    engine::GameObject* over = b.Stretched(name + (toggleReadsOn ? "On" : "Muted"), sw);
    ui::Image* overPicture = b.Picture(over, toggleReadsOn ? "toggle_on" : "toggle_off", false);
    auto* toggle = row->AddComponent<ui::Toggle>();
    toggle->graphic = overPicture;
    toggle->targetGraphic = base;
    toggle->onValueChanged.AddListener([ref = engine::Ref<Popup>(&popup), handler](bool muted) {
        if (Popup* p = ref.get()) (p->*handler)(muted);
    });
    return toggle;
}

// The language row: icon and name like the switches, and under them a dropdown as wide as the
// window, so the longest language name fits its caption.
LocaleDropdown* LanguageRow(Builder& b, engine::GameObject* w, float y) {
    engine::GameObject* row = b.Part("LanguageRow", w, 0, y, 500, 118);
    b.Picture(b.Part("LanguageRowIcon", row, -194, 59, 112, 118), "btn_language", false);
    engine::GameObject* label = b.Part("LanguageRowName", row, 50, 59, 340, 80);
    b.Label(label, "LanguageRowNameText", "Language",
            {.size = 38, .colour = kInk, .bold = true, .alignment = kLeft});

    engine::GameObject* box = b.Part("LanguageDropdown", w, 0, y + 128, 520, 112);
    b.Picture(box, "button_wide_sky", true);
    auto* dropdown = box->AddComponent<ui::Dropdown>();
    dropdown->itemHeight = 96;
    dropdown->fontSize = 40;
    dropdown->maxListHeight = 96 * 4;
    ui::Text* caption = b.Label(box, "LanguageDropdownLabel", "", Ink(LocaleDropdown::kFontSize, true));
    caption->GetComponent<ui::RectTransform>()->SetStretch(24, 10, 24, 4);
    caption->localization = nullptr;  // the caption shows the chosen language's own name
    caption->localizationKey.clear();
    caption->wrap = false;
    dropdown->captionText = caption;
    auto* chooser = box->AddComponent<LocaleDropdown>();
    chooser->dropdown = dropdown;
    chooser->textLabel = caption;
    dropdown->onClick.AddListener([ref = engine::Ref<LocaleDropdown>(chooser)] {
        if (LocaleDropdown* c = ref.get()) c->ClickDropdown();
    });
    return chooser;
}

engine::GameObject* BuildSetting(Builder& b, engine::GameObject* root, Popup& popup, PopupPanels& out) {
    engine::GameObject* w = b.Window(root, "Setting", engine::Vec2{600, 840}, "Settings");
    out.musicToggle = SettingRow(b, w, "MusicToggle", "btn_music", "Music", 160, popup, &Popup::MusicButton);
    out.soundToggle = SettingRow(b, w, "SoundToggle", "btn_sound", "Sound", 300, popup, &Popup::SoundButton);
    out.reduceMotionToggle = SettingRow(b, w, "ReduceMotionToggle", "btn_motion", "ReduceMotion", 440, popup,
                                        &Popup::ReduceMotionButton, /*toggleReadsOn=*/true);
    out.language = LanguageRow(b, w, 580);
    b.Ribbon(w, "SettingTitle");
    b.Close(w, "SettingCloseButton", Call(popup, &Popup::SettingButton, 3));
    return w;
}

engine::GameObject* BuildCamera(Builder& b, engine::GameObject* root) {
    // Photo mode's page: it fills the screen with its own parts ("Photo", "PopupGallery", "Flash").
    engine::GameObject* page = b.Stretched("Camera", root);
    page->SetActive(false);
    return page;
}

engine::GameObject* BuildSkipTicket(Builder& b, engine::GameObject* root, Popup& popup, PopupPanels& out) {
    // The count, what a ticket does, and how to get more: the gift while it is on offer, then an
    // ad for one ticket in its place, with what the ads may still give today under it.
    engine::GameObject* w = b.Window(root, "SkipTicket", engine::Vec2{600, 580}, "Tickets");
    engine::GameObject* ticket = b.Part("TicketPicture", w, -96, 134, 144, 96);
    b.Picture(ticket, "ticket", false);
    engine::GameObject* held = b.Part("TicketHeld", w, 110, 134, 230, 80);
    ui::Text* heldText = b.Label(held, "TicketHeldText", "TicketsHeld",
                                 {.size = 34, .colour = kInk, .bold = true, .alignment = kLeft});
    popup.ticketHeldText = heldText;
    engine::GameObject* info = b.Part("TicketInfo", w, 0, 250, 500, 100);
    b.Label(info, "TicketInfoText", "TicketInfo", Ink(28));
    engine::GameObject* ad = b.Pill(w, "TicketAdButton", "sky", true, 0, 388, "WatchAdForTicket",
                                    Call(popup, &Popup::SkipButton, 8));
    engine::GameObject* adIcon = b.Part("TicketAdIcon", ad, -176, 52, 84, 88);
    b.Picture(adIcon, "btn_play", false);
    engine::GameObject* adLabel = ad->FindChild("TicketAdButtonLabel");
    adLabel->GetComponent<ui::RectTransform>()->SetStretch(100, 10, 20, 4);
    adLabel->GetComponent<ui::Text>()->fontSize = 27;  // one line in every language
    engine::GameObject* left = b.Part("TicketAdLeft", ad, 0, 140, 460, 44);
    popup.ticketAdLeftText = b.Label(left, "TicketAdLeftText", "TicketAdsLeft", Ink(24));
    popup.objectTicketAd = ad;
    engine::GameObject* gift = b.Pill(w, "FreeGiftButton", "lemon", true, 0, 388, "GetFiveTickets",
                                      Call(popup, &Popup::SkipButton, 7));
    engine::GameObject* giftIcon = b.Part("FreeGiftIcon", gift, -176, 52, 84, 88);
    // The label keeps clear of the icon at the pill's left end, in every language.
    gift->FindChild("FreeGiftButtonLabel")->GetComponent<ui::RectTransform>()->SetStretch(100, 10, 14, 4);
    b.Picture(giftIcon, "btn_gift", false);
    // The label starts after the gift icon, so a long translation never runs under it.
    gift->FindChild("FreeGiftButtonLabel")->GetComponent<ui::RectTransform>()->SetStretch(100, 10, 20, 4);
    out.ticketFree = gift;
    b.Ribbon(w, "SkipTicketTitle");
    b.Close(w, "SkipCloseButton", Call(popup, &Popup::SkipButton, 3));
    return w;
}

// The restore offer of a slot's unsaved draft. No cross: closing (the back key) keeps what shows.
engine::GameObject* BuildDraft(Builder& b, engine::GameObject* root, Popup& popup) {
    engine::GameObject* w = b.Window(root, "Draft", false, "DraftTitle");
    b.Question(w, "DraftQuestion", "DraftQuestion", 160, 126);
    b.Pill(w, "DraftRestoreButton", "pink", false, -132, 320, "Restore", Call(popup, &Popup::DraftButton, 1));
    b.Pill(w, "DraftDiscardButton", "grey", false, 132, 320, "Discard", Call(popup, &Popup::DraftButton, 2));
    b.Ribbon(w, "DraftTitle");
    return w;
}

}  // namespace

std::shared_ptr<ui::Localization> LoadLocalization(render::Resources& resources) {
    auto loc = std::make_shared<ui::Localization>();
    std::string error;
    if (!loc->Load(resources, ui::kLocaleTable, &error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return nullptr;
    }
    loc->Select(loc->PreferredSystemLocale());
    return loc;
}

static_assert(std::tuple_size_v<decltype(PopupPanels::panels)> == Popup::kPanelCount);

PopupPanels BuildPopupPanels(engine::GameObject& popupObject, Popup& popup,
                             std::shared_ptr<const ui::Localization> localization) {
    engine::World& world = popupObject.world();
    if (!localization) localization = SharedLocalization(world);
    Builder b(world, localization);
    PopupPanels out;
    out.popup = &popup;
    out.root = &popupObject;

    // The root dims the screen and swallows taps, so nothing behind a panel reacts.
    if (!popupObject.GetComponent<ui::RectTransform>())
        popupObject.AddComponent<ui::RectTransform>()->SetStretch();
    if (!popupObject.GetComponent<ui::Image>()) popupObject.AddComponent<ui::Image>()->color = kDim;
    if (!popupObject.GetComponent<PopupRoot>()) popupObject.AddComponent<PopupRoot>();

    out.panels[Popup::GetItem] = BuildGetItem(b, &popupObject, out);
    out.panels[Popup::Home] = BuildHome(b, &popupObject, popup);
    out.panels[Popup::Save] = BuildYesNo(b, &popupObject, "Save", popup, &Popup::SaveButton);
    out.panels[Popup::Setting] = BuildSetting(b, &popupObject, popup, out);
    out.panels[Popup::Camera] = BuildCamera(b, &popupObject);
    out.panels[Popup::Quit] = BuildYesNo(b, &popupObject, "Quit", popup, &Popup::QuitButton);
    out.panels[Popup::SkipTicket] = BuildSkipTicket(b, &popupObject, popup, out);
    out.panels[Popup::Draft] = BuildDraft(b, &popupObject, popup);

    popup.popupObject = &popupObject;
    popup.objectTicketFree = out.ticketFree;
    popupObject.SetActive(false);
    return out;
}

PopupPanels BuildPopupLayer(engine::World& world, std::shared_ptr<const ui::Localization> localization,
                            int sortingOrder) {
    engine::GameObject* canvasGo = ui::LayoutBuilder(world).Canvas("PopupCanvas", sortingOrder);
    auto* popup = canvasGo->AddComponent<Popup>();
    engine::GameObject* root = world.CreateObject("PopupObject", &canvasGo->transform());
    return BuildPopupPanels(*root, *popup, std::move(localization));
}

}  // namespace shell
