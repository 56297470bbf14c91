#pragma once
// The world: every live object, the scenes, the frame loop and the services components reach
// through their scene. There is no global world; each test builds its own.
//
// One frame (Step):
//   posted main-thread tasks -> input events -> first-frame steps due -> Update -> routines due
//   -> world render by each camera -> post-render steps -> UI overlay render -> present
//   -> end-of-frame routines -> deferred destroys -> scene switch
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"

namespace render {
class Resources;
}
namespace store {
class PrefStore;
}

namespace engine {

// Finds the object under a screen point. Canvases and the world's colliders each provide one.
class PointerRaycaster {
  public:
    virtual ~PointerRaycaster() = default;
    // Higher goes first (UI over world).
    virtual int RaycastOrder() const = 0;
    virtual GameObject* Raycast(Vec2 screenPoint) = 0;
};

// Draws a frame; the render layer implements it, a test world may have none.
class FramePresenter {
  public:
    virtual ~FramePresenter() = default;
    virtual void RenderWorld(World& world) = 0;
    virtual void RenderOverlay(World& world) = 0;
    virtual void Present(World& world) = 0;
};

struct WorldServices {
    render::Resources* resources = nullptr;
    store::PrefStore* prefs = nullptr;
    FramePresenter* presenter = nullptr;
    Clock* clock = nullptr;  // null: a fixed 1/60 s clock
};

class World {
  public:
    using Layout = std::function<void(Scene&)>;

    explicit World(WorldServices services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- scenes ---
    void RegisterScene(const std::string& name, Layout layout);
    bool HasScene(std::string_view name) const;
    // Switches at the end of the current frame. Unknown names are refused (false).
    bool LoadScene(std::string_view name);
    // Switches now; for start-up and tests, never from inside a frame.
    bool LoadSceneNow(std::string_view name);
    // A game's own numbering of its scenes (`names[n]` is scene n), for the switches it makes by
    // number. NumberedScene is empty for a number that names none.
    void NumberScenes(std::vector<std::string> names) { numberedScenes_ = std::move(names); }
    std::string_view NumberedScene(int32_t number) const {
        return number >= 0 && size_t(number) < numberedScenes_.size()
                   ? std::string_view(numberedScenes_[size_t(number)])
                   : std::string_view();
    }
    // Asked before a switch that LoadScene queued: while it answers false for the scene, the switch
    // waits (the current scene runs on) and is asked again at the end of every frame. A build whose
    // content arrives while the first screens play (the browser's) holds the later screens so.
    void SetSceneGate(std::function<bool(std::string_view scene)> ready) { sceneGate_ = std::move(ready); }
    // The scene a switch waits for (LoadScene asked, not switched yet), empty when none.
    std::string_view pendingScene() const {
        return pendingScene_ ? std::string_view(*pendingScene_) : std::string_view();
    }
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }

    // --- objects ---
    // A new object in the active scene (or under `parent`).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object with its children and components. Creation steps run at once, first-frame
    // steps before the copy's next frame.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 worldPosition, Transform* parent = nullptr);
    // Deferred to the end of the frame. The object stops updating and drawing at once.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Name or "/"-separated path from a top-level object; active objects only, like the layouts expect.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every top-level object, persistent scene first.
    void ForEachRoot(const std::function<void(GameObject&)>& fn) const;

    // --- frame loop ---
    void Step();
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    double time() const { return time_; }
    float deltaTime() const { return float(dt_); }
    std::uint64_t frameCount() const { return frame_; }
    Clock& clock() { return *clock_; }

