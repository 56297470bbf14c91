#pragma once
// Pointer and key input as the game sees it: one pointer (mouse or first finger) in screen
// coordinates of the logical 720 x 1280 frame, y down, and the back key.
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
    enum class Type { PointerDown, PointerMove, PointerUp, BackKey, Quit, FileDrop } type;
    Vec2 position;
    std::string path = {};
};

}  // namespace engine
