/*
 * Keeps objects_ as the one owner of all objects, while the scene and parent lists link them by
 * raw pointers, and drives each component from Awake through OnEnable, Start and Update to
 * OnDisable and OnDestroy. Step fixes the order within a frame: input comes before Start and
 * Update, drawing after them, freeing near the end. Two values decide when objects may be freed or
 * scenes switched: inFrame_ is set during Step, and wakeDepth_ is above zero while a creation step
 * runs. Destroy and LoadScene asked under either are queued. Raw contacts pass through
 * TrackContact, which lets one at a time become pointer events.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/render/resources.h"
#include "platform/store/prefs.h"

namespace engine {

namespace {
// Movement in screen pixels before a press becomes a drag (taps on list cells must survive a
// slightly shaky finger).
constexpr float kDragThreshold = 10.f;
}  // namespace

World::World(WorldServices services) : services_(services) {
    if (!services_.clock) ownedClock_ = std::make_unique<FixedClock>();
    // Points either at the caller's clock, which must then outlive the world, or at the owned one,
    // so Step needs no null check.
    clock_ = services_.clock ? services_.clock : ownedClock_.get();
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    active_ = std::make_unique<Scene>(*this, "");
}

World::~World() {
    // Tear down like a scene change so every OnDestroy runs while the world is whole.
    std::vector<GameObject*> roots;
    // The roots are copied first because DestroyNow takes each one out of the scene's own list.
    // The active scene goes first, so its OnDestroy steps still find the persistent objects.
    for (Transform* t : active_->roots_) roots.push_back(t->gameObject());
    for (Transform* t : persistent_->roots_) roots.push_back(t->gameObject());
    for (GameObject* go : roots) DestroyNow(go);
    FlushDestroys();
}

// Precondition: the services had resources. Code that can run without them asks hasResources()
// first, as LoadSceneNow does.
render::Resources& World::resources() const {
    assert(services_.resources && "this world was built without resources; pass WorldServices::resources");
    return *services_.resources;
}

store::PrefStore& World::prefs() const {
    assert(services_.prefs && "this world was built without a preference store; pass WorldServices::prefs");
    return *services_.prefs;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, Layout layout) { layouts_[name] = std::move(layout); }

// The map compares with std::less<>, so a string_view is looked up without building a string.
bool World::HasScene(std::string_view name) const { return layouts_.find(name) != layouts_.end(); }

// True means the request was accepted, not that the scene has changed: the gate may still hold it.
// A second request before the switch replaces the first.
bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) return false;
    pendingScene_ = std::string(name);
    // Asked by a creation step, the scene being woken must finish first: the switch then waits for
    // the end of the next frame.
    if (!inFrame_ && wakeDepth_ == 0) SwitchSceneIfAsked();
    return true;
}

// Goes past both the gate and any pending request. An unknown name is refused before anything is
// torn down, so the current scene stays as it was.
bool World::LoadSceneNow(std::string_view name) {
    auto it = layouts_.find(name);
    if (it == layouts_.end()) return false;
    std::vector<GameObject*> old;
    for (Transform* t : active_->roots_) old.push_back(t->gameObject());
    for (GameObject* go : old) DestroyNow(go);
    FlushDestroys();
    routines_.StopAll(nullptr);
    // The pictures only the old scene used are let go before the new one loads, all but what the
    // bounded set's budget keeps for it: the two screens never stand in memory together whole
    // (the splash's logo frames alone are 27 MB), and what both show is not read twice.
    if (hasResources()) resources().ParkUnusedSprites();
    // Objects hold raw pointers to their scene, so the old Scene may be freed only now that its
    // objects are gone.
    active_ = std::make_unique<Scene>(*this, it->first);
    // While this is set, attaching a component, switching an object on or off and instantiating
    // into the scene wake nothing, so the layout can wire up its whole tree before the first Awake
    // looks at it.
    active_->building_ = true;
    it->second(*active_);
    active_->building_ = false;
    // Every creation step of the new scene before any first-frame step.
    std::vector<Transform*> roots = active_->roots_;
    // Held over the whole walk: an object destroyed by one Awake is only marked, so the copied
    // root pointers stay valid. Such destroys are left for a later flush, normally the one in the
    // next Step.
    ++wakeDepth_;
    for (Transform* t : roots) AwakeTree(*t->gameObject());
    --wakeDepth_;
    return true;
}

void World::SwitchSceneIfAsked() {
    if (!pendingScene_) return;
    if (sceneGate_ && !sceneGate_(*pendingScene_)) return;  // asked again after the next frame
    // The request is copied and cleared before loading. An Awake in the new scene may call
    // LoadScene itself, and clearing afterwards would wipe that newer request.
    const std::string name = *pendingScene_;
    pendingScene_.reset();
    LoadSceneNow(name);
}

// ---------------------------------------------------------------- objects

Scene* World::SceneFor(Transform* parent) const {
    // A child takes its parent's scene, so whatever is created under a persistent object survives
    // scene changes too.
    return parent ? parent->gameObject()->scene() : active_.get();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    Scene* scene = SceneFor(parent);
    // Held by unique_ptr, so the object's address stays the same when the vector grows; the parent
    // and scene lists rely on that.
    objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
    GameObject* go = objects_.back().get();
    go->transform_.parent_ = parent;
    if (parent)
        parent->children_.push_back(&go->transform_);
    else
        scene->roots_.push_back(&go->transform_);
    return go;
}

void World::OnComponentAttached(GameObject& go, Component& c) {
    // Copies not yet woken and scenes being built get their wake-up later from AwakeTree. A
    // component attached to an inactive object waits until that object is activated.
    if (go.awakeDeferred_ || (go.scene_ && go.scene_->building_)) return;
    if (go.activeInHierarchy()) ActivateComponent(c);
}

// Can be called again on the same component: the flags let Awake run once, OnEnable once per
// activation. An object switched off and on again gets OnEnable a second time but no second Awake.
// A disabled component still gets its Awake, only OnEnable is held back.
void World::ActivateComponent(Component& c) {
    if (c.destroyed_ || c.owner_->destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that switches its own object off and on does not enter
        // itself again.
        c.awoken_ = true;
        ++wakeDepth_;
        c.Awake();
        --wakeDepth_;
        if (c.destroyed_ || c.owner_->destroyed_) return;  // a duplicate singleton removed itself
    }
    // Asked afresh after Awake, which may have disabled the component or switched the object off,
    // or already caused OnEnable through a nested activation.
    if (c.enabled_ && !c.onEnabledCalled_ && c.owner_->activeInHierarchy()) {
        c.onEnabledCalled_ = true;
        ++wakeDepth_;  // an OnEnable that destroys its object must not pull it from under us
        c.OnEnable();
        --wakeDepth_;
    }
    // A component can be queued twice when it is reactivated before its Start; RunStarts drops the
    // second entry. The entry is a Ref, which RunStarts tests for null in case the component is
    // gone by then.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

// OnDisable is paired with an earlier OnEnable, while awoken_ and started_ stay set so that
// reactivation does not repeat those steps. Routines stop even if the component itself was
// disabled.
void World::DeactivateComponent(Component& c) {
    if (c.onEnabledCalled_) {
        c.onEnabledCalled_ = false;
        c.OnDisable();
    }
    routines_.StopAll(&c);
}

void World::AwakeTree(GameObject& go) {
    // Cleared even when the object is inactive, so components attached later follow the usual
    // path. Its children keep their own flag until a walk reaches them.
    go.awakeDeferred_ = false;
    if (!go.activeInHierarchy()) return;  // woken when it is activated
    // Index loop: a creation step may add components or children.
    for (std::size_t i = 0; i < go.components_.size(); ++i) ActivateComponent(*go.components_[i]);
    // The children are copied because a creation step may change the list. A child added meanwhile
    // is not in the copy; its components are woken as they are attached.
    std::vector<Transform*> kids = go.transform_.children_;
    for (Transform* t : kids)
        if (!t->gameObject()->destroyed_) AwakeTree(*t->gameObject());
}

void World::SetActiveInternal(GameObject& go, bool wasActive) {
    const bool now = go.activeInHierarchy();
    // Compares the state in the hierarchy, not the object's own switch: a child turned on under an
    // inactive parent is inactive before and after, so nothing runs.
    if (now == wasActive || (go.scene_ && go.scene_->building_)) return;
    if (now) {
        AwakeTree(go);
        return;
    }
    // OnDisable may destroy objects of this very subtree: they go when the walk is over.
    ++wakeDepth_;
    DeactivateTree(go);
    --wakeDepth_;
}

// Recursive rather than with a stack vector: lists switch cells on and off every scrolled frame.
void World::DeactivateTree(GameObject& g) {
    for (std::size_t i = 0; i < g.components_.size(); ++i) DeactivateComponent(*g.components_[i]);
    for (std::size_t i = 0; i < g.transform_.children_.size(); ++i) {
        GameObject* child = g.transform_.children_[i]->gameObject();
        // A child that was already switched off had its OnDisable then, and its subtree with it,
        // so the walk skips the branch.
        if (child->active_) DeactivateTree(*child);
    }
}

// Builds the whole copy, children included, without waking any of it; the caller runs AwakeTree
// afterwards. That way the first Awake already finds every copied component and child in place.
GameObject* World::CopyTree(const GameObject& src, Transform* parent, Scene* scene) {
    objects_.push_back(std::make_unique<GameObject>(*this, scene, src.name));
    GameObject* go = objects_.back().get();
    go->tag = src.tag;
    go->active_ = src.active_;
    // Must be set before the Attach calls below, or each component would wake while the tree is
    // still half built.
    go->awakeDeferred_ = true;
    go->transform_.localPosition = src.transform_.localPosition;
    go->transform_.localRotation = src.transform_.localRotation;
    go->transform_.localScale = src.transform_.localScale;
    go->transform_.parent_ = parent;
    if (parent)
        parent->children_.push_back(&go->transform_);
    else
        scene->roots_.push_back(&go->transform_);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        assert(copy && "a component of a copied object is not copyable: derive it from engine::Cloneable<T>");
        if (!copy) continue;
        // Whatever lifecycle flags the clone came with are cleared, so the copy gets an Awake,
        // OnEnable and Start of its own.
        copy->awoken_ = copy->started_ = copy->onEnabledCalled_ = copy->destroyed_ = false;
        go->Attach(std::move(copy));
    }
    for (Transform* t : src.transform_.children_)
        if (!t->gameObject()->destroyed_) CopyTree(*t->gameObject(), &go->transform_, scene);
    return go;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* go = CopyTree(original, parent, SceneFor(parent));
    // In a scene still being built, the walk at the end of LoadSceneNow wakes the copy together
    // with everything else.
    if (!go->scene_->building_) AwakeTree(*go);
    return go;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 worldPosition, Transform* parent) {
    GameObject* go = CopyTree(original, parent, SceneFor(parent));
    // Placed before waking, so Awake and OnEnable already read the final position. The original's
    // own rotation is dropped, its scale is kept.
    go->transform_.localRotation = 0;
    go->transform_.SetPosition(worldPosition);
    if (!go->scene_->building_) AwakeTree(*go);
    return go;
}

// Marks the whole subtree at once but queues only its top, since DestroyNow takes the children
// along. OnDisable and OnDestroy run at the flush, not here.
void World::Destroy(GameObject* go) {
    if (!go || go->destroyed_) return;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        // Its routines end now, like its Updates; the object itself goes at the end of the frame.
        for (auto& c : g->components_) routines_.StopAll(c.get());
        for (Transform* t : g->transform_.children_) stack.push_back(t->gameObject());
    }
    pendingDestroy_.push_back(go);
    // Outside a frame a destroy is done at once, but never under a running creation step: the
    // caller still walks the object (a duplicate singleton removing itself in Awake).
    if (!inFrame_ && wakeDepth_ == 0) FlushDestroys();
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    routines_.StopAll(c);
    pendingComponentDestroy_.push_back(c);
    if (!inFrame_ && wakeDepth_ == 0) FlushDestroys();
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Only top-level objects move; a child survives with its root.
    GameObject* root = go;
    while (root->transform_.parent_) root = root->transform_.parent_->gameObject();
    if (root->scene_ == persistent_.get()) return;
    // Has to come before scene_ changes, because the detach uses scene_ to find the root list to
    // remove the object from.
    DetachFromParentOrRoots(*root);
    persistent_->roots_.push_back(&root->transform_);
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Every descendant carries its own scene pointer, and SceneFor reads it from the direct
        // parent, so changing the root alone would put later children into the wrong scene.
        g->scene_ = persistent_.get();
        for (Transform* t : g->transform_.children_) stack.push_back(t->gameObject());
    }
}

// Leaves the object in no list at all: the caller must place it in one or free it. The order of
// the remaining siblings is kept.
void World::DetachFromParentOrRoots(GameObject& go) {
    Transform& t = go.transform_;
    auto& list = t.parent_ ? t.parent_->children_ : go.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), &t), list.end());
    t.parent_ = nullptr;
}

// Frees the object at once, so every pointer to it or its children dangles afterwards. Lists being
// walked by a caller must therefore be copies.
void World::DestroyNow(GameObject* go) {
    // Children first, so a parent's OnDestroy still finds itself whole but its children gone,
    // mirroring the order objects were built in reverse.
    std::vector<Transform*> kids = go->transform_.children_;
    for (Transform* t : kids) DestroyNow(t->gameObject());
    go->destroyed_ = true;
    for (auto& c : go->components_) {
        if (c->onEnabledCalled_) {
            c->onEnabledCalled_ = false;
            c->OnDisable();
        }
        // Stopped after OnDisable, so that a routine started in there ends as well. A component
        // that never woke gets no OnDestroy.
        routines_.StopAll(c.get());
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
    }
    DetachFromParentOrRoots(*go);
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
    if (it != objects_.end()) objects_.erase(it);
}

// Repeats until both queues are empty, because OnDisable and OnDestroy may destroy more. Each
// queue is moved out before it is walked, so new requests go into a fresh list rather than the one
// being read.
void World::FlushDestroys() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        // Components go before objects: if the owner is queued too, it must still exist when its
        // component is taken out of it.
        for (Component* c : comps) {
            GameObject* go = c->owner_;
            if (c->onEnabledCalled_) {
                c->onEnabledCalled_ = false;
                c->OnDisable();
            }
            routines_.StopAll(c);
            if (c->awoken_) c->OnDestroy();
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto gos = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* go : gos) {
            // A queued object may already be gone, for example a child destroyed in Awake whose
            // root LoadSceneNow then tore down. Only the address is compared, so a stale pointer
            // is never followed.
            bool alive =
                std::any_of(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
            if (alive) DestroyNow(go);
        }
    }
}

// ---------------------------------------------------------------- finding

void World::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
    // Works on a copy of both root lists, so fn may create or move top-level objects.
    std::vector<Transform*> roots = persistent_->roots_;
    roots.insert(roots.end(), active_->roots_.begin(), active_->roots_.end());
    for (Transform* t : roots)
        if (!t->gameObject()->destroyed_) fn(*t->gameObject());
}

namespace {
// Depth first, a parent before its children, and the first match wins. An inactive object hides
// its whole branch.
GameObject* FindByName(GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name == name) return &go;
    for (Transform* t : go.transform().children())
        if (GameObject* f = FindByName(*t->gameObject(), name)) return f;
    return nullptr;
}
void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.tag == tag) out.push_back(&go);
    for (Transform* t : go.transform().children()) CollectTagged(*t->gameObject(), tag, out);
}
}  // namespace

GameObject* World::Find(std::string_view path) const {
    GameObject* found = nullptr;
    // Without a slash the name is sought at every depth. With one, the first part must be a root:
    // "A/B/C" asks each active root "A" for the child "B/C", and goes on to the next "A" if the
    // first has none.
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        ForEachRoot([&](GameObject& go) {
            if (!found) found = FindByName(go, path);
        });
        return found;
    }
    const std::string_view rootName = path.substr(0, slash);
    ForEachRoot([&](GameObject& go) {
        if (found || go.name != rootName || !go.activeInHierarchy()) return;
        GameObject* child = go.FindChild(path.substr(slash + 1));
        if (child && child->activeInHierarchy()) found = child;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachRoot([&](GameObject& go) { CollectTagged(go, tag, out); });
    return out;
}

void World::AppendTree(GameObject& go, std::vector<Component*>& out) const {
    // Testing the object's own switch is enough, since the walk starts at the roots and has come
    // through active parents only.
    if (!go.active_ || go.destroyed_) return;
    for (auto& c : go.components_)
        if (c->enabled_ && !c->destroyed_) out.push_back(c.get());
    for (Transform* t : go.transform_.children_) AppendTree(*t->gameObject(), out);
}

// The reference is to one shared buffer that the next call refills, so a loop that runs component
// code has to copy it first.
const std::vector<Component*>& World::CollectComponents() {
    componentScratch_.clear();
    for (Transform* t : persistent_->roots_) AppendTree(*t->gameObject(), componentScratch_);
    for (Transform* t : active_->roots_) AppendTree(*t->gameObject(), componentScratch_);
    return componentScratch_;
}

void World::Suspend() {
    // A copy: a component that suspends may touch objects, and the scratch list is shared.
    const std::vector<Component*> live = CollectComponents();
    for (Component* c : live) c->OnSuspend();
}

// ---------------------------------------------------------------- frame loop

void World::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void World::RunStarts() {
    // Starts may create objects whose Starts are then due too, before this frame's Update.
    while (!pendingStart_.empty()) {
        auto due = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : due) {
            Component* c = ref.get();
            // A skipped entry is not put back. A component switched off before its Start is queued
            // again by ActivateComponent when its object is reactivated.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::Step() {
    // From here until it is cleared, Destroy and LoadScene only queue their work, so objects
    // destroyed by a callback stay in memory for the loops below.
    inFrame_ = true;
    dt_ = clock_->NextFrameDelta();
    time_ += dt_;
    ++frame_;
    routines_.BeginFrame(frame_, time_);

    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapped under the lock but run outside it: a task may call Post itself without deadlock,
        // and what it posts runs next frame.
        postedScratch_.swap(posted_);
    }
    for (auto& fn : postedScratch_) fn();
    postedScratch_.clear();

    DispatchInput();
    RunStarts();

    // Walk a copy: an Update may collect the components itself (a raycast does) and refill the
    // shared snapshot under this loop.
    const auto& comps = CollectComponents();
    // Objects created during these Updates are not in the copy and get their first Update next
    // frame. State is checked again just before each call, so a component disabled by an earlier
    // Update is passed over.
    updateScratch_.assign(comps.begin(), comps.end());
    for (auto& ref : updateScratch_)
        if (Component* c = ref.get(); c && c->started_ && c->isActiveAndEnabled()) c->Update();

    routines_.RunDue();
    // Writes a busy or full disk refused earlier: one quick try a second, never a wait.
    if (services_.prefs && services_.prefs->PendingWrites()) services_.prefs->RetryPending(time_);

    if (services_.presenter) {
        services_.presenter->RenderWorld(*this);
        // Collected again because Updates and routines may have changed the tree. started_ is not
        // asked here: an object created in this frame's Update can get OnPostRender before its
        // Start.
        const auto& drawn = CollectComponents();
        updateScratch_.assign(drawn.begin(), drawn.end());
        for (auto& ref : updateScratch_)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnPostRender();
        services_.presenter->RenderOverlay(*this);
        services_.presenter->Present(*this);
    }

    routines_.RunEndOfFrame();
    FlushDestroys();
    inFrame_ = false;
    // Comes after inFrame_ is cleared and the destroys are done, so no callback of the old scene
    // is still running when its objects are freed.
    SwitchSceneIfAsked();
}

// ---------------------------------------------------------------- input

void World::AddRaycaster(PointerRaycaster* r) {
    raycasters_.push_back(r);
    // Orders are read only when a raycaster is added, so a later change takes effect at the next
    // add. Those of equal order keep the order in which they were added. The pointers are not
    // owned and must be removed before their objects die.
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](auto* a, auto* b) { return a->RaycastOrder() > b->RaycastOrder(); });
}

void World::RemoveRaycaster(PointerRaycaster* r) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), r), raycasters_.end());
}

GameObject* World::RaycastAll(Vec2 p) const {
    for (PointerRaycaster* r : raycasters_)
        if (GameObject* go = r->Raycast(p)) return go;
    return nullptr;
}

namespace {
// Offers an event to an object and then to its parents until one takes it. Every active component
// of an object is called even after one has accepted; the first to accept is returned, and the
// parents are then not asked.
template <class Fn>
Component* Bubble(GameObject* from, Fn&& fn) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        Component* taker = nullptr;
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (c->isActiveAndEnabled() && fn(*c) && !taker) taker = c;
        }
        if (taker) return taker;
    }
    return nullptr;
}

bool IsSelfOrDescendant(GameObject* node, GameObject* ancestor) {
    for (Transform* t = node ? &node->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

void World::DispatchInput() {
    backThisFrame_ = false;
    downThisFrame_ = false;
    wheelThisFrame_ = 0;
    droppedThisFrame_.clear();
    // Moved out first, so input queued by a handler waits for the next frame.
    auto events = std::move(input_);
    input_.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::BackKey:
                backThisFrame_ = true;
                break;
            case InputEvent::Type::Quit:
                if (!quit_) Suspend();
                quit_ = true;
                break;
            case InputEvent::Type::FileDrop:
                droppedThisFrame_.push_back(e.path);
                break;
            case InputEvent::Type::Wheel:
                // Notches add up over the frame, so +1, +1 and -1 give 1, while the position is
                // that of the last turn.
                wheelThisFrame_ += e.wheel;
                wheelPos_ = e.position;
                break;
            default:
                TrackContact(e);
                break;
        }
    }
}

// Example: finger 1 goes down and drives the pointer; finger 2 goes down, the press is cancelled
// and a gesture begins. Finger 2 lifts, but finger 1 still sends no pointer events. Once it lifts
// too, the gesture ends and the next contact starts a new press.
void World::TrackContact(const InputEvent& e) {
    using T = InputEvent::Type;
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.pointerId; });
    switch (e.type) {
        case T::PointerDown:
            if (it != touches_.end()) return;  // a second down without an up: the first stands
            touches_.push_back({e.pointerId, e.position, e.position});
            if (touches_.size() == 1 && !gesture_) {
                pointerContact_ = e.pointerId;
                DispatchPointer(e);
            } else if (!gesture_) {
                gesture_ = true;
                pointerContact_ = -1;
                CancelPress();
            }
            return;
        case T::PointerMove:
            // Updated during a gesture as well, since touches() is then the only place the
            // movement shows.
            if (it != touches_.end()) it->position = e.position;
            // The mouse moves unpressed too: the pointer follows it while no gesture runs.
            if (!gesture_ && (e.pointerId == pointerContact_ || (touches_.empty() && e.pointerId == 0)))
                DispatchPointer(e);
            return;
        case T::PointerUp:
            if (it == touches_.end()) return;
            // Removed before the event is sent, so handlers of the release see touches() without
            // this contact.
            touches_.erase(it);
            if (e.pointerId == pointerContact_) {
                pointerContact_ = -1;
                DispatchPointer(e);
            }
            if (touches_.empty()) gesture_ = false;
            return;
        default:
            return;
    }
}

// Ends a press without a release: a drag target gets OnEndDrag, but neither OnPointerUp nor
// OnPointerClick follows. pressActive_ goes first, so pointerHeld() is already false inside
// OnEndDrag.
void World::CancelPress() {
    if (!pressActive_) return;
    pressActive_ = false;
    if (Component* t = dragTarget_.get(); t && t->isActiveAndEnabled()) {
        const PointerEvent pe{.position = pointerPos_, .pressPosition = pressPos_, .delta = {}};
        t->OnEndDrag(pe);
    }
    pressed_ = {};
    dragTarget_ = {};
    dragging_ = false;
}

void World::DispatchPointer(const InputEvent& e) {
    PointerEvent pe{.position = e.position,
                    .pressPosition = pressPos_,
                    .delta = e.position - pointerPos_,
                    .pointerId = e.pointerId};
    // Stored only after delta was taken from the previous position; the other way round delta
    // would be zero.
    pointerPos_ = e.position;
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            downThisFrame_ = true;
            pressActive_ = true;
            dragging_ = false;
            dragTarget_ = {};
            pressPos_ = e.position;
            pe.pressPosition = e.position;
            // A new touch can land far from where the last one lifted: from (100, 100) to (500,
            // 300) would otherwise report a move of (400, 200).
            pe.delta = {};
            GameObject* hit = RaycastAll(e.position);
            // Remembered even if no component takes the press, because drags and clicks are
            // offered from this object later.
            pressed_ = hit;
            Bubble(hit, [&](Component& c) { return c.OnPointerDown(pe); });
            break;
        }
        case InputEvent::Type::PointerMove: {
            if (!pressActive_) break;
            if (!dragging_) {
                const Vec2 d = e.position - pressPos_;
                // Measured from the press, not from the last move, so slow drift adds up: an
                // offset of (6, 7) is about 9.2 and waits, (6, 8) is exactly 10 and starts the
                // drag.
                if (std::hypot(d.x, d.y) < kDragThreshold) break;
                dragging_ = true;
                // With no taker, dragging_ is still set so the question is asked once per press,
                // and the release can still become a click.
                dragTarget_ = Bubble(pressed_.get(), [&](Component& c) { return c.OnBeginDrag(pe); });
            }
            if (Component* t = dragTarget_.get(); t && t->isActiveAndEnabled()) t->OnDrag(pe);
            break;
        }
        case InputEvent::Type::PointerUp: {
            if (!pressActive_) break;
            pressActive_ = false;
            GameObject* pressed = pressed_.get();
            if (pressed && !pressed->destroyed())
                Bubble(pressed, [&](Component& c) { return c.OnPointerUp(pe); });
            // A drag target rules out the click, however short the drag was. Without one, the
            // release must hit the pressed object or something below it. The object is checked
            // again because OnPointerUp may just have destroyed it.
            if (Component* t = dragTarget_.get()) {
                if (t->isActiveAndEnabled()) t->OnEndDrag(pe);
            } else if (pressed && !pressed->destroyed() &&
                       IsSelfOrDescendant(RaycastAll(e.position), pressed)) {
                Bubble(pressed, [&](Component& c) { return c.OnPointerClick(pe); });
            }
            pressed_ = {};
            dragTarget_ = {};
            dragging_ = false;
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
