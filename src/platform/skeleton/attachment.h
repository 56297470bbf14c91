#pragma once
// What a slot can show: a textured quad (region) or a textured triangle list (mesh), both in the
// space of the slot's bone, in art pixels with y up.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace skeleton {

enum class AttachmentType { Region, Mesh };

// Attachments are immutable once built and shared by skins (a skin copy shares them); the skin
// that stores an attachment keeps it alive, and a slot showing it holds a reference too.
struct Attachment {
    AttachmentType type;
    std::string name;  // the name it was authored under in its skin
    std::string path;  // sprite resource path it was loaded from (kept for messages and tools)
    // None when the path did not resolve: the attachment draws nothing. It is drawn with
    // premultiplied alpha wherever its texture holds premultiplied pixels (skeleton_draw.h).
    render::SpriteHandle sprite;
    // Whether drawing it would change a pixel: it has a texture, not a fully transparent one, and
    // its geometry is whole. Decided by Update() when the sprite is set, so that a frame does not
    // ask again; an outfit's "nothing here" sprites are transparent pictures stretched over a slot.
    bool drawable = false;

    virtual ~Attachment() = default;

  protected:
    explicit Attachment(AttachmentType t) : type(t) {}
    Attachment(const Attachment&) = default;
    bool SpriteDraws() const { return sprite && sprite->texture && sprite->texture->Drawable(); }
};

struct RegionAttachment final : Attachment {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // Filled by Update(): quad corners in bone space and their texture coordinates (0..1 over the
    // whole texture), in the order top-left, top-right, bottom-right, bottom-left.
    std::array<engine::Vec2, 4> corners{};
    std::array<engine::Vec2, 4> textureUvs{};

    RegionAttachment() : Attachment(AttachmentType::Region) {}
    // Call after changing the placement fields or the sprite.
    void Update();
};

// Vertices and triangles of a mesh, shared between a mesh and the linked meshes cloned from it.
struct MeshGeometry {
    std::vector<engine::Vec2> vertices;  // bone space, pixels
    std::vector<int> triangles;          // vertex indices, three per triangle
    float width = 0, height = 0;         // size of the image the UVs were authored on
};

struct MeshAttachment final : Attachment {
    std::shared_ptr<const MeshGeometry> geometry;
    // Per vertex, in the sprite's rect: u right, v down, (0, 0) its top-left corner. Authored UVs
    // lie in 0..1; a clone's may leave that range where the sprite's pivot shifted them.
    std::vector<engine::Vec2> uvs;
    std::vector<engine::Vec2> textureUvs;  // filled by Update(): 0..1 over the sprite's whole texture
    // A linked mesh shares its parent's geometry and brings only its own sprite and UVs.
    bool linked = false;

    MeshAttachment() : Attachment(AttachmentType::Mesh) {}
    void Update();
};

// Makes a new attachment that draws `sprite` in the place of `source` (see
// docs/skeleton-format.md, "Attachments cloned with another sprite"):
//  - a region keeps its x, y, rotation and scale and takes the sprite's pixel size;
//  - a mesh becomes a linked mesh sharing the template's vertices and triangles, with the
//    template's UVs remapped into the sprite's rect and shifted by the sprite's pivot.
// Returns none when `source` or `sprite` is none. The caller owns the clone (a skin stores it).
// The clone refers to the sprite's own texture: nothing is copied or cached.
std::shared_ptr<Attachment> CloneWithSprite(const Attachment* source, const render::SpriteHandle& sprite);

// Where a point of a sprite's rect (s right, t up, both 0..1 from the bottom-left corner) lies in
// its texture, 0..1 over the whole texture with v down. Exposed for the clone rules and tests.
engine::Vec2 SpritePointToTexture(const render::Sprite& sprite, float s, float t);

}  // namespace skeleton
