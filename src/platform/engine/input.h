#pragma once
// Pointer and key input as the game sees it: one pointer (mouse or first finger) in screen
// coordinates of the logical 720 x 1280 frame, y down, the back key, and what gestures need beside
// it: every finger that touches the screen and the mouse wheel.
#include <string>

#include "platform/engine/math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // screen position now
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous pointer event (drag events)
    int pointerId = 0;
};

// What reaches the world from the platform's event pump or the automation driver. A FileDrop is a
// file the player dropped on the window (or the game was asked to open): its full path.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Wheel, BackKey, Quit, FileDrop } type;
    Vec2 position;
    // Which contact: 0 the mouse, 1 and up one finger each (the platform numbers them).
    int pointerId = 0;
    // Wheel: notches turned, positive away from the user; fractions from smooth wheels and pads.
    float wheel = 0;
    // FileDrop: the dropped file's path.
    std::string path = {};
};

// A contact held on the screen now: the mouse button or one finger.
struct Touch {
    int id = 0;
    Vec2 position;  // now
    Vec2 start;     // where it went down
};

}  // namespace engine
