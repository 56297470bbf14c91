/*
 * Turns a tap on a selectable element into a pop-up list and writes the choice back into the
 * caption. OnPointerClick opens or hides the list. Show builds the object tree on first use, and
 * on each opening clamps the value, places the panel and has the ListView refresh its cells
 * through FillOption. A tap on a cell goes through SetValue into Set and then Hide. list_, panel_
 * and options_ are filled together by BuildList, so PlaceList and the ListView calls must come
 * after it.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ui {

namespace {
// Awake finds a copied list by this name, so BuildList has to create the list under the same one.
constexpr const char* kListName = "Dropdown List";
constexpr const char* kItemName = "Item";

// Covers the screen behind the open list: takes every press, drag and tap there, so nothing
// below reacts, and closes the list on a tap.
class DropdownBlocker : public engine::Cloneable<DropdownBlocker, UiBehaviour> {
  public:
    // Held as a Ref and checked on each tap, so the blocker does nothing once the dropdown is
    // gone.
    engine::Ref<Dropdown> owner;
    bool CatchesPointer() const override { return true; }
    bool OnPointerDown(const engine::PointerEvent&) override { return true; }
    bool OnBeginDrag(const engine::PointerEvent&) override { return true; }
    bool OnPointerClick(const engine::PointerEvent&) override {
        if (Dropdown* d = owner.get()) d->Hide();
        return true;
    }
    const char* TypeName() const override { return "DropdownBlocker"; }
};
}  // namespace

// Members are listed by hand: list_, panel_ and options_ are left out and stay null, which makes
// the copy's first Show build its own. A new field must be added here too, or copies get its
// default.
Dropdown::Dropdown(const Dropdown& o)
    : Cloneable(o),
      options(o.options),
      onValueChanged(o.onValueChanged),
      onClick(o.onClick),
      captionText(o.captionText),
      captionImage(o.captionImage),
      itemHeight(o.itemHeight),
      maxListHeight(o.maxListHeight),
      fontSize(o.fontSize),
      listColor(o.listColor),
      itemColor(o.itemColor),
      checkColor(o.checkColor),
      textColor(o.textColor),
      blockerColor(o.blockerColor),
      value_(o.value_) {}

void Dropdown::Awake() {
    Selectable::Awake();
    // A copied dropdown also copied the original's open list; it builds its own.
    if (engine::GameObject* stale = gameObject()->FindChild(kListName); stale && stale != list_.get())
        world().Destroy(stale);
}

void Dropdown::Set(int v, bool notify) {
    const int n = int(options.size());
    // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
    // needs an upper bound not below the lower one.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    if (v == value_) {
        // The caption is redrawn even for an unchanged index, since the option behind it may have
        // been edited. No event runs.
        RefreshShownValue();
        return;
    }
    // Stored and shown before the event, so a listener that reads value() sees the new choice, and
    // one that sets the same value again stops at the test above.
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(v);
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly rather than through Set, so onValueChanged does not run.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink after the value was set; an index out of range then blanks
    // the caption instead of reading past the end.
    const DropdownOption* o =
        value_ >= 0 && value_ < int(options.size()) ? &options[std::size_t(value_)] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
    if (Image* img = captionImage.get()) {
        img->sprite = o ? o->image : nullptr;
        // An Image without a sprite draws a flat colour, so it is switched off.
        img->SetEnabled(img->sprite != nullptr);
    }
}

bool Dropdown::expanded() const {
    const engine::GameObject* l = list_.get();
    return l && l->activeSelf();
}

bool Dropdown::OnPointerClick(const engine::PointerEvent&) {
    // A dropdown that is not interactable still takes the tap.
    if (!IsInteractable()) return true;
    // Listeners run before the list's state is read: they can still fill options for Show, but if
    // one opens the list itself, this same tap closes it.
    onClick.Invoke();
    if (expanded())
        Hide();
    else
        Show();
    return true;
}

void Dropdown::Show() {
    if (!IsInteractable() || options.empty()) return;
    if (!list_) BuildList();
    // Options may have been removed since the value was set. The check for empty options above
    // keeps the upper bound at 0 or more. onValueChanged is not told of this correction.
    value_ = std::clamp(value_, 0, int(options.size()) - 1);
    PlaceList();
    // Activated before the ListView is used, because the first activation runs the creation steps
    // of the parts built hidden.
    list_->SetActive(true);
    ListView* lv = options_.get();
    lv->SetItemCount(int(options.size()), true);
    lv->RefreshAllShownItems();  // the check mark follows the value
    lv->MovePanelToItemIndex(value_, 0);
}

void Dropdown::Hide() {
    if (engine::GameObject* l = list_.get()) l->SetActive(false);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Without this, a list left open would show again when the dropdown is enabled.
    Hide();
}

void Dropdown::OnDestroy() {
    if (engine::GameObject* l = list_.get()) world().Destroy(l);
}

// Runs once per dropdown, so colours, font size and cell height are fixed at the first opening.
// PlaceList still reads itemHeight and maxListHeight every time.
void Dropdown::BuildList() {
    engine::World& w = world();
    engine::GameObject* root = w.CreateObject(kListName, &transform());
    root->SetActive(false);  // built hidden; creation steps run when it first opens
    list_ = root;
    auto* canvas = root->AddComponent<Canvas>();
    const Canvas* outer = gameObject()->GetComponentInParent<Canvas>();
    // A dropdown on a canvas of order 5 gets a list of order 30005; without an outer canvas it is
    // 30000.
    canvas->sortingOrder = (outer ? outer->sortingOrder : 0) + kListSortingOffset;
    root->AddComponent<DropdownBlocker>()->owner = this;
    root->AddComponent<Image>()->color = blockerColor;

    const LayoutBuilder b(w);
    // Placed beside the dropdown each time it opens (PlaceList).
    engine::GameObject* panel = b.Pinned("Panel", root, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    panel_ = panel;
    panel->AddComponent<Image>()->color = listColor;

    engine::GameObject* view = b.Stretched("Options", panel);
    auto* lv = view->AddComponent<ListView>();
    lv->itemSize = itemHeight;
    lv->movement = ListMovement::Clamped;
    options_ = lv;

    // One option cell: background, check mark on the left, label after it.
    engine::GameObject* item = b.Strip(kItemName, view, Edge::Top, itemHeight);
    item->AddComponent<Image>()->color = itemColor;
    item->AddComponent<Button>();
    // The pivot is the left middle, so the mark spans 24 to 44 units from the cell's left edge,
    // and the label starts at 64.
    engine::GameObject* check = b.Pinned("Check", item, {0, 0.5f}, {0, 0.5f}, {24, 0}, {20, 20});
    auto* checkImage = check->AddComponent<Image>();
    checkImage->color = checkColor;
    // Taps on the mark pass through to the cell.
    checkImage->raycastTarget = false;
    b.Text(b.Stretched("Label", item, 64, 0, 16, 0), "",
           {.size = fontSize, .colour = textColor, .alignment = TextAnchor::MiddleLeft})
        ->wrap = false;

    lv->AddTemplate(item);
    // Starts with no items; Show sets the real count. The callback holds a Ref because the list
    // view may call it after the dropdown is gone.
    lv->InitListView(0, kItemName, [self = engine::Ref<Dropdown>(this)](int index, engine::GameObject& cell) {
        if (Dropdown* d = self.get()) d->FillOption(index, cell);
    });
}

void Dropdown::PlaceList() {
    // The list's canvas covers the screen in the same units, so the dropdown's rectangle can be
    // used as it is.
    const Rect me = RectOf(*gameObject());
    // At the default sizes 3 options give 264 units, while 10 would need 880 and are cut to 528,
    // leaving the rest to scrolling.
    const float h = std::min(float(options.size()) * itemHeight, maxListHeight);
    auto* rt = panel_->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {me.width, h};
    // y points up and me.y is the lower edge. With me.y = 300, a height of 264 leaves 36 and hangs
    // below from its top-left pivot; 528 would end at -228, so the panel stands on the upper edge
    // instead.
    if (me.y - h >= 0) {  // below the dropdown, else above it
        rt->pivot = {0, 1};
        rt->anchoredPosition = {me.x, me.y};
    } else {
        rt->pivot = {0, 0};
        rt->anchoredPosition = {me.x, me.yMax()};
    }
}

void Dropdown::FillOption(int index, engine::GameObject& cell) {
    // Options may have shrunk since the count was set; such a cell is left as it was.
    if (index < 0 || index >= int(options.size())) return;
    cell.name = "Option" + std::to_string(index);  // so a script can pick an option by name
    if (engine::GameObject* label = cell.FindChild("Label"))
        if (auto* t = label->GetComponent<Text>()) t->text = options[std::size_t(index)].text;
    if (engine::GameObject* check = cell.FindChild("Check")) check->SetActive(index == value_);
    if (auto* b = cell.GetComponent<Button>()) {
        // A cell can be filled again, so the earlier listener must go first, or one tap would also
        // choose the option it showed before.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = engine::Ref<Dropdown>(this), index] {
            if (Dropdown* d = self.get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
    }
}

}  // namespace ui
