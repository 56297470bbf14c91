#include "platform/skeleton/attachment.h"

namespace skeleton {

engine::Vec2 SpritePointToTexture(const render::Sprite& sprite, float s, float t) {
    const render::Texture* tex = sprite.texture.get();
    if (!tex || tex->width <= 0 || tex->height <= 0) return {};
    const render::PixelRect& r = sprite.rect;
    return {(r.x + s * r.w) / float(tex->width), (r.y + (1.f - t) * r.h) / float(tex->height)};
}

void RegionAttachment::Update() {
    const engine::Affine2 place = engine::Affine2::Compose({x, y}, rotation, {scaleX, scaleY});
    const float hw = width * 0.5f, hh = height * 0.5f;
    corners = {place.Apply({-hw, hh}), place.Apply({hw, hh}), place.Apply({hw, -hh}),
               place.Apply({-hw, -hh})};
    if (sprite) {
        textureUvs = {SpritePointToTexture(*sprite, 0, 1), SpritePointToTexture(*sprite, 1, 1),
                      SpritePointToTexture(*sprite, 1, 0), SpritePointToTexture(*sprite, 0, 0)};
    } else {
        textureUvs = {};
    }
    drawable = SpriteDraws();
}

void MeshAttachment::Update() {
    textureUvs.resize(uvs.size());
    for (size_t i = 0; i < uvs.size(); ++i) {
        textureUvs[i] = sprite ? SpritePointToTexture(*sprite, uvs[i].x, 1.f - uvs[i].y) : engine::Vec2{};
    }
    drawable = SpriteDraws() && geometry && textureUvs.size() >= geometry->vertices.size();
}

namespace {

std::shared_ptr<Attachment> CloneRegion(const RegionAttachment& src, const render::SpriteHandle& sprite) {
    auto out = std::make_shared<RegionAttachment>(src);
    out->sprite = sprite;
    // The item sprite brings its own size; the template's place, turn and scale stay.
    out->width = sprite->rect.w;
    out->height = sprite->rect.h;
    out->Update();
    return out;
}

std::shared_ptr<Attachment> CloneMesh(const MeshAttachment& src, const render::SpriteHandle& sprite) {
    auto out = std::make_shared<MeshAttachment>(src);
    out->sprite = sprite;
    out->linked = true;  // geometry stays shared with the template
    // Item sprites are drawn around their pivot: the pivot lands where the template image's centre
    // was. In rect terms (v down) that moves u by (pivot.x - 0.5) and v by -(pivot.y - 0.5).
    const float du = sprite->pivot.x - 0.5f, dv = -(sprite->pivot.y - 0.5f);
    for (engine::Vec2& uv : out->uvs) uv = {uv.x + du, uv.y + dv};
    out->Update();
    return out;
}

}  // namespace

std::shared_ptr<Attachment> CloneWithSprite(const Attachment* source, const render::SpriteHandle& sprite) {
    if (!source || !sprite) return nullptr;
    if (source->type == AttachmentType::Region)
        return CloneRegion(static_cast<const RegionAttachment&>(*source), sprite);
    return CloneMesh(static_cast<const MeshAttachment&>(*source), sprite);
}

}  // namespace skeleton
