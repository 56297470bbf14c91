/*
 * Gives a test a temporary folder that lives as long as its ScratchDir, and fills folders with
 * solid-colour pictures, raw bytes or a silent sound. The writers take a plain root or file path,
 * so a test passes them path(), and they create missing parent folders themselves. Rgba carries
 * the colour to the picture writers and can be compared and printed in a test's messages.
 */
#pragma once
// A throw-away resource root and the picture files a test puts into it.
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/texture_file.h"

namespace enginetest {

class ScratchDir {
  public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dressup_res_XXXXXX").string();
        // mkdtemp replaces the six X's inside tmpl's own buffer and creates the folder, so every
        // instance gets a different one, even when test programs run side by side.
        path_ = mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec; an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the folder, and whichever went first would delete it under the other.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct Rgba {
    uint8_t r, g, b, a;
    friend bool operator==(Rgba, Rgba) = default;
};

// The casts print numbers; a uint8_t would come out as a character.
inline std::ostream& operator<<(std::ostream& o, Rgba c) {
    return o << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// An opaque (or uniformly translucent) picture of one colour, as a PNG at <root>/<relPath>.png.
inline bool WriteSolidPng(const std::filesystem::path& root, const std::string& relPath, int w, int h,
                          Rgba c) {
    const std::filesystem::path file = root / (relPath + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

// The same as a pack's texture file, with its pivot.
inline bool WriteSolidTex(const std::filesystem::path& root, const std::string& relPath, int w, int h, Rgba c,
                          float pivotX, float pivotY) {
    const std::filesystem::path file = root / (relPath + ".tex");
    std::filesystem::create_directories(file.parent_path());
    render::TexImage img;
    img.width = w;
    img.height = h;
    img.pivotX = pivotX;
    img.pivotY = pivotY;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = c.r, img.rgba[i + 1] = c.g, img.rgba[i + 2] = c.b, img.rgba[i + 3] = c.a;
    // Callers pass straight alpha for both formats; only the texture file gets its colours
    // multiplied by it.
    render::PremultiplyRgba(img.rgba.data(), size_t(w) * h);
    const std::string bytes = render::EncodeTexFile(img);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A playable WAV: 16-bit mono PCM at 8 kHz, `samples` samples of silence.
inline std::string TinyWav(uint32_t samples = 80) {
    std::string w;
    const auto u32 = [&](uint32_t v) {
        // Low byte first: 8000 is 0x1F40 and goes out as 40 1F 00 00.
        for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&](uint16_t v) {
        w.push_back(char(v & 0xff));
        w.push_back(char(v >> 8));
    };
    w += "RIFF";
    // Counts what follows this field: 80 samples give 196, in a file of 204 bytes.
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of 2 bytes each.
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    w.append(size_t(samples) * 2, '\0');
    return w;
}

// A file that can't be opened reads as an empty string.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace enginetest
