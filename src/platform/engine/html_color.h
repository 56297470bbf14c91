#pragma once
// HTML colour texts as content authors write them in the catalogue ("#F5D3C0").
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

// Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha is full when
// the text gives none). Returns false and leaves `out` unchanged for anything else (no number sign,
// another length, a non-hex digit, spaces), so a caller that keeps its colour on failure needs no
// copy of its own.
bool TryParseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
