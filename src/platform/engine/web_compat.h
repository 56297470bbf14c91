#pragma once
// Included ahead of every source of the browser build (cmake/web.cmake): what that toolchain's
// libc++ (LLVM 14) lacks of C++17, so the game's code reads the same on both builds (its
// <coroutine> is web/include/coroutine). The desktop build compiles the functions too, for the
// tests that hold them to the standard library's answers; only the browser build puts them in std.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// Floating-point from_chars and to_chars: integers only in this libc++. strtold and snprintf in
// the "C" locale (the only one a WebAssembly program has) give the same texts: the parse refuses
// what from_chars refuses (a leading '+' or space, an exponent in fixed form, a hex prefix), and
// the shortest text that reads back to the same value, fixed or scientific whichever is shorter.
namespace dressup_web {
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format fmt) {
    std::string text(first, last);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return {first, std::errc::invalid_argument};
    const std::size_t x = text.find_first_of("xX");
    if (x != std::string::npos) text.resize(x);  // "0x1" reads as the 0 before the x
    if (fmt == std::chars_format::fixed) {
        const std::size_t e = text.find_first_of("eE");
        if (e != std::string::npos) text.resize(e);
    }
    char* end = nullptr;
    errno = 0;
    const long double v = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Out of range is judged for T, not for the wider type the text was read into.
    const long double mag = std::fabs(v);
    if (errno == ERANGE ||
        (std::isfinite(v) && mag > static_cast<long double>(std::numeric_limits<T>::max())) ||
        (mag != 0 && mag < static_cast<long double>(std::numeric_limits<T>::denorm_min()) / 2))
        return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(v);
    return {stop, std::errc{}};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char sci[64];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<T>(std::strtod(sci, nullptr)) == value) break;
    }
    std::string best = sci;
    // The same digits in fixed form, when they are finite: "1.25e+01" -> "12.5".
    if (std::isfinite(value)) {
        const char* e = std::strchr(sci, 'e');
        const int exp = std::atoi(e + 1);
        std::string mant(sci, static_cast<std::size_t>(e - sci));
        // Drop the trailing zeros and the point that scientific form kept for the digit count.
        std::string ds;
        bool negative = false;
        for (char c : mant) {
            if (c == '-')
                negative = true;
            else if (c != '.')
                ds += c;
        }
        while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
        std::string fixed;
        if (exp >= 0) {
            if (int(ds.size()) <= exp + 1) {
                // A whole number is written in full, exact digits and all (as printf's %.0f).
                char whole[400];
                std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
                fixed = whole;
            } else {
                fixed = ds.substr(0, exp + 1) + "." + ds.substr(exp + 1);
            }
        } else {
            fixed = "0." + std::string(-exp - 1, '0') + ds;
        }
        if (negative) fixed = "-" + fixed;
        std::string sciShort =
            (negative ? "-" : "") + ds.substr(0, 1) + (ds.size() > 1 ? "." + ds.substr(1) : "");
        char ex[16];
        std::snprintf(ex, sizeof ex, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        sciShort += ex;
        best = fixed.size() <= sciShort.size() ? fixed : sciShort;
    } else {
        best = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    }
    if (best.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
    // to_chars writes no terminator: the caller has the end pointer.
    std::memcpy(first, best.data(), best.size());  // NOLINT(bugprone-not-null-terminated-result)
    return {first + best.size(), std::errc{}};
}
}  // namespace dressup_web

#ifdef __EMSCRIPTEN__
namespace std {
inline from_chars_result from_chars(const char* f, const char* l, float& v,
                                    chars_format fmt = chars_format::general) {
    return dressup_web::FromChars(f, l, v, fmt);
}
inline from_chars_result from_chars(const char* f, const char* l, double& v,
                                    chars_format fmt = chars_format::general) {
    return dressup_web::FromChars(f, l, v, fmt);
}
inline to_chars_result to_chars(char* f, char* l, float v) { return dressup_web::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return dressup_web::ToChars(f, l, v); }
}  // namespace std
#endif
