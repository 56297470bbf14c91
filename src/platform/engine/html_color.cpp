/*
 * Turns a number sign and hex digits into a colour, gathering the channels in a local array so
 * that the output is written only after every digit has passed.
 */
#include "platform/engine/html_color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    // Three or six digits give three channels, which leaves the fourth value, alpha, at its preset
    // 1.
    const size_t channels = shortForm ? n : n / 2;

    float values[4] = {1, 1, 1, 1};
    for (size_t ch = 0; ch < channels; ++ch) {
        int byte;
        if (shortForm) {
            const int d = HexDigit(digits[ch]);
            if (d < 0) return false;
            byte = d * 17;  // "#F80" is "#FF8800"
        } else {
            const int hi = HexDigit(digits[2 * ch]), lo = HexDigit(digits[2 * ch + 1]);
            if (hi < 0 || lo < 0) return false;
            // In "#F5D3C0" the first pair gives 15 * 16 + 5 = 245, so red becomes about 0.96.
            byte = hi * 16 + lo;
        }
        values[ch] = float(byte) / 255.f;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace engine
