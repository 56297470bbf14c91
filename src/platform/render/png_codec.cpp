/*
 * Turns RGB pictures into PNG files in memory and back, through libpng. A read passes through
 * fixed stages: BeginRead checks the raw bytes and sets the limits, ReadInfo parses up to the
 * pixels, CheckHeader tests form and size, and only then is the picture buffer allocated and
 * ReadRows fills it. Writing happens in one call or, with PngRowEncoder, in slices that give
 * libpng the same settings. An error inside libpng leaves its text in an ErrorSink and jumps to
 * the setjmp of whichever small function made the call, which returns false.
 */
#include "platform/render/png_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace render {

namespace {

// libpng reports errors by longjmp; the message is kept here on the way out.
struct ErrorSink {
    // Empty means that no error was reported, which Reason tests; a longer message is cut to fit.
    char message[160] = "";
};

// libpng requires that an error handler never returns. The jump lands in the latest setjmp on this
// png struct, so a libpng call that can fail belongs behind one.
void OnError(png_structp png, png_const_charp msg) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    if (sink) std::snprintf(sink->message, sizeof sink->message, "%s", msg);
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}  // an ancillary chunk skipped is not our business

// Keeps at <= size, so size - at is the number of bytes left and cannot wrap.
struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared with what is left rather than as at + n, which could overflow. With size 100 and at
    // 90, a request for 12 bytes fails because only 10 remain.
    if (n > r->size - r->at) png_error(png, "the file ends early");
    std::memcpy(out, r->data + r->at, n);
    r->at += n;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}

// Accepts a null error for callers that want no message. It returns nothing, hence the "return
// Fail(...), false" form used below.
void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// Everything that must survive a longjmp lives here, built before setjmp.
struct ReadState {
    // libpng is given the addresses of sink and source, so a ReadState must stay where it was
    // built until its destructor has run.
    png_structp png = nullptr;
    png_infop info = nullptr;
    ErrorSink sink;
    MemoryReader source{nullptr, 0};
    std::vector<png_bytep> rows;
    // Runs before the members are destroyed, so libpng is gone before its sink and source are. A
    // null png is accepted, which covers every early return of BeginRead.
    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool BeginRead(ReadState& s, const void* bytes, std::size_t size, const PngLimits& limits,
               std::string* error) {
    if (size > limits.maxFileBytes) {
        Fail(error, "the file is larger than " + std::to_string(limits.maxFileBytes >> 20) + " MB");
        return false;
    }
    // The size test comes first because the signature comparison reads 8 bytes.
    if (size < 8 || png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0) {
        Fail(error, "not a PNG file");
        return false;
    }
    // Has to run before libpng sees the file, since libpng may allocate what a chunk claims.
    if (!CheckPngChunksFit(bytes, size, error)) return false;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.sink, OnError, OnWarning);
    if (!s.png) return Fail(error, "out of memory"), false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return Fail(error, "out of memory"), false;
    s.source = {static_cast<const uint8_t*>(bytes), size};
    png_set_read_fn(s.png, &s.source, ReadFromMemory);
    // A side above maxSide makes png_read_info raise an error, so it is reported by ReadInfo and
    // not by CheckHeader.
    png_set_user_limits(s.png, png_uint_32(limits.maxSide), png_uint_32(limits.maxSide));
    png_set_chunk_cache_max(s.png, limits.maxAncillaryChunks);
    png_set_chunk_malloc_max(s.png, limits.maxChunkBytes);
    return true;
}

// After png_read_info: the writer's form and the pixel budget.
bool CheckHeader(ReadState& s, const PngLimits& limits, PngHeader& out, std::string* error) {
    const png_uint_32 w = png_get_image_width(s.png, s.info), h = png_get_image_height(s.png, s.info);
    if (png_get_bit_depth(s.png, s.info) != 8 || png_get_color_type(s.png, s.info) != PNG_COLOR_TYPE_RGB ||
        png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE) {
        Fail(error, "not a picture in the game's photo form (8-bit RGB, not interlaced)");
        return false;
    }
    // The side limit alone is not enough: with the defaults, 4096 x 4096 is 16,777,216 pixels,
    // over the budget of 10,485,760, while 4096 x 2560 meets it exactly and passes.
    if (w == 0 || h == 0 || std::size_t(w) * h > limits.maxPixels) {
        Fail(error, "the picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + ")");
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    out.texts.clear();
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(s.png, s.info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (texts[i].text_length > limits.maxChunkBytes) {
            Fail(error, "a text chunk is longer than " + std::to_string(limits.maxChunkBytes) + " bytes");
            return false;
        }
        // Copied by its stated length, not up to a terminator. Both strings are copies, so the
        // header stays valid after libpng's structs are destroyed.
        out.texts.push_back({texts[i].key ? texts[i].key : "",
                             texts[i].text ? std::string(texts[i].text, texts[i].text_length) : ""});
    }
    return true;
}

std::string Reason(const ErrorSink& sink) {
    return sink.message[0] ? std::string("damaged PNG: ") + sink.message : "damaged PNG";
}

}  // namespace

