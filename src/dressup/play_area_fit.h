#pragma once
// Keeps the hair-colour panel and the character view clear of the top bar. The bar moves down
// under a notch and again when the banner arrives (SafeArea places it), by as much as the device
// and the ad network decide; so every frame this looks at where the bar's lowest control ends and,
// when that moved, lays the colour panel out in the height left above the category menu and fits
// the character view (character and stickers) between the menu and the bar. Nothing drawn under
// the bar is left for a tap to miss.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
namespace render {
class Camera;
}

namespace dressup {

// The parts of the side panel that its layout sizes.
struct ColorPanelParts {
    ui::RectTransform* panel = nullptr;          // the side panel; its x is the slide's
    std::vector<ui::RectTransform*> swatches;    // the hair colours, colour 1 first
    ui::RectTransform* allToggle = nullptr;      // the all-hair check box
    ui::RectTransform* allLabel = nullptr;       // its label
    std::vector<ui::RectTransform*> colourways;  // a design's swatches, at the hair colours' places
};

// Lays the colour panel out at most `maxHeight` canvas units tall: two columns of swatches as big
// as fit (88 at most), four columns when two would make them smaller than four can. Returns the
// panel's height.
float LayOutColorPanel(const ColorPanelParts& parts, float maxHeight);

class PlayAreaFit : public engine::Component {
  public:
    // Gap kept between the top bar's lowest control and what stands under it, canvas units.
    static constexpr float kClearance = 8;

    engine::GameObject* topBar = nullptr;   // layout: the strip carrying SafeArea
    ui::Canvas* canvas = nullptr;           // layout: the canvas of the bar and the panel
    render::Camera* camera = nullptr;       // layout: the world camera
    ColorPanelParts colorPanel;             // layout
    float panelBottom = 0;                  // layout: canvas y of the side panel's foot
    engine::Transform* view = nullptr;      // layout: the character view
    engine::Vec3 viewRest{};                // layout: its resting place at full size
    engine::Transform* stickers = nullptr;  // layout: the stickers' parent, inside the view
    // layout: the view's own rectangle, local units; its foot stands on the category menu and stays
    // there when the view is scaled down.
    engine::Vec2 areaMin{}, areaMax{};

    // With the grid hidden the view's feet go down to this canvas height and it grows (to at most
    // kMaxGrownScale, and no further than keeps every sticker on the screen) until its top meets
    // the clear line again.
    static constexpr float kHiddenFootY = 40, kMaxGrownScale = 1.5f;

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    const char* TypeName() const override { return "PlayAreaFit"; }

    // How far the grid has slid away: 0 shown, 1 hidden; the view follows at once.
    void SetGrowth(float growth);
    float growth() const { return growth_; }

    // Canvas y (up) of the lowest edge of the top bar's shown controls, less the clearance.
    float ClearLine() const;
    // The view's scale now (1 unless the bar leaves too little room).
    float viewScale() const { return scale_; }

  private:
    void Fit();
    void FitView(float clearLine);
    float fittedBarY_ = 0;
    float growth_ = 0, fittedGrowth_ = 0;
    float scale_ = 1;
    engine::Vec3 rest_{};
    bool placed_ = false;
};

}  // namespace dressup
