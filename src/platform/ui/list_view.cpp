/*
 * Keeps a window of live cells over a longer run of items. Every change of scroll position, item
 * count or viewport size ends in Layout, which asks VisibleRange which indices overlap the
 * viewport, releases the cells outside it, obtains cells for the new indices through the callback,
 * and places them all. Cells move between shown_ and the pools' free lists, and are hidden only at
 * the end of a pass so that reuse within it costs no deactivation. Pools and offsets must be ready
 * before Layout runs. Pointer, wheel and per-frame code changes only scroll_ and velocity_ and
 * then calls Layout.
 */
#include "platform/ui/list_view.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ui {

namespace {
constexpr const char* kContentName = "Content";
// Below this speed (canvas units per second) a glide has visibly ended.
constexpr float kStopSpeed = 1.f;
// How quickly the drag speed estimate follows the finger, per second; high enough that a flick
// keeps its speed, low enough that one jittery frame does not fling the list.
constexpr float kVelocityFollow = 20.f;
// A spring closer than this to its end (canvas units) has arrived.
constexpr float kSpringRest = 0.05f;
}  // namespace

// Content, pools, shown cells and scroll state start at their defaults here, so no cell or pool is
// shared with the source list; Awake builds them anew.
ListView::ListView(const ListView& o)
    : Cloneable(o),
      direction(o.direction),
      movement(o.movement),
      itemSize(o.itemSize),
      itemSizeOf(o.itemSizeOf),
      spacing(o.spacing),
      paddingStart(o.paddingStart),
      paddingEnd(o.paddingEnd),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      elasticity(o.elasticity),
      templates(o.templates),
      onGetItem_(o.onGetItem_),
      count_(o.count_) {}

// ---------------------------------------------------------------- set-up

void ListView::Awake() {
    // The order matters: the pools supply the first template's size to RebuildOffsets, and Layout
    // needs the offsets.
    EnsureContent();
    EnsurePools();
    RebuildOffsets();
    if (onGetItem_) Layout();  // a copied list fills its own cells
}

void ListView::EnsureContent() {
    if (content_) return;
    engine::GameObject* existing = gameObject()->FindChild(kContentName);
    if (existing) {
        // The content of a copied list holds copies of the original's cells: they are not ours.
        const std::vector<engine::Transform*> stale = existing->transform().children();
        // Walks a copy of the child list, so destroying children cannot disturb the loop.
        for (engine::Transform* t : stale) world().Destroy(t->gameObject());
        content_ = existing;
        return;
    }
    content_ = world().CreateObject(kContentName, &transform());
}

// Safe to call repeatedly: a template is recognised by its object, not its name. Pools are only
// ever appended, so the pool indices held in Shown and Issued stay valid.
void ListView::EnsurePools() {
    for (auto& ref : templates) {
        engine::GameObject* t = ref.get();
        if (!t) continue;
        const bool known =
            std::any_of(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.source.get() == t; });
        if (known) continue;
        t->SetActive(false);
        pools_.push_back({.name = t->name, .source = t, .free = {}, .created = 0});
    }
}

void ListView::AddTemplate(engine::GameObject* t) {
    if (!t) return;
    templates.emplace_back(t);
    EnsurePools();
}

// Returns the first pool of that name, so of two templates with the same name only the earlier one
// supplies cells.
int ListView::PoolOf(std::string_view name) const {
    for (std::size_t i = 0; i < pools_.size(); ++i)
        if (pools_[i].name == name) return int(i);
    return -1;
}

void ListView::InitListView(int itemCount, ItemByIndex onGetItemByIndex) {
    EnsureContent();
    EnsurePools();
    onGetItem_ = std::move(onGetItemByIndex);
    // Layout keeps the cells of items that stay in range, so everything must be released here for
    // the new callback to be asked for each visible item.
    for (std::size_t i = shown_.size(); i-- > 0;) Release(shown_[i]);
    shown_.clear();
    ParkReleased();
    count_ = std::max(0, itemCount);
    scroll_ = 0;
    StopMovement();
    RebuildOffsets();
    Layout();
}

void ListView::InitListView(int itemCount, std::string templateName, FillItem fill) {
    // Wraps the fill function as an item callback; an empty `fill` leaves the cell as the pool or
    // template supplied it.
    InitListView(itemCount, [name = std::move(templateName), fill = std::move(fill)](ListView& v, int index) {
        engine::GameObject* cell = v.NewListViewItem(name);
        if (cell && fill) fill(index, *cell);
        return cell;
    });
}