namespace {
// The libpng calls of each job sit alone in a function of plain values around its setjmp: a
// longjmp back into a frame that built C++ objects after the setjmp is undefined behaviour.
bool WritePng(png_structp png, png_infop info, png_bytep* rows, png_textp texts, int textCount,
              const RgbImage& image, int level) {
    // setjmp gives 0 on the direct call and nonzero when OnError jumps back, so any failure below
    // comes out here as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Must precede png_write_info, which writes the texts ahead of the pixel data where
    // ReadPngHeader can find them.
    if (textCount > 0) png_set_text(png, info, texts, textCount);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Stops at the first IDAT, so texts placed after the pixels are not collected.
bool ReadInfo(ReadState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_info(s.png, s.info);
    return true;
}

bool ReadRows(ReadState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, s.rows.data());
    // Reading on to the end makes a file cut off after its last row fail too. With a null info,
    // chunks found there are not stored.
    png_read_end(s.png, nullptr);
    return true;
}
}  // namespace

bool EncodeRgbPng(const RgbImage& image, const std::vector<PngText>& texts, std::vector<uint8_t>& out,
                  int compressionLevel) {
    out.clear();
    // The rows below point straight into rgb, so its size must match exactly: a 2 x 3 picture
    // needs 18 bytes.
    if (image.empty() || image.rgb.size() != std::size_t(image.width) * image.height * 3) return false;
    ErrorSink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        // The chunks borrow the strings of texts. The casts only satisfy libpng's non-const
        // fields.
        chunks[i].key = const_cast<char*>(texts[i].key.c_str());
        chunks[i].text = const_cast<char*>(texts[i].text.c_str());
        chunks[i].text_length = texts[i].text.size();
    }
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(image.rgb.data() + std::size_t(y) * image.width * 3);
    // One byte per pixel, a third of the raw size, spares most regrowth: 921,600 bytes for 720 x
    // 1280. A larger file still grows the vector.
    out.reserve(std::size_t(image.width) * image.height);
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    const bool ok =
        WritePng(png, info, rows.data(), chunks.data(), int(chunks.size()), image, compressionLevel);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

bool CheckPngChunksFit(const void* bytes, std::size_t size, std::string* error) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    // Walks the chunks from behind the 8-byte signature. Each has 4 bytes of length, 4 of type,
    // the data and a 4-byte CRC. An IHDR at 8 with 13 bytes of data puts the next chunk at 8 + 12
    // + 13 = 33.
    for (std::size_t at = 8; at + 8 <= size;) {
        const uint64_t length = (uint64_t(p[at]) << 24) | (uint64_t(p[at + 1]) << 16) |
                                (uint64_t(p[at + 2]) << 8) | uint64_t(p[at + 3]);
        const std::string type(reinterpret_cast<const char*>(p + at + 4), 4);
        const uint64_t left = size - (at + 8);
        // The sum is 64 bits wide, so even a claim of 0xffffffff cannot wrap past the test.
        // Passing it also keeps the next position within the file.
        if (length + 4 > left)  // the chunk and its CRC
            return Fail(error, "chunk \"" + type + "\" claims " + std::to_string(length) +
                                   " bytes, the file has " + std::to_string(left) + " left"),
                   false;
        if (type == "IDAT" && length == 0) return Fail(error, "an empty IDAT chunk"), false;
        // Bytes after IEND are not examined. Reaching the end without an IEND is no failure here;
        // that is left to the decoder.
        if (type == "IEND") break;
        at += 12 + std::size_t(length);
    }
    return true;
}

// Everything that has to last from one Step to the next. The image is held by reference, not
// copied.
struct PngRowEncoder::State {
    const RgbImage& image;
    ErrorSink sink;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_text> chunks;
    int level = 6;
    int next = -1;  // the next row; -1 before the header is written
};

