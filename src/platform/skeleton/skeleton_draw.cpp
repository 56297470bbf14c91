/*
 * Turns a posed skeleton into batched SDL geometry and submits it. BuildDrawList walks the slots
 * in draw order, moves each drawable attachment's vertices to renderer coordinates and appends
 * them to the last batch or to a new one; Submit then issues one draw per batch. The premultiplied
 * blend support probed in the constructor decides both the vertex colours written while building
 * and the blend used while submitting, so a list must be built for the renderer that submits it.
 * Where that blend is refused, premultiplied textures are drawn from straight-alpha copies cached
 * per source texture.
 */
#include "platform/skeleton/skeleton_draw.h"

#include <algorithm>

#include "platform/render/software_fill.h"
#include "platform/skeleton/skeleton.h"

namespace skeleton {

namespace {

// Clamps before the cast, because converting an out-of-range float to Uint8 is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return Uint8(std::min(v, 1.f) * 255.f + 0.5f);
}

// Slot colour (1, 0.5, 0, 0.5) under a white tint becomes (128, 64, 0, 128) premultiplied and
// (255, 128, 0, 128) straight. The choice must match the batch's blend, or alpha is applied twice
// or not at all to the colour.
SDL_Color VertexColor(const engine::Color& slot, const engine::Color& tint, bool premultiply) {
    const float a = slot.a * tint.a;
    const float k = premultiply ? a : 1.f;
    return {ToByte(slot.r * tint.r * k), ToByte(slot.g * tint.g * k), ToByte(slot.b * tint.b * k), ToByte(a)};
}

// The batch the next attachment goes into: the last one when it draws the same way, else a new one.
DrawBatch& BatchFor(DrawList& out, const std::shared_ptr<render::Texture>& texture, bool texturePma,
                    bool blendPma, bool opaque) {
    // Only the last batch is a candidate, since joining an earlier one would change what covers
    // what: textures A, B, A make three batches. The returned reference holds until the next batch
    // is pushed.
    if (!out.batches.empty()) {
        DrawBatch& last = out.batches.back();
        if (last.texture == texture && last.texturePremultiplied == texturePma &&
            last.blendPremultiplied == blendPma && last.opaque == opaque) {
            return last;
        }
    }
    out.batches.push_back(
        {texture, texturePma, blendPma, opaque, int(out.vertices.size()), 0, int(out.indices.size()), 0});
    return out.batches.back();
}

SDL_Vertex MakeVertex(const engine::Affine2& m, engine::Vec2 p, SDL_Color c, engine::Vec2 uv) {
    const engine::Vec2 s = m.Apply(p);
    return {{s.x, s.y}, c, {uv.x, uv.y}};
}

void AddRegion(const RegionAttachment& r, const engine::Affine2& m, SDL_Color c, DrawList& out,
               DrawBatch& batch) {
    // Indices count from the batch's first vertex, because Submit offsets the vertex pointer. A
    // second region in the same batch has base 4 and yields 4, 5, 6, 4, 6, 7.
    const int base = batch.vertexCount;
    for (int i = 0; i < 4; ++i)
        out.vertices.push_back(MakeVertex(m, r.corners[size_t(i)], c, r.textureUvs[size_t(i)]));
    for (int i : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + i);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

// Relies on the caller's drawable check: geometry is dereferenced untested, and textureUvs must
// hold an entry for each vertex.
void AddMesh(const MeshAttachment& mesh, const engine::Affine2& m, SDL_Color c, DrawList& out,
             DrawBatch& batch) {
    const MeshGeometry& g = *mesh.geometry;
    const int base = batch.vertexCount;
    const size_t n = g.vertices.size();
    for (size_t i = 0; i < n; ++i)
        out.vertices.push_back(MakeVertex(m, g.vertices[i], c, mesh.textureUvs[i]));
    for (int i : g.triangles) out.indices.push_back(base + i);
    batch.vertexCount += int(n);
    batch.indexCount += int(g.triangles.size());
}

}  // namespace

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// The result is source + destination * (1 - source alpha), for colour and alpha alike. White at
// half coverage is stored as 0.5, so over 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6.
SDL_BlendMode PremultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void BuildDrawList(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen, DrawList& out,
                   const DrawOptions& options) {
    const std::vector<Slot>& slots = skeleton.Slots();
    const std::vector<Bone>& bones = skeleton.Bones();
    for (int index : skeleton.DrawOrder()) {
        const Slot& slot = slots[size_t(index)];
        const Attachment* a = slot.attachment.get();
        if (!a || !a->drawable) continue;
        const float alpha = slot.color.a * options.tint.a;
        // Skipping here, before BatchFor, also keeps an invisible slot from splitting a batch in
        // two.
        if (alpha <= 0) continue;
        // Straight textures always blend straight; premultiplied ones do where the renderer can.
        const render::Texture& texture = *a->sprite->texture;
        const bool texturePma = texture.premultiplied;
        const bool blendPma = texturePma && options.premultipliedBlend;
        // An opaque picture at full alpha covers what is under it: a plain copy, no blend.
        const bool opaque = texture.opaque && alpha >= 1 && (blendPma || !texturePma);
        DrawBatch& batch = BatchFor(out, a->sprite->texture, texturePma, blendPma, opaque);
        // The bone's world transform applies first, then the mapping to the screen, so vertices
        // are final when stored and slots on different bones can share a batch.
        const engine::Affine2 m = skeletonToScreen * bones[size_t(slot.data->bone)].world;
        const SDL_Color c = VertexColor(slot.color, options.tint, blendPma);
        if (a->type == AttachmentType::Region) {
            AddRegion(static_cast<const RegionAttachment&>(*a), m, c, out, batch);
        } else {
            AddMesh(static_cast<const MeshAttachment&>(*a), m, c, out, batch);
        }
    }
}

SkeletonRenderer::SkeletonRenderer(SDL_Renderer* renderer) : renderer_(renderer), premultipliedBlend_(false) {
    // Ask the renderer itself: a texture refuses a blend mode its renderer cannot do.
    if (SDL_Texture* probe =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        // Stays false when the probe texture cannot be created, which selects the straight copies.
        premultipliedBlend_ = SDL_SetTextureBlendMode(probe, PremultipliedBlendMode()) == 0;
        SDL_DestroyTexture(probe);
    }
}

SkeletonRenderer::~SkeletonRenderer() {
    for (auto& [key, entry] : straight_) SDL_DestroyTexture(entry.copy);
}

void SkeletonRenderer::Build(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen, DrawList& out,
                             engine::Color tint) const {
    BuildDrawList(skeleton, skeletonToScreen, out, {tint, premultipliedBlend_});
}

// Runs in the middle of a Submit, so the renderer and source texture state it changes has to be
// put back. Returns null when no copy can be made; failures are not cached, so a later draw tries
// again.
SDL_Texture* SkeletonRenderer::StraightCopyOf(const std::shared_ptr<render::Texture>& texture) {
    auto it = straight_.find(texture.get());
    if (it != straight_.end()) {
        // The map key is a bare address, which a later texture may reuse; the weak reference tells
        // whether this is still the same object.
        if (it->second.source.lock() == texture) return it->second.copy;
        SDL_DestroyTexture(it->second.copy);  // a new texture at a freed one's address
        straight_.erase(it);
    }
    const int w = texture->width, h = texture->height;
    if (w <= 0 || h <= 0 || !texture->SdlTexture()) return nullptr;
    // Copy the pixels unchanged into a target texture and read them back.
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    std::vector<Uint32> pixels(size_t(w) * size_t(h));
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    // A change of target resets the scale (a frame drawn at the device's size has one) and the clip.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode previousBlend;
    SDL_GetTextureBlendMode(texture->sdl, &previousBlend);
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureColorMod(texture->sdl, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture->sdl, &ca);
    // Neutral modulation and no blending make the target receive the stored bytes; a leftover
    // alpha mod of 128, for instance, would halve the alpha read back.
    SDL_SetTextureColorMod(texture->sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->sdl, 255);
    SDL_SetTextureBlendMode(texture->sdl, SDL_BLENDMODE_NONE);
    // The chain stops at the first failure, so nothing is drawn into the previous target if the
    // switch fails. Reading must happen while the copy's target is still bound.
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0 &&
              SDL_RenderCopy(renderer_, texture->sdl, nullptr, nullptr) == 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    // Restoring comes before the check of ok, so a failed copy leaves the same state as a
    // successful one. The target goes first because switching it would undo the scale and clip.
    SDL_SetRenderTarget(renderer_, previousTarget);
    SDL_RenderSetScale(renderer_, scaleX, scaleY);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture->sdl, previousBlend);
    SDL_SetTextureColorMod(texture->sdl, cr, cg, cb);
    SDL_SetTextureAlphaMod(texture->sdl, ca);
    SDL_DestroyTexture(target);
    if (!ok) return nullptr;
    for (Uint32& p : pixels) {
        const Uint32 a = p >> 24;
        // Fully transparent pixels have no colour to recover, and dividing by their alpha would be
        // a division by zero.
        if (a == 0) {
            p = 0;
            continue;
        }
        // Divides by alpha, with a / 2 for rounding: c = 64 at a = 128 gives (16320 + 64) / 128 =
        // 128. The cap keeps a channel larger than its alpha from spilling into the neighbouring
        // channel's bits.
        auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        p = a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!copy) return nullptr;
    SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale;
    if (SDL_GetTextureScaleMode(texture->sdl, &scale) == 0) SDL_SetTextureScaleMode(copy, scale);
    // The entry holds its source weakly, so caching does not keep the texture alive.
    straight_[texture.get()] = {texture, copy};
    return copy;
}

