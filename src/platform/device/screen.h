#pragma once
// The device's screen as layouts see it: its size in pixels and the safe rectangle that a notch or a
// status bar leaves free.
//
// A phone build fills this from the system; the desktop has no notch, so the band is a setting
// (the game's --safe-top option) that lets the layouts be tried against one. Start-up puts one
// DeviceScreen on a surviving object; code asks ScreenOf(world), which falls back to the plain
// logical frame with no bands when there is none (tests that do not care).
#include "platform/engine/component.h"

namespace engine {
class World;
}

namespace device {

// Pixels; y is measured upward from the bottom edge of the screen, as phone systems report it.
struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct ScreenInfo {
    int width = 0, height = 0;  // pixels
    SafeRect safeArea;
};

// What a page's viewport makes of the screen: its size in device pixels, and of each unsafe band the
// part that covers the letterboxed 720 x 1280 frame, in the frame's pixels (the units the layouts
// place by; a band that lies in the black bars covers nothing).
struct ScreenMetrics {
    int width = 0, height = 0;
    float safeTop = 0, safeBottom = 0;
    bool operator==(const ScreenMetrics&) const = default;
};
// `cssWidth` x `cssHeight` CSS pixels of `pixelRatio` device pixels each, bands of `insetTop` and
// `insetBottom` CSS pixels. A size that is not a positive number gives the plain frame with no bands.
ScreenMetrics MetricsOfViewport(float cssWidth, float cssHeight, float pixelRatio, float insetTop,
                                float insetBottom);

class DeviceScreen : public engine::Component {
  public:
    int width;
    int height;
    float safeTop = 0;                               // unsafe band at the top edge, pixels
    float safeBottom = 0;                            // unsafe band at the bottom edge (a gesture bar), pixels
    static constexpr int kBandSortingOrder = 31000;  // over the ads, under toasts

    DeviceScreen();
    ScreenInfo info() const;
    // The screen turned or resized: new metrics, the painted band following. False when nothing
    // changed.
    bool SetMetrics(const ScreenMetrics& m);

    // A surviving object "DeviceScreen" with the given bands; a top band is painted black.
    static DeviceScreen* Create(engine::World& world, float safeTop, float safeBottom = 0);
    const char* TypeName() const override { return "DeviceScreen"; }
};

ScreenInfo ScreenOf(const engine::World& world);

}  // namespace device