PngRowEncoder::PngRowEncoder(const RgbImage& image, const std::vector<PngText>& texts, int compressionLevel)
    : s_(new State{image, {}, nullptr, nullptr, {}, compressionLevel, -1}) {
    if (image.empty() || image.rgb.size() != std::size_t(image.width) * image.height * 3) {
        // Setting done_ as well makes Step return true at once, so WriteSlice never runs with a
        // null png or a mismatched buffer.
        failed_ = done_ = true;
        return;
    }
    s_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s_->sink, OnError, OnWarning);
    s_->info = s_->png ? png_create_info_struct(s_->png) : nullptr;
    if (!s_->info) {
        failed_ = done_ = true;
        return;
    }
    // These pointers into texts are first used in the first Step, not here, which is why texts
    // must outlive the constructor call.
    s_->chunks.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        s_->chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        s_->chunks[i].key = const_cast<char*>(texts[i].key.c_str());
        s_->chunks[i].text = const_cast<char*>(texts[i].text.c_str());
        s_->chunks[i].text_length = texts[i].text.size();
    }
    out_.reserve(std::size_t(image.width) * image.height);
    png_set_write_fn(s_->png, &out_, WriteToVector, FlushNothing);
}

PngRowEncoder::~PngRowEncoder() {
    // Also runs after a failed constructor or an abandoned encoding; null pointers are accepted.
    // libpng goes first because it still refers to the sink in s_.
    png_destroy_write_struct(&s_->png, &s_->info);
    delete s_;
}

namespace {
// One slice; libpng's errors come back here through its jump, so each slice sets its own.
bool WriteSlice(png_structp png, png_infop info, const RgbImage& image, png_textp texts, int textCount,
                int level, int& next, int rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The first slice writes the header and then goes on to its rows. Since next refers to the
    // encoder's state, the position carries over between slices.
    if (next < 0) {
        png_set_compression_level(png, level);
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (textCount > 0) png_set_text(png, info, texts, textCount);
        png_write_info(png, info);
        next = 0;
    }
    // The last slice is shortened to fit: 1280 rows in steps of 500 end at 500, 1000 and 1280.
    // That same slice also closes the file.
    for (const int end = std::min(image.height, next + rows); next < end; ++next)
        png_write_row(png, const_cast<png_bytep>(image.rgb.data() + std::size_t(next) * image.width * 3));
    if (next == image.height) png_write_end(png, nullptr);
    return true;
}
}  // namespace

bool PngRowEncoder::Step(int rows) {
    if (done_) return true;
    // Raising rows to at least 1 guarantees progress, so a loop on Step ends even when asked for 0
    // rows.
    if (!WriteSlice(s_->png, s_->info, s_->image, s_->chunks.data(), int(s_->chunks.size()), s_->level,
                    s_->next, std::max(rows, 1)))
        failed_ = true;
    done_ = failed_ || s_->next == s_->image.height;
    // A partial file is dropped, so bytes() is empty after a failure.
    if (failed_) out_.clear();
    return done_;
}

bool ReadPngHeader(const void* bytes, std::size_t size, const PngLimits& limits, PngHeader& out,
                   std::string* error) {
    ReadState s;
    if (!BeginRead(s, bytes, size, limits, error)) return false;
    if (!ReadInfo(s)) return Fail(error, Reason(s.sink)), false;
    return CheckHeader(s, limits, out, error);
}

bool DecodeRgbPng(const void* bytes, std::size_t size, const PngLimits& limits, PngHeader& header,
                  RgbImage& image, std::string* error) {
    ReadState s;
    // Emptied before any check, so each failing return leaves an empty picture.
    image = {};
    if (!BeginRead(s, bytes, size, limits, error)) return false;
    if (!ReadInfo(s)) return Fail(error, Reason(s.sink)), false;
    if (!CheckHeader(s, limits, header, error)) return false;
    image.width = header.width;
    image.height = header.height;
    // Safe to size only after CheckHeader: the default budget caps this at 10,485,760 x 3 bytes,
    // or 30 MiB. The form it demands also makes a row exactly width x 3 bytes, which the row
    // pointers rely on.
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    s.rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        s.rows[std::size_t(y)] = image.rgb.data() + std::size_t(y) * image.width * 3;
    if (!ReadRows(s)) {
        image = {};
        return Fail(error, Reason(s.sink)), false;
    }
    return true;
}

bool FindPngText(const std::vector<PngText>& texts, std::string_view key, std::string_view& text) {
    int found = 0;
    for (const PngText& t : texts)
        if (t.key == key) {
            // The view points into texts, which must outlive it. The search goes on after a match
            // so that a duplicate is noticed and the view cleared.
            text = t.text;
            ++found;
        }
    if (found != 1) text = {};
    return found == 1;
}

}  // namespace render