int SkeletonRenderer::Submit(const DrawList& list) {
    int calls = 0;
    for (const DrawBatch& b : list.batches) {
        const SDL_Vertex* vertices = list.vertices.data() + b.firstVertex;
        const int* indices = list.indices.data() + b.firstIndex;
        // Stays -1 when no straight copy is available: that batch is skipped and not counted, and
        // the remaining ones are still drawn.
        int rc = -1;
        if (!b.opaque && !b.blendPremultiplied && b.texturePremultiplied) {
            // Premultiplied pixels on a renderer that cannot blend them: their straight copy.
            if (SDL_Texture* copy = StraightCopyOf(b.texture))
                rc = render::DrawGeometry(renderer_, copy, vertices, b.vertexCount, indices, b.indexCount);
        } else {
            const SDL_BlendMode blend = b.opaque               ? SDL_BLENDMODE_NONE
                                        : b.blendPremultiplied ? PremultipliedBlendMode()
                                                               : SDL_BLENDMODE_BLEND;
            rc = render::DrawGeometry(renderer_, *b.texture, blend, vertices, b.vertexCount, indices,
                                      b.indexCount);
        }
        if (rc == 0) ++calls;
    }
    return calls;
}

// Build appends, so this depends on list_ being left empty by the previous call. Dropping the
// texture references afterwards also lets ClearTextureCache see unused sources as expired.
int SkeletonRenderer::Draw(const Skeleton& skeleton, const engine::Affine2& skeletonToScreen,
                           engine::Color tint) {
    Build(skeleton, skeletonToScreen, list_, tint);
    const int calls = Submit(list_);
    list_.Clear();  // keeps the buffers, drops the texture references
    return calls;
}

void SkeletonRenderer::ClearTextureCache() {
    for (auto it = straight_.begin(); it != straight_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.copy);
            // erase returns the following entry, so the loop advances by itself only when it keeps
            // one.
            it = straight_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace skeleton
