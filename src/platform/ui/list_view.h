#pragma once
// A recycling list: a scrolling viewport over any number of items in which only the items in view
// have a cell, and cells that scroll out are reused for the items that scroll in.
//
// Usage (one template):
//
//   auto* list = go->AddComponent<ui::ListView>();     // go's RectTransform is the viewport
//   list->AddTemplate(rowTemplate);                    // an object named "RowCell", built once
//   list->InitListView(1000, "RowCell", [&](int index, engine::GameObject& cell) {
//       cell.FindChild("Label")->GetComponent<ui::Text>()->text = names[index];
//   });
//
// Usage (a template per item, or none for some items):
//
//   list->InitListView(rows, [&](ui::ListView& view, int index) -> engine::GameObject* {
//       if (index < 0 || index >= rows) return nullptr;          // no cell: the slot stays empty
//       engine::GameObject* cell = view.NewListViewItem(index == 0 ? "HeaderCell" : "RowCell");
//       Fill(*cell, index);
//       return cell;
//   });
//
// What happens:
//   - Item i occupies [ItemStart(i), ItemStart(i) + ItemSize(i)) along the scroll axis, counted
//     from the content's start: paddingStart, then the items with `spacing` between them, then
//     paddingEnd. Vertical lists start at the top, horizontal ones at the left.
//   - scrollPosition() is how far the content's start lies before the viewport's start, from 0 to
//     maxScrollPosition(). Whenever it, the item count or the viewport's size changes, the list
//     works out which items overlap the viewport. Cells of items that left it go back to their
//     template's pool; each item that came in is asked for with the item-by-index callback, which
//     takes a cell from NewListViewItem (a pooled one, or a new copy of the template when the pool
//     is empty) and fills it. So the callback runs only for items coming into view, not per frame.
//   - Cells are children of the list's "Content" child. The list owns the main-axis placement of
//     each cell (anchors, pivot, position and size along the scroll axis); what the template says
//     about the cross axis is kept, so a row template stretched across the list stays stretched.
//   - Pooled cells are inactive; a cell reused in the same pass stays active (no OnDisable /
//     OnEnable churn while scrolling). Templates are hidden when added.
//   - Dragging scrolls the list (the list takes the drag, so the cell under the finger gets no
//     click); a press stops a glide. Released with speed, the list glides and slows down by
//     decelerationRate; past either end it follows the finger with growing resistance and springs
//     back (Elastic) or stops hard at the end (Clamped). A tap without a drag reaches the cell.
//   - The list clips its cells, for drawing and for hits, to its own rectangle.
//
// The callbacks run on the main thread inside this list's calls (InitListView, SetItemCount,
// Refresh*, MovePanelToItemIndex) or its input and Update steps. They must not call back into
// those operations of the same list; only NewListViewItem and the queries.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace engine {
class GameObject;
}

namespace ui {

class RectTransform;

enum class ListDirection { Vertical, Horizontal };
enum class ListMovement { Elastic, Clamped };

class ListView : public engine::Cloneable<ListView, UiBehaviour> {
  public:
    using ItemByIndex = std::function<engine::GameObject*(ListView& view, int index)>;
    using FillItem = std::function<void(int index, engine::GameObject& cell)>;
    using ItemSizeOf = std::function<float(int index)>;

    ListDirection direction = ListDirection::Vertical;
    ListMovement movement = ListMovement::Elastic;
    // Main-axis size of every item in canvas units; 0 takes the first template's size.
    float itemSize = 0;
    // Per-item sizes; wins over itemSize. Asked once per item when the count is set, and again
    // after RefreshItemSizes.
    ItemSizeOf itemSizeOf;
    float spacing = 0;
    float paddingStart = 0, paddingEnd = 0;
    bool inertia = true;
    // Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Seconds the spring takes to bring an overscrolled list about 90% of the way back.
    float elasticity = 0.1f;
    // Canvas units one notch of a mouse wheel scrolls, while the pointer is over the list (and
    // nothing above it takes the pointer there); away from the user goes towards the start. 0: the
    // wheel is not the list's.
    float wheelStep = 120;
    // Cell templates; a layout may fill this before the creation step, or call AddTemplate.
    std::vector<engine::Ref<engine::GameObject>> templates;

    ListView() = default;
    // A copy keeps the settings and the callbacks but not the cells; it builds its own.
    ListView(const ListView& o);