engine::GameObject* ListView::NewListViewItem(std::string_view templateName) {
    EnsurePools();
    const int p = PoolOf(templateName);
    assert(p >= 0 &&
           "NewListViewItem: no template of that name; add it with AddTemplate or the templates field");
    if (p < 0) {
        std::fprintf(stderr, "dressup: list view %s has no cell template named \"%.*s\"\n",
                     gameObject()->name.c_str(), int(templateName.size()), templateName.data());
        return nullptr;
    }
    Pool& pool = pools_[std::size_t(p)];
    engine::GameObject* cell = nullptr;
    // Takes the most recently freed cell first. Entries whose object has since been destroyed
    // yield null and are dropped. A cell released in the running pass is still active and needs no
    // SetActive.
    while (!cell && !pool.free.empty()) {
        Parked parked = pool.free.back();
        pool.free.pop_back();
        cell = parked.cell.get();
        if (cell && parked.inactive) cell->SetActive(true);
    }
    if (!cell) {
        engine::GameObject* source = pool.source.get();
        if (!source) return nullptr;
        EnsureContent();
        cell = world().Instantiate(*source, &content_->transform());
        ++pool.created;
        if (!cell->GetComponent<RectTransform>()) cell->AddComponent<RectTransform>();
        cell->SetActive(true);  // the template is hidden, so is its copy
    }
    // Obtain reads this record to learn which pool the returned cell belongs to, and to take back
    // cells the callback did not return.
    issued_.push_back({cell, p});
    return cell;
}

// ---------------------------------------------------------------- items and sizes

void ListView::RebuildOffsets() {
    // The fallback order is itemSize, then the first template's size along the scroll axis, then
    // 100.
    fixedSize_ = itemSize;
    if (fixedSize_ <= 0 && !pools_.empty())
        if (engine::GameObject* t = pools_.front().source.get()) {
            const Rect r = RectOf(*t);
            fixedSize_ = direction == ListDirection::Vertical ? r.height : r.width;
        }
    if (fixedSize_ <= 0) fixedSize_ = 100;  // no size anywhere: still a usable list
    if (!itemSizeOf) {
        starts_.clear();
        sizes_.clear();
        return;
    }
    // Running sum of the starts: with paddingStart 10, spacing 5 and sizes 40 and 60, the starts
    // are 10 and 55. Negative sizes count as 0, so with non-negative spacing neither starts nor
    // ends decrease, which the binary searches in VisibleRange depend on.
    starts_.resize(std::size_t(count_));
    sizes_.resize(std::size_t(count_));
    float at = paddingStart;
    for (int i = 0; i < count_; ++i) {
        starts_[std::size_t(i)] = at;
        sizes_[std::size_t(i)] = std::max(0.f, itemSizeOf(i));
        at += sizes_[std::size_t(i)] + spacing;
    }
}

float ListView::ItemStart(int i) const {
    if (itemSizeOf && i >= 0 && i < int(starts_.size())) return starts_[std::size_t(i)];
    return paddingStart + float(i) * (fixedSize_ + spacing);
}

float ListView::ItemSize(int i) const {
    if (itemSizeOf && i >= 0 && i < int(sizes_.size())) return sizes_[std::size_t(i)];
    return fixedSize_;
}

// No spacing follows the last item: three items of 100 with spacing 10 and no padding give 2 * 110
// + 100 = 320. An empty list has no last item to measure from, hence the separate case.
float ListView::contentLength() const {
    if (count_ == 0) return paddingStart + paddingEnd;
    return ItemStart(count_ - 1) + ItemSize(count_ - 1) + paddingEnd;
}

float ListView::viewportLength() const {
    const Rect r = RectOf(*gameObject());
    return direction == ListDirection::Vertical ? r.height : r.width;
}

float ListView::maxScrollPosition() const { return std::max(0.f, contentLength() - viewportLength()); }

int ListView::createdCellCount() const {
    int n = 0;
    for (const Pool& p : pools_) n += p.created;
    return n;
}

engine::GameObject* ListView::GetShownItemByIndex(int index) const {
    if (shown_.empty()) return nullptr;
    const int k = index - shown_.front().index;  // shown items are one unbroken run of indices
    if (k < 0 || k >= int(shown_.size())) return nullptr;
    return shown_[std::size_t(k)].cell.get();
}

