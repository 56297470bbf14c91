#pragma once
// Drawing components. World renderers are drawn by each camera in sorting order (ties keep tree
// order); overlay renderers (UI canvases) are drawn after the post-render steps, above the world.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

class Graphics;
class Camera;

struct DrawContext {
    Graphics& graphics;
    const Camera* camera;           // null for overlay renderers
    engine::Affine2 worldToScreen;  // world units -> logical frame pixels (y down)
};

class Renderer : public engine::Component {
  public:
    int sortingOrder = 0;
    virtual bool overlay() const { return false; }
    virtual void Draw(DrawContext& ctx) = 0;
    const char* TypeName() const override { return "Renderer"; }
};

}  // namespace render
