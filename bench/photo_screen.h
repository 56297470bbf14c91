#pragma once
// The dress-up screen with photo mode on it, as start-up builds it, and its photo mode. Trees from
// before photo mode was attached beside the screen built it inside the screen; the figures are
// compared with theirs, so both are built here.
#include "dressup/main_game_layout.h"
#include "photo/photo_services.h"
#include "photo/screen_share.h"
#include "platform/engine/world.h"
#if __has_include("photo/photo_mode.h")
#include "photo/photo_mode.h"
#define DRESSUP_BENCH_PHOTO_ATTACHED 1
#endif

namespace bench {

inline void BuildMainGameWithPhoto(engine::Scene& scene, const photo::PhotoServices& services) {
#ifdef DRESSUP_BENCH_PHOTO_ATTACHED
    photo::AttachPhotoMode(dressup::BuildMainGame(scene, services.clock), services);
#else
    dressup::BuildMainGame(scene, services);
#endif
}

inline photo::ScreenShare& PhotoMode(engine::World& world) {
    return *world.FindObjectOfType<photo::ScreenShare>();
}

}  // namespace bench
