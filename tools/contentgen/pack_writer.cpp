/*
 * Turns finished cairo drawings and raw bytes into files under the output folder, and refuses to
 * write one path twice. A texture has its path claimed first, then its pixels are repacked,
 * converted, encoded and written, with an optional PNG beside it in the preview tree; plain files
 * skip the pixel steps. Two drawing threads share one writer, so the mutex guards the set of
 * claimed paths. The folder paths are read without that lock and must be settled before the
 * threads start.
 */
#include "pack_writer.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/render/texture_file.h"

namespace contentgen {
namespace fs = std::filesystem;

namespace {

// Cairo keeps premultiplied ARGB in native-endian 32-bit words; the pack wants R, G, B, A bytes.
render::TexImage FromCairo(cairo_surface_t* surface, float pivotX, float pivotY, const std::string& what) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error(what + ": needs a CAIRO_FORMAT_ARGB32 image surface");
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            what + ": cairo surface error: " + cairo_status_to_string(cairo_surface_status(surface)));
    // Pending cairo drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    render::TexImage img;
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    img.pivotX = pivotX;
    img.pivotY = pivotY;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    uint8_t* out = img.rgba.data();
    for (int y = 0; y < img.height; ++y) {
        // Rows are stepped by cairo's stride, which may include padding; the output is packed with
        // none.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < img.width; ++x, out += 4) {
            const uint32_t p = row[x];
            // Shifting the whole word gives the same bytes on any endianness: 0x80402010 becomes
            // 40, 20, 10, 80 in hex.
            out[0] = uint8_t(p >> 16);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p);
            out[3] = uint8_t(p >> 24);
        }
    }
    return img;
}

}  // namespace

PackWriter::PackWriter(fs::path contentDir, fs::path outDir)
    : contentDir_(std::move(contentDir)), outDir_(std::move(outDir)) {}

// Claiming comes before writing, so a duplicate throws without touching the first file. The lock
// covers just the set, leaving both threads free to encode and write at once.
void PackWriter::Claim(const std::string& relPath) {
    std::lock_guard lock(mutex_);
    if (!written_.insert(relPath).second)
        throw std::runtime_error("content pack path written twice: " + relPath);
}

size_t PackWriter::filesWritten() const {
    std::lock_guard lock(mutex_);
    return written_.size();
}

void PackWriter::WriteBytes(const fs::path& relPath, std::string_view bytes) {
    const fs::path full = outDir_ / relPath;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);  // other threads may be making the same folder
    std::ofstream f(full, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a late write failure, as well as
    // a folder or file that could not be made.
    f.close();
    if (!f) throw std::runtime_error("cannot write " + full.string());
}

void PackWriter::WriteFile(const std::string& relPath, std::string_view bytes) {
    Claim(relPath);
    WriteBytes(relPath, bytes);
}

void PackWriter::WriteTexture(const std::string& relPathNoExt, cairo_surface_t* surface, float pivotX,
                              float pivotY) {
    // The extension is part of the claim, so a texture also clashes with a WriteFile call for the
    // same .tex path.
    const std::string rel = relPathNoExt + ".tex";
    Claim(rel);
    render::TexImage img = FromCairo(surface, pivotX, pivotY, rel);
    // Stored the way the software renderer draws (straight, edges bled), with the opaque and
    // invisible marks: the game then uploads the pixels as they decode.
    render::ConvertTexForm(img, false);
    WriteBytes(rel, render::EncodeTexFile(img));
    if (!previewDir_.empty()) {
        // The PNG is taken from the cairo surface, not from the converted image, so it shows the
        // drawing as it was made.
        const fs::path png = previewDir_ / (relPathNoExt + ".png");
        std::error_code ec;
        fs::create_directories(png.parent_path(), ec);
        cairo_surface_write_to_png(surface, png.c_str());
    }
}

void PackWriter::WriteSprite(const std::string& name, cairo_surface_t* surface, float pivotX, float pivotY) {
    WriteTexture("Sprites/" + name, surface, pivotX, pivotY);
}

}  // namespace contentgen