void ListView::SetItemCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    // Must come before the clamp below, because maxScrollPosition works from the rebuilt offsets
    // and the new count.
    RebuildOffsets();
    if (resetPosition) {
        scroll_ = 0;
        StopMovement();
    } else {
        scroll_ = std::clamp(scroll_, 0.f, maxScrollPosition());
    }
    Layout();
}

void ListView::RefreshItemSizes() {
    RebuildOffsets();
    scroll_ = std::clamp(scroll_, 0.f, maxScrollPosition());
    Layout();
}

void ListView::RefreshItem(int index) {
    if (inLayout_ || shown_.empty()) return;
    const int k = index - shown_.front().index;
    if (k < 0 || k >= int(shown_.size())) return;
    inLayout_ = true;
    Shown& s = shown_[std::size_t(k)];
    // Released before Obtain so that this cell is on top of its pool and is handed back if the
    // callback asks for the same template.
    Release(s);
    s = Obtain(index);
    Place(s);
    ParkReleased();
    inLayout_ = false;
}

void ListView::RefreshAllShownItems() {
    if (inLayout_) return;
    inLayout_ = true;
    // Released last to first so that the pools hand each item its own cell back.
    for (std::size_t i = shown_.size(); i-- > 0;) Release(shown_[i]);
    for (Shown& s : shown_) {
        s = Obtain(s.index);
        Place(s);
    }
    ParkReleased();
    inLayout_ = false;
}

// ---------------------------------------------------------------- layout

