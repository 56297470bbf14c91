/*
 * Loads a content pack into one shared Pack and writes what breaks the rules into a Report.
 * OpenPack has to come first: it fills in the catalogue, the flags that say which tables loaded,
 * and the character skeleton, and the later stages read these to decide what they can judge. When
 * a category table is broken, the catalogue is loaded a second time with a harmless substitute, so
 * one bad file does not silence the checks on the rest. Pictures are looked up through pack.files,
 * which also remembers what was looked at; the archive stage relies on that memory and so runs
 * after the stages that walk the game's paths.
 */
#include "check_pack.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>

#include "data/catalogue_loader.h"
#include "data/data_enums.h"
#include "platform/audio/audio_clip.h"
#include "platform/device/localization.h"
#include "platform/engine/automation.h"
#include "platform/engine/csv.h"
#include "platform/skeleton/skeleton_loader.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "rules_common.h"

namespace check {
namespace {

namespace fs = std::filesystem;

// Ends in a slash so that it can be put straight in front of a file name, both for reading and in
// messages.
constexpr std::string_view kCatalogueFolder = "Catalogue/";

// [SECTION] catalogue

// The file a loader message names: "Brow.csv:4: ..." -> "Brow.csv".
std::string NamedFile(const std::string& message) { return message.substr(0, message.find(':')); }

// Two parallel lists: index r in both is the same data row. Both stay empty when the file cannot
// be read or parsed, so callers compare sizes before indexing.
struct CsvRows {
    std::vector<int> lines;        // the file line of each data row
    std::vector<std::string> ids;  // each row's id cell, trimmed
};

// The loader keeps rows in file order, so row r of a table is record r of its file.
CsvRows ReadRows(const PackFiles& files, int category) {
    CsvRows rows;
    auto text = files.Read(std::string(kCatalogueFolder) + data::CatalogueFileName(category));
    engine::CsvDocument doc;
    engine::CsvError error;
    if (!text || !doc.Parse(std::move(*text), error)) return rows;
    const int idCol = doc.ColumnIndex("id");
    for (size_t r = 0; r < doc.RowCount(); ++r) {
        rows.lines.push_back(doc.Line(r));
        // Copied into a string because the cell view points into doc, which is gone on return.
        // Without an id column the entry is empty but still added, so ids stays as long as lines.
        rows.ids.emplace_back(idCol < 0 ? std::string_view{} : engine::TrimCell(doc.Cell(r, idCol)));
    }
    return rows;
}

// A table that keeps every catalogue rule and says nothing: it stands in for a broken file so that
// the other tables still load and their sprites are still checked.
std::string StandInTable(int category, int32_t code) {
    std::string text = "id,adtype,color,aniname,aniframe\n";
    // A category with a default item needs a row for it, so one is made with the first number of
    // the range: code 2000 gives id 2001. Other categories get the header alone.
    if (data::Category(category).defaultItem) text += std::to_string(code + 1) + ",0,#FFFFFF,stand-in,0\n";
    return text;
}

// When only category tables are broken, loads the catalogue again with stand-ins for them.
void LoadSoundTables(Pack& pack, const std::set<std::string>& broken, const CsvRows& code) {
    // Row k is taken as category k below, so a table with any other number of rows cannot be
    // mapped to codes. Returning here leaves codeSound and the tableSound flags false.
    if (code.ids.size() != size_t(data::kCategoryCount)) return;
    std::array<int32_t, data::kCategoryCount> codes{};
    for (int k = 0; k < data::kCategoryCount; ++k) {
        const std::string& id = code.ids[size_t(k)];
        if (std::from_chars(id.data(), id.data() + id.size(), codes[size_t(k)]).ec != std::errc{}) return;
    }
    auto files = [&](std::string_view name) -> std::optional<std::string> {
        // Starts at 1 because row 0 is the code table itself, which is not replaced. A name that
        // is not in broken falls through to the real file.
        for (int k = 1; k < data::kCategoryCount; ++k)
            if (data::CatalogueFileName(k) == name && broken.count(std::string(name)))
                return StandInTable(k, codes[size_t(k)]);
        return pack.files.Read(std::string(kCatalogueFolder) + std::string(name));
    };
    // Errors of this second load are dropped: the first load's messages are already in the report.
    std::vector<std::string> errors;
    if (!data::ParseCatalogue(files, pack.catalogue, errors)) return;
    pack.codeSound = true;
    for (int k = 1; k < data::kCategoryCount; ++k)
        pack.tableSound[size_t(k)] = !broken.count(data::CatalogueFileName(k));
}

// Tries the whole catalogue first and falls back to LoadSoundTables only when that fails and the
// code table is not among the broken files. Whatever happens, the flags and line numbers set at
// the end match what was loaded.
void LoadCatalogueRules(Pack& pack, Report& report) {
    std::vector<std::string> errors;
    const CsvRows code = ReadRows(pack.files, 0);
    if (data::LoadCatalogue(pack.files.root() / kCatalogueFolder, pack.catalogue, errors)) {
        pack.codeSound = true;
        pack.tableSound.fill(true);
    } else {
        std::set<std::string> broken;
        for (const std::string& e : errors) {
            report.ErrorText(std::string(kCatalogueFolder) + e);
            // The name is cut from the message before the folder is added, so it compares equal to
            // CatalogueFileName in LoadSoundTables. Several messages about one file collapse into
            // one entry.
            broken.insert(NamedFile(e));
        }
        if (!broken.count(std::string(data::kCodeFileName))) LoadSoundTables(pack, broken, code);
    }
    pack.tableSound[0] = pack.codeSound;
    for (size_t k = 0; k < pack.codeLine.size() && k < code.lines.size(); ++k)
        pack.codeLine[k] = code.lines[k];
    if (pack.tableSound[data::DataEnums::Pose])
        pack.poseLine = ReadRows(pack.files, data::DataEnums::Pose).lines;
}

// [SECTION] files other than pictures

struct Clip {
    // Path inside the pack, which also names the file in messages; role is the text in brackets
    // that tells the reader what the file is used for.
    const char* path;
    const char* role;
};
constexpr Clip kClips[] = {
    {"Audio/title_music.wav", "the title screen's music"},
    {"Audio/ingame_music.wav", "the character-select and dress-up music"},
    {"Audio/title_sfx.wav", "the sound the title screen starts with"},
    {"Audio/item_get.wav", "the item-get sound"},
    {"Audio/camera_shutter.wav", "the photo shutter sound"},
    {"Audio/splash_logo.wav", "the splash logo's sound"},
};

void CheckClips(Pack& pack, Report& report) {
    for (const Clip& clip : kClips) {
        std::string why;
        // No bytes with an empty why means the file is missing; a filled why gives the reason it
        // could not be read.
        const auto bytes = pack.files.Read(clip.path, &why);
        float seconds = 0;
        if (!bytes)
            report.Error(clip.path, (why.empty() ? std::string("missing") : why) + " (" + clip.role + ")");
        else if (!audio::ReadWavLength(*bytes, seconds, &why))
            report.Error(clip.path, "not a WAV clip the game can play: " + why + " (" + clip.role + ")");
    }
}

// The pack's fonts; any further font file in Fonts/ must at least be a font.
constexpr Clip kFonts[] = {
    {ui::kDefaultFont.data(), "the font of every text on screen"},
    {"Fonts/DejaVuSans-Bold.ttf", "the bold face of the screen font"},
};

void CheckFonts(Pack& pack, Report& report) {
    std::set<std::string> fonts;
    std::error_code ec;
    // With the error code form, a missing Fonts folder gives an empty loop instead of an
    // exception, and the required fonts are then reported as missing. The set also puts the files
    // in name order, so the report does not depend on directory order.
    for (const auto& entry : fs::directory_iterator(pack.files.root() / "Fonts", ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc")
            fonts.insert("Fonts/" + entry.path().filename().string());
    }
    for (const Clip& font : kFonts)
        if (!fonts.count(font.path)) report.Error(font.path, std::string("missing (") + font.role + ")");
    // Opens what was found on disk, required or not. A required font that is absent is not in this
    // set, so it is reported once.
    for (const std::string& font : fonts) {
        std::string why;
        const auto bytes = pack.files.Read(font, &why);
        if (!bytes)
            report.Error(font, why.empty() ? "cannot be read" : why);
        else if (!ui::ProbeFont(*bytes, &why))
            report.Error(font, "not a font the game can open: " + why);
    }
}

// A player who chose a language must read it everywhere: an empty cell would show the first
// locale's text in the middle of another language.
void CheckEveryTextInEveryLocale(const ui::Localization& locales, const std::string& path, Report& report) {
    for (const std::string& key : locales.keys())
        for (int l = 0; l < int(locales.locales().size()); ++l)
            if (locales.Cell(key, l).empty())
                report.ErrorAt(path, locales.LineOf(key),
                               "\"" + key + "\" has no text for locale \"" +
                                   locales.locales()[std::size_t(l)].code +
                                   "\" (every text needs one in each language of the table)");
}

// A text that, at the smallest type any label uses and as wide as the whole frame, is still taller
// than the frame is shown whole by no box on any screen.
void CheckTextsFit(Pack& pack, Report& report, const std::string& path, const std::string& table) {
    const auto bytes = pack.files.Read(ui::kDefaultFont);
    if (!bytes || !ui::ProbeFont(*bytes, nullptr)) return;  // reported with the fonts
    // The stream reads from bytes without copying, so bytes must outlive the font. The 1 passed to
    // TTF_OpenFontRW hands the stream to the font, and TTF_CloseFont frees both.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, ui::kSmallestFontSize) : nullptr;
    if (!font) return;
    engine::CsvDocument doc;
    engine::CsvError csvError;
    if (doc.Parse(table, csvError)) {
        // At least 1, so that the division below cannot be by zero.
        const int skip = std::max(1, TTF_FontLineSkip(font));
        // Whole lines only: a frame 100 high with a line skip of 15 would fit 6 lines, and the
        // remaining 10 do not count.
        const int fits = ui::kFrameHeight / skip;
        // Column 0 holds the key, so texts start at column 1. Cells past the end of the header
        // have no locale to be named by and are left out.
        for (size_t r = 0; r < doc.RowCount(); ++r)
            for (size_t c = 1; c < doc.CellCount(r) && c < doc.header().size(); ++c) {
                const std::string_view cell = doc.Cell(r, c);
                const std::string what =
                    "the " + Quoted(doc.header()[c]) + " text of " + Quoted(doc.Cell(r, 0));
                // Escaping leaves valid text unchanged, so any difference means bad bytes. The
                // message shows the escaped form, cut to 60 bytes, and the cell is not measured.
                if (engine::EscapeInvalidUtf8(cell) != cell) {
                    report.ErrorAt(path, doc.Line(r),
                                   what + " is not UTF-8: " + engine::EscapeInvalidUtf8(cell).substr(0, 60));
                    continue;
                }
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61
                // and pass for a control byte. A newline is allowed, as texts may break their
                // lines.
                if (std::any_of(cell.begin(), cell.end(), [](char ch) {
                        return ch != '\n' && static_cast<unsigned char>(ch) < 0x20;
                    })) {
                    report.ErrorAt(
                        path, doc.Line(r),
                        what + " holds a control byte (a NUL or a tab shows as nothing or cuts the text)");
                    continue;
                }
                int lines = 0;
                // Only the line count is wanted here; the wrapped text is discarded.
                ui::WrapText(font, doc.Cell(r, c), ui::kFrameWidth, 1, &lines);
                if (lines > fits)
                    report.ErrorAt(
                        path, doc.Line(r),
                        what + " needs " + std::to_string(lines) + " lines at the smallest type size (" +
                            std::to_string(ui::kSmallestFontSize) + "), more than the " +
                            std::to_string(fits) + " the whole " + std::to_string(ui::kFrameWidth) + " x " +
                            std::to_string(ui::kFrameHeight) + " frame shows");
            }
    }
    TTF_CloseFont(font);
}

// Stops at the first obstacle: an unreadable file, a table that does not load, or a header without
// "en". The checks on single texts run only once all three are passed, since they need the locales
// and the line of each key.
void CheckLocales(Pack& pack, Report& report) {
    const std::string path(ui::kLocaleTable);
    std::string why;
    const auto text = pack.files.Read(path, &why);
    if (!text) {
        report.Error(path, (why.empty() ? "missing" : why) + " (every text the player reads, per language)");
        return;
    }
    ui::Localization locales;
    std::string error;
    if (!locales.LoadFromText(*text, path, &error))
        report.ErrorText(error);
    else if (locales.IndexOf("en") < 0)
        report.ErrorAt(path, 1, "no locale \"en\" in the header (the game ships at least English texts)");
    else {
        CheckEveryTextInEveryLocale(locales, path, report);
        CheckTextsFit(pack, report, path, *text);
    }
}

}  // namespace

// [SECTION] report

void Report::ErrorAt(const std::string& where, int line, const std::string& what) {
    if (line <= 0) return Error(where, what);
    Add(Finding::Kind::Error, where + ":" + std::to_string(line) + ": " + what);
}

// Both kinds of finding are added here, which keeps errors_ in step with the list; notes() depends
// on that, being the list's size minus errors_.
void Report::Add(Finding::Kind kind, std::string text) {
    if (kind == Finding::Kind::Error) ++errors_;
    findings_.push_back({kind, std::move(text)});
}

// [SECTION] shared helpers

std::vector<std::string> Pack::parts(int category) const {
    // Indexes the code table by category without a bounds check, so call this only when codeSound
    // is set. The count is clamped at both ends: 3 with five names gives the first three, -1 gives
    // none, and 9 with five names gives five.
    const data::CodeData& row = catalogue.codeTable.dataArray[size_t(category)];
    const auto& names = row.Slot();
    const size_t n = std::min(names.size(), size_t(std::max(row.Numberofslots(), 0)));
    return {names.begin(), names.begin() + std::ptrdiff_t(n)};
}

// Returns true only for a picture that is there and decodes. A broken one is reported under the
// file it came from, a missing one under the path that was asked for, as there is no file to name.
bool RequirePicture(Pack& pack, Report& report, const std::string& resourcePath, const std::string& role) {
    const Picture& p = pack.files.Find(resourcePath);
    if (p.status == Picture::Status::Present) return true;
    if (p.status == Picture::Status::Broken)
        report.Error(p.file, p.error + " (" + role + ")");
    else
        report.Error(resourcePath, "missing (" + role + ")");
    return false;
}

std::shared_ptr<const skeleton::SkeletonData> LoadSkeleton(Pack& pack, Report& report,
                                                           const std::string& relPath,
                                                           const std::string& role) {
    std::string why;
    const auto text = pack.files.Read(relPath, &why);
    if (!text) {
        report.Error(relPath, (why.empty() ? "missing" : why) + " (" + role + ")");
        return nullptr;
    }
    // Gives the loader sprites with just a size, pivot and name, taken from the picture record; no
    // texture is attached. Returning null for a missing or broken picture marks the attachment as
    // lacking its sprite.
    auto resolve = [&](std::string_view path) -> render::SpriteHandle {
        const Picture& p = pack.files.Find(std::string(path));
        if (p.status != Picture::Status::Present) return nullptr;
        auto sprite = std::make_shared<render::Sprite>();
        sprite->rect = {0, 0, float(p.width), float(p.height)};
        sprite->pivot = {p.pivotX, p.pivotY};
        sprite->name = std::string(path);
        return sprite;
    };
    skeleton::LoadResult result = skeleton::LoadSkeletonData(*text, relPath, resolve);
    if (!result) {
        report.ErrorText(result.error);
        return nullptr;
    }
    // Missing sprites do not fail the load. RequirePicture looks each one up again to tell broken
    // from missing, and the skeleton is still returned and counted.
    for (const std::string& path : result.missingSprites)
        RequirePicture(pack, report, path, "an attachment of " + relPath);
    ++pack.skeletonsLoaded;
    return result.data;
}

// [SECTION] stages

void OpenPack(Pack& pack, Report& report) {
    // Refused whole, as the game refuses it: every picture it held is then missing.
    if (!pack.files.archiveError().empty()) report.Error(render::kPackArchiveName, pack.files.archiveError());
    LoadCatalogueRules(pack, report);
    pack.character = LoadSkeleton(pack, report, kCharacterSkeleton, "the dress-up character's skeleton");
}

void CheckArchive(Pack& pack, Report& report) {
    const std::string archiveFile = render::kPackArchiveName;
    const render::SpriteArchive* archive = pack.files.archive();
    // Without an archive to walk there is nothing to check; a refused one was reported by
    // OpenPack.
    if (!archive) return;
    for (const std::string& name : archive->names()) {
        const bool shadowed = archive->Find(name)->shadowed;
        // Asked before the Find below, so that the answer reflects earlier stages and not this
        // lookup. A broken picture they already judged is then not reported a second time.
        const bool judged = pack.files.Looked(name);
        const Picture& p = pack.files.Find(name);
        if (shadowed)
            report.Note(p.file.empty() ? name : p.file, "stands in front of the archived " + name + " (" +
                                                            archiveFile + "); the game shows the loose file");
        else if (!judged && p.status == Picture::Status::Broken)
            report.Error(p.file, p.error);
    }
}

void CheckSoundsFontsTexts(Pack& pack, Report& report) {
    CheckClips(pack, report);
    CheckFonts(pack, report);
    CheckLocales(pack, report);
}

// Runs the stages on one Pack and one Report, with OpenPack in front because the others read what
// it loads. The hand-made stage runs only when a folder is given.
Report CheckPack(const fs::path& root, std::string* summary, const fs::path& handmadeDir) {
    Report report;
    Pack pack(root);
    OpenPack(pack, report);
    CheckCharacterNames(pack, report);
    CheckCharacterAnimations(pack, report);
    CheckItemSprites(pack, report);
    CheckScreenPictures(pack, report);
    CheckEffectSkeletons(pack, report);
    CheckSoundsFontsTexts(pack, report);
    CheckArt(pack, report);
    CheckSkinTones(pack, report);
    CheckArchive(pack, report);
    if (!handmadeDir.empty()) CheckHandmade(pack, report, handmadeDir);
    if (summary) {
        int tables = 0;
        for (bool sound : pack.tableSound) tables += sound;
        *summary = root.string() + ": " + std::to_string(pack.files.picturesLooked()) + " pictures, " +
                   std::to_string(pack.skeletonsLoaded) + " skeletons, " + std::to_string(tables) +
                   " tables: ";
        if (report.errors() == 0)
            *summary += "every rule holds";
        else
            *summary += std::to_string(report.errors()) + " problem(s)";
        // Notes do not count as problems, so a summary can end in "every rule holds, 2 note(s)".
        if (report.notes() > 0) *summary += ", " + std::to_string(report.notes()) + " note(s)";
    }
    return report;
}

}  // namespace check
