// Faults a player sees at once although every file is where the game looks: a drawing cut off at
// its picture's edge, a category thinner than the pack promises, a text with a character no font
// can draw, and a skeleton whose skin colour differs from the first skin tone the composer starts
// from. Unlike the other stages these read pixels and glyph tables, not only headers.
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "check_pack.h"
#include "data/catalogue_loader.h"
#include "data/data_enums.h"
#include "platform/device/localization.h"
#include "platform/engine/csv.h"
#include "platform/engine/html_color.h"
#include "platform/render/texture_file.h"
#include "rules_common.h"

namespace check {
namespace {

using DM = data::DataEnums;
namespace fs = std::filesystem;

const std::string kCodeFile = "Catalogue/Code.csv";
const std::string kBodyFile = "Catalogue/Body.csv";

// [SECTION] sprites cut off at their edge

// A pixel at least this opaque on the outermost row or column means the drawing went on past the
// picture: the faint edge of a soft shadow is allowed, a line or a fill is not.
constexpr uint8_t kOpaqueAlpha = 128;

void CheckBorder(Pack& pack, Report& report, const std::string& path, const std::string& role) {
    const Picture& p = pack.files.Find(path);
    if (p.status != Picture::Status::Present) return;  // the sprite stage reports it
    const auto img = DecodePicture(pack, p);
    if (!img || img->width <= 0 || img->height <= 0) return;
    const int w = img->width, h = img->height;
    auto opaque = [&](int x, int y) {
        return img->rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] >= kOpaqueAlpha;
    };
    struct Edge {
        const char* name;
        int count = 0;
    } edges[] = {{"top"}, {"bottom"}, {"left"}, {"right"}};
    for (int x = 0; x < w; ++x) {
        edges[0].count += opaque(x, 0);
        if (h > 1) edges[1].count += opaque(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        edges[2].count += opaque(0, y);
        if (w > 1) edges[3].count += opaque(w - 1, y);
    }
    std::string where;
    for (const Edge& e : edges) {
        if (e.count == 0) continue;
        if (!where.empty()) where += ", ";
        where += std::string(e.name) + " " + std::to_string(e.count);
    }
    if (!where.empty())
        report.Error(p.file, "opaque pixels on the picture's border (" + where +
                                 "): the drawing runs past its edge and is cut off there (" + role + ")");
}

// Every picture that shows an item on the character or a pet: they must fit inside their frame.
// Backgrounds fill the screen and reach their edges on purpose.
void CheckCutOffSprites(Pack& pack, Report& report) {
    for (int c = DM::Brow; c < data::kCategoryCount; ++c) {
        if (c == DM::Pose || c == DM::Background || !pack.tableSound[size_t(c)]) continue;
        const size_t parts = pack.parts(c).size();
        const bool hair = data::Category(c).hair;
        for (const data::ItemRow& row : pack.catalogue.equipTable[size_t(c)].dataArray) {
            const std::string item = CategoryName(c) + " item " + std::to_string(row.Id());
            if (hair) {
                for (int k = 1; k <= kHairColorCount; ++k)
                    CheckBorder(pack, report, SpritePath(row.Id(), k),
                                item + " in hair colour " + std::to_string(k));
            } else if (parts >= 2) {
                for (size_t n = 1; n <= parts; ++n)
                    CheckBorder(pack, report, SpritePath(row.Id(), int(n)),
                                item + " part " + std::to_string(n));
            } else {
                CheckBorder(pack, report, SpritePath(row.Id()), item);
            }
        }
    }
}

// [SECTION] declared minimum counts

// Code.csv may carry a "minimum" column: the fewest items the pack promises in each category. A
// table with fewer rows breaks that promise; an empty cell promises nothing.
void CheckMinimumCounts(Pack& pack, Report& report) {
    auto text = pack.files.Read(kCodeFile);
    engine::CsvDocument doc;
    engine::CsvError error;
    if (!text || !doc.Parse(std::move(*text), error)) return;  // the catalogue stage reports it
    const int col = doc.ColumnIndex("minimum");
    if (col < 0) return;
    for (size_t r = 0; r < doc.RowCount() && r < size_t(data::kCategoryCount); ++r) {
        const std::string_view cell = engine::TrimCell(doc.Cell(r, size_t(col)));
        if (cell.empty()) continue;
        int minimum = 0;
        const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), minimum);
        if (ec != std::errc{} || end != cell.data() + cell.size() || minimum < 0) {
            report.ErrorAt(kCodeFile, doc.Line(r),
                           "minimum " + Quoted(cell) + " is not a whole number of items (0 or more)");
            continue;
        }
        if (r == 0 || !pack.tableSound[r]) continue;
        const size_t have = pack.catalogue.equipTable[r].dataArray.size();
        if (have < size_t(minimum))
            report.ErrorAt(kCodeFile, doc.Line(r),
                           CategoryName(int(r)) + " has " + std::to_string(have) +
                               " item(s), fewer than its minimum of " + std::to_string(minimum) + " (" +
                               std::string(data::CatalogueFileName(int(r))) + ")");
    }
}