    // --- input ---
    void QueueInput(const InputEvent& e) { input_.push_back(e); }
    bool backKeyDown() const { return backThisFrame_; }
    // Takes this frame's back key, so components updated later do not see it (an overlay that
    // answers it itself, like a full-screen ad).
    void ConsumeBackKey() { backThisFrame_ = false; }
    // Files dropped on the window this frame, in order; the screen that shows takes what it can
    // open (the import panel on character select), the others let them pass.
    const std::vector<std::string>& droppedFiles() const { return droppedThisFrame_; }
    void AddRaycaster(PointerRaycaster* r);
    void RemoveRaycaster(PointerRaycaster* r);
    GameObject* RaycastAll(Vec2 screenPoint) const;
    Vec2 pointerPosition() const { return pointerPos_; }
    bool pointerHeld() const { return pressActive_; }
    // The primary pointer went down in this frame's input (a touch began, the mouse button was
    // pressed); false again from the next frame's input on.
    bool pointerDownThisFrame() const { return downThisFrame_; }
    // Every contact held now, in the order they went down. The first drives the pointer events; a
    // second one turns the contacts into a gesture: the pointer's press is cancelled (a drag ends
    // where it is, no click follows) and no pointer event is sent until every contact has lifted.
    const std::vector<Touch>& touches() const { return touches_; }
    // The wheel turned this frame (sum of notches, positive away from the user) and where the
    // pointer stood when it last turned.
    float wheelDelta() const { return wheelThisFrame_; }
    Vec2 wheelPosition() const { return wheelPos_; }

    // Runs fn at the start of the next frame on the main thread. Safe from any thread.
    void Post(std::function<void()> fn);

    // --- services ---
    render::Resources& resources() const;
    store::PrefStore& prefs() const;
    bool hasResources() const { return services_.resources != nullptr; }
    bool hasPrefs() const { return services_.prefs != nullptr; }
    FramePresenter* presenter() const { return services_.presenter; }
    void SetPresenter(FramePresenter* p) { services_.presenter = p; }
    RoutineScheduler& routines() { return routines_; }

    void Quit() { quit_ = true; }
    // Tells every live component that the app is closing or going to the background (OnSuspend).
    // A Quit input event does this before the run ends; the platform calls it for the rest.
    void Suspend();
    bool quitRequested() const { return quit_; }

    // Every live component in tree order (persistent scene first); the snapshot is reused.
    const std::vector<Component*>& CollectComponents();

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAttached(GameObject& go, Component& c);
    void AwakeTree(GameObject& go);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void SetActiveInternal(GameObject& go, bool wasActive);
    void DeactivateTree(GameObject& go);
    void RunStarts();
    void DispatchInput();
    void TrackContact(const InputEvent& e);
    void DispatchPointer(const InputEvent& e);
    void FlushDestroys();
    void SwitchSceneIfAsked();
    void DestroyNow(GameObject* go);
    void DetachFromParentOrRoots(GameObject& go);
    GameObject* CopyTree(const GameObject& src, Transform* parent, Scene* scene);
    void AppendTree(GameObject& go, std::vector<Component*>& out) const;
    Scene* SceneFor(Transform* parent) const;

    WorldServices services_;
    std::unique_ptr<Clock> ownedClock_;
    Clock* clock_;
    RoutineScheduler routines_;
    std::map<std::string, Layout, std::less<>> layouts_;
    std::vector<std::string> numberedScenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Ref<Component>> pendingStart_;
    std::optional<std::string> pendingScene_;
    std::function<bool(std::string_view)> sceneGate_;
    std::vector<Component*> componentScratch_;
    std::vector<Ref<Component>> updateScratch_;

    std::vector<InputEvent> input_;
    std::vector<PointerRaycaster*> raycasters_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedScratch_;

    // Pointer state: one pointer at a time.
    void CancelPress();
    std::vector<Touch> touches_;
    int pointerContact_ = -1;  // the contact whose events are pointer events; -1 none
    bool gesture_ = false;     // two contacts met since the last time none was held
    float wheelThisFrame_ = 0;
    Vec2 wheelPos_;
    bool pressActive_ = false;
    bool dragging_ = false;
    Ref<GameObject> pressed_;
    Ref<Component> dragTarget_;
    Vec2 pressPos_, pointerPos_;
    bool backThisFrame_ = false;
    bool downThisFrame_ = false;
    std::vector<std::string> droppedThisFrame_;

    double time_ = 0, dt_ = 0;
    std::uint64_t frame_ = 0;
    bool quit_ = false;
    bool inFrame_ = false;
    int wakeDepth_ = 0;  // creation steps running now
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachRoot([&](GameObject& go) {
        if (!found) found = go.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

}  // namespace engine
