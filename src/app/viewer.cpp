#include "app/viewer.h"

#include <algorithm>
#include <cfloat>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/skeleton/skeleton_loader.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

// Plays the animations in file order: a looping one for a few cycles' worth, a one-shot to its end
// and a moment of its held last frame.
class ViewerController : public engine::Component {
  public:
    // Both pointers are borrowed from components of the same scene. Start checks `view` once, and
    // Frame and Play then use it unchecked; `label` may stay null throughout.
    skeleton::SkeletonAnimation* view = nullptr;
    ui::Text* label = nullptr;

    void Start() override {
        if (!view || !view->valid()) {
            if (label) label->text = "cannot load the skeleton (see the log)";
            return;
        }
        // Measured before Play starts, so the box is that of the setup pose and not of some frame
        // of the first animation.
        Frame();
        StartRoutine(Play());
    }
    const char* TypeName() const override { return "ViewerController"; }

  private:
    // Fits the setup pose into the frame: centred, and scaled down when it is bigger than 85% of it.
    void Frame() {
        // The draw list takes its vertices from the bones' world transforms, so these have to be
        // brought up to date first.
        skeleton::Skeleton& sk = view->skeleton();
        sk.UpdateWorldTransform();
        skeleton::DrawList list;
        skeleton::BuildDrawList(sk, {}, list);
        // The box starts inside out, so the first vertex sets all four sides. With no vertices it
        // stays that way, and the x0 > x1 test leaves the transform untouched.
        float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
        for (const SDL_Vertex& v : list.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        if (x0 > x1) return;
        // Vertices are in skeleton pixels, so they are divided down to world units. The 1 in the
        // minimum keeps small rigs at their size: 12.2 by 5 units gives min(1, 0.5, 2) = 0.5. The
        // 0.01 floors avoid dividing by zero for a flat rig.
        const float w = (x1 - x0) / view->pixelsPerUnit, h = (y1 - y0) / view->pixelsPerUnit;
        const float s = std::min({1.f, 6.1f / std::max(w, 0.01f), 10.0f / std::max(h, 0.01f)});
        transform().localScale = {s, s, 1};
        // The centre is multiplied by the scale because the position applies to the already scaled
        // rig. A centre at (2, 5) with scale 0.5 gives (-1, -2.9), the extra 0.4 placing the rig a
        // little below the middle.
        const float cx = (x0 + x1) / 2 / view->pixelsPerUnit, cy = (y0 + y1) / 2 / view->pixelsPerUnit;
        transform().localPosition = {-cx * s, -cy * s - 0.4f, 0};
    }

    engine::Routine Play() {
        for (;;) {
            const auto& anims = view->skeleton().Data().animations;
            // Without this exit an empty list would make the outer loop spin without ever reaching
            // a wait, and the program would hang. `anims` and `a` refer into the skeleton's data
            // across the waits, so that data must not be replaced while the routine runs.
            if (anims.empty()) co_return;
            for (const auto& a : anims) {
                // rfind with start 0 is a prefix test, so "idle_2" loops as "idle" does. A looping
                // animation of 1 second is shown for 2.5 seconds and one of 2 seconds for 4; a
                // one-shot of 1.2 seconds gets 1.8.
                const bool loops = a.name == "idle" || a.name.rfind("idle", 0) == 0 || a.name == "effect";
                view->state().SetAnimation(0, a.name, loops);
                if (label) label->text = a.name;
                co_await engine::WaitForSeconds{loops ? std::max(2.5f, a.duration * 2) : a.duration + 0.6f};
            }
        }
    }
};

}  // namespace

namespace {
// "Skeletons/character.json" and "Skeletons/character" name the same rig.
std::string WithoutJson(const std::string& skeletonPath) {
    // The length test leaves a bare ".json" as it is, so the result does not become empty by
    // cutting.
    std::string path = skeletonPath;
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
    return path;
}
}  // namespace

// Either spelling of the path works, as the extension is stripped and then added again. `error` is
// written on failure and left alone on success.
bool CheckViewerSkeleton(render::Resources& resources, const std::string& skeletonPath, std::string& error) {
    const std::string file = WithoutJson(skeletonPath) + ".json";
    std::string text;
    if (!resources.ReadFile(file, text)) {
        error =
            file + ": cannot read the skeleton file (looked in " + (resources.root() / file).string() + ")";
        return false;
    }
    // Sprites are not needed to judge the file; the scene loads them when it shows the rig.
    const skeleton::LoadResult r =
        skeleton::LoadSkeletonData(text, file, [](std::string_view) { return nullptr; });
    if (!r) error = r.error;
    return bool(r);
}

void BuildViewer(engine::Scene& scene, const std::string& skeletonPath) {
    engine::World& world = scene.world();
    auto* cam = world.CreateObject("Main Camera")->AddComponent<render::Camera>();
    cam->backgroundColor = {0.97f, 0.94f, 0.96f, 1};

    const std::string path = WithoutJson(skeletonPath);
    engine::GameObject* rig = world.CreateObject("Skeleton");
    auto* view = rig->AddComponent<skeleton::SkeletonAnimation>();
    view->skeletonDataPath = path;
    view->animationName = "";
    auto* controller = rig->AddComponent<ViewerController>();
    controller->view = view;

    const ui::LayoutBuilder b(world);
    engine::GameObject* canvas = b.Canvas("Canvas");
    // Across the top, 20 units in from each side and 40 below the edge.
    engine::GameObject* labelGo = b.Strip("AnimationName", canvas, ui::Edge::Top, 80);
    auto* rt = labelGo->GetComponent<ui::RectTransform>();
    rt->anchoredPosition = {0, -40};
    rt->sizeDelta.x = -40;
    controller->label = b.Text(labelGo, "", {.size = 44, .colour = {0.35f, 0.22f, 0.25f, 1}});
}

}  // namespace app