    // Hides the template and makes cells of its name available. Build templates inactive (or as
    // children of the list in a layout, which the list hides before they wake): a template whose
    // creation steps already ran carries what they did, such as a button bound to the template's
    // own component, into every cell.
    void AddTemplate(engine::GameObject* cellTemplate);
    // Starts the list at its first item with `itemCount` items.
    void InitListView(int itemCount, ItemByIndex onGetItemByIndex);
    void InitListView(int itemCount, std::string templateName, FillItem fill);
    // Inside the item-by-index callback: a cell made from the template of that name, active, for
    // the callback to fill and return. Null for an unknown name.
    engine::GameObject* NewListViewItem(std::string_view templateName);

    // Changes the number of items. With resetPosition the list goes back to its first item;
    // without, it keeps its place (pulled back inside the new end if needed). Cells of items that
    // stay in view keep what they show; call RefreshAllShownItems to fill them again.
    void SetItemCount(int count, bool resetPosition = true);
    // Asks the callback again for an item in view (nothing happens for one out of view).
    void RefreshItem(int index);
    void RefreshAllShownItems();
    // After the sizes that itemSizeOf returns changed.
    void RefreshItemSizes();
    // Scrolls so that the start of item `index` stands `offset` canvas units after the viewport's
    // start, as far as the content allows (an item near the end stops where the list ends). Stops
    // any glide. The index is clamped to the items, the offset to the viewport.
    void MovePanelToItemIndex(int index, float offset = 0);
    // Scrolls to an absolute position, clamped to the content.
    void SetScrollPosition(float position);
    void StopMovement();

    int itemCount() const { return count_; }
    float scrollPosition() const { return scroll_; }
    float maxScrollPosition() const;
    float contentLength() const;
    float viewportLength() const;
    float velocity() const { return velocity_; }  // canvas units per second, positive = towards the end
    bool dragging() const { return dragging_; }
    float ItemStart(int index) const;
    float ItemSize(int index) const;
    // The cell that shows `index`, or null when that item is not in view (or has no cell).
    engine::GameObject* GetShownItemByIndex(int index) const;
    int shownItemCount() const { return int(shown_.size()); }
    int firstShownIndex() const { return shown_.empty() ? -1 : shown_.front().index; }
    int lastShownIndex() const { return shown_.empty() ? -1 : shown_.back().index; }
    // Cells ever made from templates (shown and pooled): stays bounded however far one scrolls.
    int createdCellCount() const;
    engine::GameObject* content() const { return content_.get(); }

    bool CatchesPointer() const override { return true; }
    bool ClipsChildren() const override { return true; }
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    bool OnPointerDown(const engine::PointerEvent& e) override;
    bool OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent& e) override;
    const char* TypeName() const override { return "ListView"; }

  private:
    // The mouse wheel over the list scrolls it (wheelStep).
    void FollowWheel();
    struct Parked {
        engine::Ref<engine::GameObject> cell;
        bool inactive = false;  // false: released in the running pass and still active
    };
    struct Pool {
        std::string name;
        engine::Ref<engine::GameObject> source;
        std::vector<Parked> free;
        int created = 0;
    };
    struct Shown {
        int index = 0;
        engine::Ref<engine::GameObject> cell;
        RectTransform* rect = nullptr;  // the cell's; valid while `cell` lives
        int pool = -1;
    };

    void EnsureContent();
    void EnsurePools();
    int PoolOf(std::string_view name) const;
    void RebuildOffsets();
    void Layout();
    Shown Obtain(int index);
    void Release(Shown& s);
    void ParkReleased();
    void Place(Shown& s);
    void VisibleRange(float view, int& first, int& last) const;
    float ApplyBounds(float raw) const;
    float RawFromShown(float shown) const;
    void Glide(float dt);
    float Along(engine::Vec2 screen) const;

    ItemByIndex onGetItem_;
    std::vector<Pool> pools_;
    std::vector<Shown> shown_, scratch_;
    struct Issued {
        engine::GameObject* cell;
        int pool;
    };
    std::vector<Issued> issued_;
    engine::Ref<engine::GameObject> content_;
    int count_ = 0;
    float fixedSize_ = 100;
    std::vector<float> starts_, sizes_;  // only with itemSizeOf
    float scroll_ = 0;
    float velocity_ = 0;
    float lastView_ = -1;
    bool inLayout_ = false;
    bool dragging_ = false;
    float dragPointerStart_ = 0, dragRawStart_ = 0, dragScale_ = 1, prevScroll_ = 0;
};

}  // namespace ui
