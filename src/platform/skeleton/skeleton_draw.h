#pragma once
// Drawing core: a skeleton's draw order becomes a few SDL_RenderGeometry calls.
//
//   SkeletonRenderer renderer(sdlRenderer);      // one per SDL_Renderer; outlives no renderer
//   DrawList list;                               // keep it: its buffers are reused every frame
//   renderer.Build(skeleton, skeletonToScreen, list);
//   renderer.Submit(list);                       // one SDL_RenderGeometry call per batch
//
// Consecutive attachments that draw from the same texture with the same blending share a batch.
// How a batch blends follows its texture's pixels (render::Texture::premultiplied):
//  - premultiplied pixels, on a renderer that takes custom blend modes: blend ONE,
//    ONE_MINUS_SRC_ALPHA (PremultipliedBlendMode), slot colour premultiplied into the vertex colour;
//  - premultiplied pixels on a renderer that refuses that mode (SDL 2.26's software renderer does:
//    "That operation is not supported"): a straight-alpha copy of the texture, made once by reading
//    the pixels back and dividing by alpha, drawn with SDL_BLENDMODE_BLEND and straight vertex
//    colours. On screen that is the same picture, edge pixels keep their colour (no dark fringe);
//  - straight pixels (what render::Graphics makes for such a renderer, edge colours bled into the
//    transparent texels): SDL_BLENDMODE_BLEND as they are.
// The software renderer samples triangles nearest-neighbour, so no transparent texel bleeds in.
// Attachments that draw nothing (Attachment::drawable) are left out; opaque textures at full alpha
// are copied without blending, on every renderer.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace skeleton {

class Skeleton;

struct DrawBatch {
    std::shared_ptr<render::Texture> texture;
    bool texturePremultiplied;  // the texture's pixels are premultiplied
    bool blendPremultiplied;    // drawn with the premultiplied blend (else straight BLEND)
    bool opaque;                // an opaque texture at full alpha: copied without blending
    int firstVertex, vertexCount;
    int firstIndex, indexCount;  // indices count from the batch's first vertex
};

// Holds references to the textures of its batches until cleared.
struct DrawList {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;

    void Clear();
};

struct DrawOptions {
    // Straight colour every slot colour is multiplied by (fades of a whole character or effect).
    engine::Color tint;
    // Whether the renderer takes the premultiplied blend; SkeletonRenderer::Build fills it in.
    bool premultipliedBlend = true;
};

// Appends the skeleton's attachments, in draw order, to `out` (call out.Clear() first for a new
// frame). `skeletonToScreen` maps skeleton pixels (y up) to renderer coordinates (y down); bones
// must have their world transforms. Slots without a drawable attachment are skipped.
void BuildDrawList(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen, DrawList& out,
                   const DrawOptions& options = {});

// The blend mode for premultiplied pixels.
SDL_BlendMode PremultipliedBlendMode();

class SkeletonRenderer {
  public:
    explicit SkeletonRenderer(SDL_Renderer* renderer);
    ~SkeletonRenderer();
    SkeletonRenderer(const SkeletonRenderer&) = delete;
    SkeletonRenderer& operator=(const SkeletonRenderer&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    // False where the renderer refuses the premultiplied blend and straight copies are drawn.
    bool BlendsPremultiplied() const { return premultipliedBlend_; }

    // BuildDrawList with the blending this renderer supports.
    void Build(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen, DrawList& out,
               engine::Color tint = {}) const;
    // One SDL_RenderGeometry call per batch; returns the number of calls that succeeded.
    int Submit(const DrawList& list);
    // Build into the renderer's own list and submit it.
    int Draw(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen, engine::Color tint = {});

    // Frees the straight-alpha copies whose source textures nothing holds any more (the outfit
    // composer calls this after a batch of changes, with the resource release).
    void ClearTextureCache();
    size_t CachedTextureCount() const { return straight_.size(); }

  private:
    struct StraightCopy {
        std::weak_ptr<render::Texture> source;
        SDL_Texture* copy = nullptr;
    };
    SDL_Texture* StraightCopyOf(const std::shared_ptr<render::Texture>& texture);

    SDL_Renderer* renderer_;
    bool premultipliedBlend_;
    std::unordered_map<const render::Texture*, StraightCopy> straight_;
    DrawList list_;
};

}  // namespace skeleton