void ListView::VisibleRange(float view, int& first, int& last) const {
    first = 0;
    last = -1;
    if (count_ == 0 || view <= 0) return;
    const float lo = scroll_, hi = scroll_ + view;
    if (!itemSizeOf) {
        const float stride = fixedSize_ + spacing;
        if (stride <= 0) return;
        // First item whose end lies after lo; last item whose start lies before hi.
        first = int(std::floor((lo - paddingStart - fixedSize_) / stride)) + 1;
        last = int(std::ceil((hi - paddingStart) / stride)) - 1;
    } else {
        int a = 0, b = count_;
        while (a < b) {  // first i with end(i) > lo
            const int m = (a + b) / 2;
            if (starts_[std::size_t(m)] + sizes_[std::size_t(m)] > lo)
                b = m;
            else
                a = m + 1;
        }
        first = a;
        a = 0, b = count_;
        while (a < b) {  // first i with start(i) >= hi
            const int m = (a + b) / 2;
            if (starts_[std::size_t(m)] >= hi)
                b = m;
            else
                a = m + 1;
        }
        last = a - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
}

void ListView::Layout() {
    // A nested call returns without effect, since the pass below is still walking shown_ and the
    // pools.
    if (inLayout_) return;
    inLayout_ = true;
    const float view = viewportLength();
    lastView_ = view;
    int first, last;
    VisibleRange(view, first, last);

    // Release comes before any Obtain so that cells leaving the view can serve the items entering
    // it in this same pass.
    for (Shown& s : shown_)
        if (s.index < first || s.index > last) Release(s);
    scratch_.clear();
    std::size_t j = 0;
    // Merges the old run with the new range; both ascend by index, so j only moves forward. An
    // item without a cell still gets an entry, which keeps shown_ an unbroken run of indices.
    for (int i = first; i <= last; ++i) {
        while (j < shown_.size() && shown_[j].index < i) ++j;
        if (j < shown_.size() && shown_[j].index == i)
            scratch_.push_back(shown_[j]);
        else
            scratch_.push_back(Obtain(i));
    }
    shown_.swap(scratch_);
    scratch_.clear();
    for (Shown& s : shown_) Place(s);
    ParkReleased();
    inLayout_ = false;
}

ListView::Shown ListView::Obtain(int index) {
    Shown s{.index = index, .cell = {}, .rect = nullptr, .pool = -1};
    // Cleared first so that the record holds just what this one callback call takes.
    issued_.clear();
    engine::GameObject* cell = onGetItem_ ? onGetItem_(*this, index) : nullptr;
    for (const Issued& is : issued_) {
        if (is.cell == cell) {
            s.cell = cell;
            s.pool = is.pool;
            s.rect = cell->GetComponent<RectTransform>();
            // The returned cell now belongs to the shown entry and must not also go back to the
            // free list.
            continue;
        }
        // Taken but not returned: straight back to its pool.
        pools_[std::size_t(is.pool)].free.push_back({is.cell, false});
    }
    assert((!cell || s.cell) && "the item callback returned a cell that NewListViewItem did not give it");
    issued_.clear();
    return s;
}

// The cell stays active and is marked so; ParkReleased has to run before the pass ends to hide it
// if nobody reuses it. The entry's index is kept, which RefreshAllShownItems needs.
void ListView::Release(Shown& s) {
    engine::GameObject* cell = s.cell.get();
    if (cell && s.pool >= 0) pools_[std::size_t(s.pool)].free.push_back({cell, false});
    s.cell = {};
    s.rect = nullptr;
    s.pool = -1;
}

void ListView::ParkReleased() {
    for (Pool& p : pools_)
        for (Parked& parked : p.free)
            if (!parked.inactive) {
                parked.inactive = true;
                if (engine::GameObject* cell = parked.cell.get()) cell->SetActive(false);
            }
}

void ListView::Place(Shown& s) {
    if (!s.cell || !s.rect) return;
    RectTransform& rt = *s.rect;
    // The content object itself never moves; the scroll is subtracted per cell. An item starting
    // at 220 with scroll 250 gets -30, which for a vertical list is y = +30, so its top lies 30
    // above the viewport's.
    const float start = ItemStart(s.index) - scroll_;
    const float size = ItemSize(s.index);
    if (direction == ListDirection::Vertical) {
        rt.anchorMin.y = rt.anchorMax.y = 1;
        rt.pivot.y = 1;
        rt.anchoredPosition.y = -start;
        rt.sizeDelta.y = size;
    } else {
        rt.anchorMin.x = rt.anchorMax.x = 0;
        rt.pivot.x = 0;
        rt.anchoredPosition.x = start;
        rt.sizeDelta.x = size;
    }
}

// ---------------------------------------------------------------- scrolling

void ListView::StopMovement() { velocity_ = 0; }

void ListView::SetScrollPosition(float position) {
    StopMovement();
    scroll_ = std::clamp(position, 0.f, maxScrollPosition());
    Layout();
}

void ListView::MovePanelToItemIndex(int index, float offset) {
    StopMovement();
    // With no items the clamp below would have an upper bound of -1, under its lower one.
    if (count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    offset = std::clamp(offset, 0.f, std::max(0.f, viewportLength()));
    scroll_ = std::clamp(ItemStart(index) - offset, 0.f, maxScrollPosition());
    Layout();
}

// Past an end the content follows the finger at half speed at first and never more than half a
// viewport beyond the end, however far the finger goes.
float ListView::ApplyBounds(float raw) const {
    const float lo = 0, hi = maxScrollPosition();
    if (raw >= lo && raw <= hi) return raw;
    if (movement == ListMovement::Clamped) return std::clamp(raw, lo, hi);
    const float d = std::max(1.f, viewportLength());
    // With d = 400, a pull of 100 shows as 100 * 400 / (200 + 800) = 40; the result approaches d /
    // 2 as `over` grows.
    auto rubber = [d](float over) { return over * d / (2 * over + 2 * d); };
    return raw < lo ? lo - rubber(lo - raw) : hi + rubber(raw - hi);
}

// Inverse of ApplyBounds: with d = 400, a shown overscroll of 40 gives 2 * 40 * 400 / (400 - 80) =
// 100. The cap inside keeps the divisor above zero.
float ListView::RawFromShown(float shown) const {
    const float lo = 0, hi = maxScrollPosition();
    if (movement == ListMovement::Clamped || (shown >= lo && shown <= hi)) return shown;
    const float d = std::max(1.f, viewportLength());
    auto unrubber = [d](float r) {
        r = std::min(r, 0.499f * d);  // the rubber never reaches half a viewport
        return 2 * r * d / (d - 2 * r);
    };
    return shown < lo ? lo - unrubber(lo - shown) : hi + unrubber(shown - hi);
}

// Only differences between two results are meaningful. Dividing by the canvas scale turns screen
// distance into canvas units: at scale 2, a finger moving 100 up scrolls by 50.
float ListView::Along(engine::Vec2 screen) const {
    // Finger up (screen y falling) or left moves the content towards its end.
    return (direction == ListDirection::Vertical ? -screen.y : -screen.x) / dragScale_;
}

bool ListView::OnPointerDown(const engine::PointerEvent&) {
    // An overscrolled list still springs back while merely pressed, because Glide runs until a
    // drag begins.
    StopMovement();
    return true;
}

bool ListView::OnBeginDrag(const engine::PointerEvent& e) {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    // Set before Along is called, which divides by it.
    dragScale_ = canvas ? canvas->scaleFactor() : 1.f;
    dragging_ = true;
    velocity_ = 0;
    dragPointerStart_ = Along(e.position);
    // Converts the shown position back to unresisted finger travel, so that catching a list in
    // mid-spring does not make it jump.
    dragRawStart_ = RawFromShown(scroll_);
    prevScroll_ = scroll_;
    return true;
}

void ListView::OnDrag(const engine::PointerEvent& e) {
    if (!dragging_) return;
    // Measured from the start of the drag rather than added up per event, so a finger that returns
    // to its starting point brings the list back too.
    const float shown = ApplyBounds(dragRawStart_ + Along(e.position) - dragPointerStart_);
    if (shown == scroll_) return;
    scroll_ = shown;
    Layout();
}

void ListView::OnEndDrag(const engine::PointerEvent&) {
    dragging_ = false;
    // Otherwise the speed estimated in Update carries over into Glide.
    if (!inertia) velocity_ = 0;
}

void ListView::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
}

void ListView::Update() {
    const float dt = world().deltaTime();
    // This relayout does not clamp scroll_; if the new size leaves it past the end, Glide brings
    // it back.
    if (viewportLength() != lastView_) Layout();
    FollowWheel();
    if (dragging_) {
        if (dt > 0) {
            const float now = (scroll_ - prevScroll_) / dt;
            // Exponential smoothing whose weight depends on dt, so the estimate behaves alike at
            // any frame rate: at 1/60 s the weight is 1 - e^(-1/3), about 0.28.
            velocity_ += (now - velocity_) * (1 - std::exp(-dt * kVelocityFollow));
        }
        prevScroll_ = scroll_;
        return;
    }
    if (dt > 0) Glide(dt);
}

void ListView::FollowWheel() {
    const float notches = world().wheelDelta();
    if (notches == 0 || wheelStep <= 0 || dragging_) return;
    // Only when the list is what the pointer is over: a popup on top, or a control that takes the
    // pointer, keeps the wheel.
    engine::GameObject* hit = world().RaycastAll(world().wheelPosition());
    // The hit is often a cell or something inside one, so the search climbs the parents until it
    // meets this list.
    engine::Transform* t = hit ? &hit->transform() : nullptr;
    while (t && t->gameObject() != gameObject()) t = t->parent();
    if (!t) return;
    SetScrollPosition(scroll_ - notches * wheelStep);
}

void ListView::Glide(float dt) {
    const float lo = 0, hi = maxScrollPosition();
    float s = scroll_;
    // Tested before inertia, so an overscrolled list returns even when gliding is turned off.
    if (s < lo || s > hi) {
        const float end = std::clamp(s, lo, hi);
        if (movement == ListMovement::Clamped) {
            s = end;
            velocity_ = 0;
        } else {
            // Critically damped spring towards the end, solved exactly for this step:
            // x(t) = (x0 + (v0 + w x0) t) e^(-w t), with x measured from the end.
            const float w = 4.f / std::max(1e-3f, elasticity);
            // With elasticity 0.1, w is 40; starting at rest, after 0.1 s (1 + 4) * e^(-4), about
            // 9% of the overscroll, remains.
            const float x0 = s - end, v0 = velocity_;
            const float k = std::exp(-w * dt);
            const float x = (x0 + (v0 + w * x0) * dt) * k;
            // The derivative of x(t) at the end of the step, so the next frame continues the same
            // curve.
            velocity_ = (v0 - w * (v0 + w * x0) * dt) * k;
            s = end + x;
            if (std::abs(x) < kSpringRest) s = end, velocity_ = 0;
        }
    } else if (velocity_ != 0) {
        if (!inertia) {
            velocity_ = 0;
        } else {
            s += velocity_ * dt;
            // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed
            // of 1000 is 135 after one second however many steps that took.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
            if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
            // In Elastic mode s may pass the end here, and the next frame's spring takes over with
            // the remaining speed.
            if (movement == ListMovement::Clamped && (s < lo || s > hi))
                s = std::clamp(s, lo, hi), velocity_ = 0;
        }
    }
    if (s != scroll_) {
        scroll_ = s;
        Layout();
    }
}

}  // namespace ui
