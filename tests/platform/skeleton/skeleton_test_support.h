#pragma once
// Small helpers for the skeleton tests: load data from inline JSON and make sprites of a given
// rect without a renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/skeleton/skeleton_loader.h"

namespace skeleton::testing {

// A sprite whose texture has a size but no SDL texture (enough for UVs and clone rules).
inline render::SpriteHandle FakeSprite(render::PixelRect rect, engine::Vec2 pivot = {0.5f, 0.5f},
                                       int texW = 256, int texH = 128) {
    auto s = std::make_shared<render::Sprite>();
    s->texture = std::make_shared<render::Texture>(nullptr, texW, texH, true);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

// Every path resolves to a 64 x 64 sprite named after it.
inline SpriteResolver FakeSprites() {
    return [](std::string_view path) {
        auto s = FakeSprite({0, 0, 64, 64}, {0.5f, 0.5f}, 64, 64);
        s->name = std::string(path);
        return s;
    };
}

inline std::shared_ptr<const SkeletonData> Load(const std::string& json) {
    LoadResult r = LoadSkeletonData(json, "test.json", FakeSprites());
    EXPECT_TRUE(r.data) << r.error;
    return r.data;
}

}  // namespace skeleton::testing
