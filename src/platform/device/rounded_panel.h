#pragma once
// A flat rounded rectangle drawn as geometry, with an optional outline and a soft edge: the
// backing of toasts and of the simulated ad network's pictures, which must not depend on any
// game's sprites. A radius of half the height gives a pill.
#include "platform/ui/graphic.h"

namespace device {

class RoundedPanel : public engine::Cloneable<RoundedPanel, ui::Graphic> {
  public:
    float radius = 24;       // canvas units; clamped to half the shorter side
    float outlineWidth = 0;  // canvas units, drawn inside the edge
    engine::Color outlineColor{0, 0, 0, 1};

    void DrawUI(const ui::UiDrawContext& ctx, const ui::Rect& rect) override;
    const char* TypeName() const override { return "RoundedPanel"; }
};

// Fills a rounded rectangle given in screen pixels (x, y top-left, y down) with a straight-alpha
// colour; its edge fades over one pixel so it looks smooth without multisampling.
void FillRoundedRect(render::Graphics& g, const ui::Rect& screenRect, float radiusPixels,
                     engine::Color color);

}  // namespace device