// [SECTION] the skin colour the composer starts from

std::string HexOf(const engine::Color& c) {
    char buf[16];
    auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

bool SameColour(const engine::Color& a, const engine::Color& b) {
    auto near = [](float x, float y) { return std::abs(x - y) <= 1.0f / 255.0f + 1e-4f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// The skin slots' setup colour is what a character shows before any skin tone is applied, and every
// slot colour returns to it whenever the outfit changes. Body item 1 is the skin a fresh character
// gets; the two must be one colour or the skin flickers between them.
void CheckSkinColour(Pack& pack, Report& report) {
    if (!pack.character || !pack.codeSound || !pack.tableSound[DM::Body]) return;
    const auto& rows = pack.catalogue.equipTable[DM::Body].dataArray;
    if (rows.empty()) return;
    engine::Color first;
    if (!engine::TryParseHtmlColor(rows.front().Color(), first)) return;
    for (const std::string& name : pack.parts(DM::Body)) {
        const int slot = pack.character->FindSlot(name);
        if (slot < 0) continue;  // the names stage reports it
        const engine::Color setup = pack.character->slots[size_t(slot)].color;
        if (!SameColour(setup, first))
            report.Error(kCharacterSkeleton, "slot " + Quoted(name) + " has the setup colour " +
                                                 HexOf(setup) + ", not the colour of Body item " +
                                                 std::to_string(rows.front().Id()) + " (" +
                                                 rows.front().Color() + ", " + kBodyFile +
                                                 ": the composer starts from that skin tone)");
    }
}

// [SECTION] glyphs no font provides

char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (i + size_t(extra) >= s.size()) extra = 0;
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
    i += size_t(extra) + 1;
    return cp;
}

struct OpenFont {
    std::string bytes;  // SDL_ttf reads from this memory for the life of the face
    TTF_Font* face = nullptr;
};

// Every text is drawn glyph by glyph from the first font that has the glyph; a character that none of
// the pack's fonts has shows as an empty box.
void CheckGlyphs(Pack& pack, Report& report) {
    const std::string path(ui::kLocaleTable);
    auto text = pack.files.Read(path);
    if (!text) return;  // the locale stage reports it
    engine::CsvDocument doc;
    engine::CsvError error;
    if (!doc.Parse(std::string(*text), error)) return;
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    std::vector<OpenFont> fonts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pack.files.root() / "Fonts", ec)) {
        if (!e.is_regular_file()) continue;
        OpenFont f;
        auto bytes = pack.files.Read("Fonts/" + e.path().filename().string());
        if (!bytes) continue;
        f.bytes = std::move(*bytes);
        f.face = TTF_OpenFontRW(SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size())), 1, 16);
        if (f.face) fonts.push_back(std::move(f));
    }
    if (fonts.empty()) return;  // the font stage says why none opens
    auto provided = [&](char32_t cp) {
        for (const OpenFont& f : fonts)
            if (TTF_GlyphIsProvided32(f.face, Uint32(cp))) return true;
        return false;
    };
    const int keyCol = doc.ColumnIndex("key");
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        for (int col = 0; col < int(doc.header().size()); ++col) {
            if (col == keyCol) continue;
            const std::string_view cell = doc.Cell(r, size_t(col));
            std::string missing;
            for (size_t i = 0; i < cell.size();) {
                const size_t at = i;
                const char32_t cp = NextCodePoint(cell, i);
                if (cp < 0x20 || provided(cp)) continue;
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
                const std::string shown(cell.substr(at, i - at));
                if (missing.find(code) == std::string::npos)
                    missing += (missing.empty() ? "" : ", ") + Quoted(shown) + " " + code;
            }
            if (!missing.empty())
                report.ErrorAt(
                    path, doc.Line(r),
                    std::string(engine::TrimCell(doc.header()[size_t(col)])) + " text of " +
                        Quoted(keyCol >= 0 ? engine::TrimCell(doc.Cell(r, keyCol)) : std::string_view{}) +
                        " has " + missing + ", which no font in Fonts/ provides (shown as an empty box)");
        }
    }
    for (OpenFont& f : fonts) TTF_CloseFont(f.face);
}

}  // namespace

std::optional<render::TexImage> DecodePicture(Pack& pack, const Picture& p) {
    const auto bytes = pack.files.PictureBytes(p);
    if (!bytes) return std::nullopt;
    render::TexImage img;
    const bool tex = p.archived || (p.file.size() > 4 && p.file.compare(p.file.size() - 4, 4, ".tex") == 0);
    const bool ok = tex ? render::ReadTexFile(bytes->data(), bytes->size(), img, nullptr)
                        : render::DecodePng(bytes->data(), bytes->size(), img, nullptr);
    if (!ok) return std::nullopt;
    return img;
}

void CheckArt(Pack& pack, Report& report) {
    if (pack.codeSound) CheckCutOffSprites(pack, report);
    CheckMinimumCounts(pack, report);
    CheckSkinColour(pack, report);
    CheckGlyphs(pack, report);
}

}  // namespace check
