#pragma once
// Draws a world's frame with its cameras and overlays, and finds world colliders under the pointer.
#include <vector>

#include "platform/engine/world.h"

namespace render {

class Graphics;
class Camera;
class Renderer;

class RenderSystem final : public engine::FramePresenter, public engine::PointerRaycaster {
  public:
    RenderSystem(engine::World& world, Graphics* graphics);
    ~RenderSystem() override;

    void RenderWorld(engine::World& world) override;
    void RenderOverlay(engine::World& world) override;
    void Present(engine::World& world) override;

    int RaycastOrder() const override { return 0; }
    engine::GameObject* Raycast(engine::Vec2 screenPoint) override;

    // The camera that turns screen points into world points (the lowest depth).
    Camera* mainCamera(engine::World& world) const;
    Graphics* graphics() const { return graphics_; }

  private:
    engine::World& world_;
    Graphics* graphics_;
    std::vector<Renderer*> scratch_;
    std::vector<Camera*> cameras_;
};

}  // namespace render
