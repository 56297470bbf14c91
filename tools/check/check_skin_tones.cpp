// The skin tones against each other and against the face drawn on them (check_pack.h, CheckSkinTones).
#include <cmath>
#include <cstdio>

#include "check_pack.h"
#include "colour_difference.h"
#include "data/data_enums.h"
#include "platform/engine/html_color.h"
#include "rules_common.h"

namespace check {

namespace {

using DM = data::DataEnums;
const std::string kBodyFile = "Catalogue/Body.csv";

std::string Fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A face part laid over a skin tone: its pixels' colour composited over the tone, averaged with the
// weight of their alpha, against the tone itself. Pixels fainter than `minAlpha` are the part's
// soft edge and left out.
std::optional<double> ContrastOn(const render::TexImage& img, const engine::Color& skin, uint8_t minAlpha) {
    double r = 0, g = 0, b = 0, weight = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        const uint8_t a8 = img.rgba[i + 3];
        if (a8 < minAlpha) continue;
        const double a = a8 / 255.0;
        // Straight colour, whatever form the file keeps it in.
        const double k = img.premultiplied() ? 1 / a : 1;
        auto over = [&](uint8_t c, float s) { return a * std::min(1.0, c / 255.0 * k) + (1 - a) * s; };
        r += a * over(img.rgba[i], skin.r);
        g += a * over(img.rgba[i + 1], skin.g);
        b += a * over(img.rgba[i + 2], skin.b);
        weight += a;
    }
    if (weight <= 0) return std::nullopt;
    return DeltaE2000(LabFromSrgb(r / weight, g / weight, b / weight), LabFromSrgb(skin.r, skin.g, skin.b));
}

struct FacePart {
    std::string path, role;
    double least;
    uint8_t minAlpha;
};

}  // namespace

void CheckSkinTones(Pack& pack, Report& report) {
    if (!pack.codeSound || !pack.tableSound[DM::Body]) return;
    const auto& tones = pack.catalogue.equipTable[DM::Body].dataArray;
    std::vector<engine::Color> colour(tones.size());
    for (size_t i = 0; i < tones.size(); ++i) engine::TryParseHtmlColor(tones[i].Color(), colour[i]);
    auto lab = [&](size_t i) { return LabFromSrgb(colour[i].r, colour[i].g, colour[i].b); };
    // Body rows stand on lines 2, 3, ... (the loader refuses gaps in the numbering).
    for (size_t i = 1; i < tones.size(); ++i) {
        const double d = DeltaE2000(lab(i - 1), lab(i));
        if (d < kToneStep)
            report.Note(kBodyFile + ":" + std::to_string(i + 2),
                        "skin tone " + tones[i].Color() + " is only " + Fixed1(d) +
                            " (CIEDE2000) from the tone before it, " + tones[i - 1].Color() + "; below " +
                            Fixed1(kToneStep) + " the grid's cells look alike");
    }

    std::vector<FacePart> parts;
    for (int c : {int(DM::Brow), int(DM::Mouth)})
        if (pack.tableSound[size_t(c)])
            for (const data::ItemRow& row : pack.catalogue.equipTable[size_t(c)].dataArray)
                parts.push_back({SpritePath(row.Id()), CategoryName(c) + " " + std::to_string(row.Id()),
                                 kFaceContrast, 128});
    parts.push_back({"Skeletons/character/blush", "the blush", kBlushContrast, 8});
    for (const FacePart& part : parts) {
        const Picture& p = pack.files.Find(part.path);
        if (p.status != Picture::Status::Present) continue;  // the sprite stages report it
        const auto img = DecodePicture(pack, p);
        if (!img) continue;
        for (size_t i = 0; i < tones.size(); ++i) {
            const auto d = ContrastOn(*img, colour[i], part.minAlpha);
            if (d && *d < part.least)
                report.Note(p.file, part.role + " fades into skin tone " + tones[i].Color() + " (Body " +
                                        std::to_string(tones[i].Id()) + "): " + Fixed1(*d) +
                                        " from the skin (CIEDE2000), below " + Fixed1(part.least));
        }
    }
}

}  // namespace check
