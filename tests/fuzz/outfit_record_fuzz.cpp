// libFuzzer target for the stored outfit values: any bytes as the text of a category's value, read
// by every reader of the record. Whatever they accept must be in the writer's form: a sticker's
// name is a plain decimal UID (it becomes a resource path) with finite coordinates, and a hair
// colour lies in range. Built and run by `./dev fuzz outfit_record`
// (seeds in tests/fuzz/corpus/outfit_record/).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/outfit_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace data::record;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)ParseInt(text);
    if (auto v = ParseCoordinate(text); v && !std::isfinite(*v)) std::abort();

    const Hair hair = ParseHair(text, 8);
    if (hair.kind == Hair::Item && (hair.colour < 1 || hair.colour > 8)) std::abort();

    for (const Sticker& s : ParseStickers(text)) {
        if (s.UID <= 0 || !std::isfinite(s.x) || !std::isfinite(s.y)) std::abort();
        // What the loader builds from it must read back the same.
        std::string value;
        AppendSticker(value, std::to_string(s.UID), s.x, s.y);
        const auto again = ParseStickers(value);
        if (again.size() != 1 || again[0].UID != s.UID || again[0].x != s.x || again[0].y != s.y)
            std::abort();
    }
    return 0;
}
