/*
 * Reads the folders of hand-made items and returns those that keep every rule, with a message for
 * each rule found broken. ReadItems walks the root in sorted order and hands each folder to one
 * ItemCheck, whose Read settles the UID before Picture looks at the files. All of them append to
 * the caller's `problems` list, and its growth during a folder decides whether that item is kept.
 * What depends on the pack, such as part names and frame sizes, is asked through the Catalogue's
 * functions.
 */
#include "handmade_rules.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/render/texture_file.h"

namespace handmade {

namespace fs = std::filesystem;

namespace {

// A pixel at least this opaque on the outermost row or column is ink that was cut off (the pack
// checker's own rule for drawn sprites).
constexpr uint8_t kBorderInk = 128;

// Accepts just the plain spelling of a positive int, so two folders cannot stand for one UID:
// "010090" is refused beside "10090". "10090a" fails because parsing stops before the end, "-5"
// parses but is not positive, and a number too large for int sets r.ec.
std::optional<int> FolderUid(const std::string& name) {
    int v = 0;
    const auto r = std::from_chars(name.data(), name.data() + name.size(), v);
    if (name.empty() || name.front() == '0' || r.ec != std::errc{} || r.ptr != name.data() + name.size() ||
        v <= 0)
        return std::nullopt;
    return v;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The edge of the picture that ink touches, or nullptr when none does.
const char* InkedEdge(const render::TexImage& img) {
    // Pixels are four bytes, row by row, with alpha last. An alpha of 127 passes and 128 counts as
    // ink.
    auto alpha = [&](int x, int y) { return img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3]; };
    // The sides are scanned before top and bottom, so ink in a corner is reported as left or
    // right.
    for (int y = 0; y < img.height; ++y) {
        if (alpha(0, y) >= kBorderInk) return "left";
        if (alpha(img.width - 1, y) >= kBorderInk) return "right";
    }
    for (int x = 0; x < img.width; ++x) {
        if (alpha(x, 0) >= kBorderInk) return "top";
        if (alpha(x, img.height - 1) >= kBorderInk) return "bottom";
    }
    return nullptr;
}

// Decodes a picture; false with the reason in `problem`.
bool ReadPicture(const fs::path& file, render::TexImage& img, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // A file that does not open has its fail bit set without the end-of-file bit and stops here.
    // An empty file opens, yields no bytes and is left to the decoder.
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
        return false;
    }
    if (!render::DecodePng(bytes.data(), bytes.size(), img, &error)) {
        problem = "not a PNG the pack can take (" + error + ")";
        return false;
    }
    return true;
}

// Holds references to the root, the catalogue and the problem list, so all three must outlive it.
class ItemCheck {
  public:
    ItemCheck(const fs::path& root, const Catalogue& cat, std::vector<std::string>& problems)
        : root_(root), cat_(cat), problems_(problems) {}

    std::optional<Item> Read(const fs::path& dir) {
        const std::string name = dir.filename().string();
        const std::optional<int> uid = FolderUid(name);
        if (!uid)
            return Fail(dir, "the folder of an item is named after its UID (a whole number like 10090)");
        // The order of these tests matters: each question to the catalogue is put only once the
        // one before it has been answered, so the table is named only for a UID with a wearable
        // category.
        const auto parts = cat_.partsOf(*uid);
        if (!parts) return Fail(dir, std::to_string(*uid) + " is in no wearable category");
        if (parts->empty())
            return Fail(dir, "hair is drawn in every hair colour; a hand-made item cannot be hair");
        if (!cat_.hasRow(*uid))
            return Fail(dir, "no row " + std::to_string(*uid) + " in " + cat_.tableOf(*uid) +
                                 " (add one, as for any item)");
        Item item{.uid = *uid, .dir = dir};
        // The list already holds the messages of earlier folders, so this folder is judged by
        // growth, not by whether the list is empty.
        const size_t before = problems_.size();
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        // A directory is listed in no set order; sorting keeps the messages in the same order from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) Picture(item, *parts, f);
        // Said only when nothing else was wrong, for instance in a folder holding just icon.png.
        // If its one picture was refused, that message is enough.
        if (item.parts.empty() && problems_.size() == before) Fail(dir, "no picture of any part");
        // One bad file drops the whole item, but only after every file has been looked at.
        if (problems_.size() != before) return std::nullopt;
        return item;
    }

  private:
    // Returns nullopt so that Read can record a problem and give up in one statement; Picture
    // ignores the result.
    std::nullopt_t Fail(const fs::path& where, const std::string& what) {
        problems_.push_back(fs::relative(where, root_.parent_path()).generic_string() + ": " + what);
        return std::nullopt;
    }

    void Picture(Item& item, const std::vector<std::string>& parts, const fs::path& file) {
        const std::string name = file.filename().string();
        // The extension is compared exactly, so "shirt.PNG" is refused, as is a subfolder.
        if (!fs::is_regular_file(file) || file.extension() != ".png") {
            Fail(file, "not a PNG picture (an item's folder holds <slot>.png files and icon.png)");
            return;
        }
        const std::string slot = file.stem().string();
        render::TexImage img;
        std::string problem;
        if (!ReadPicture(file, img, problem)) {
            Fail(file, problem);
            return;
        }
        // Handled before the part lookup, since "icon" need not be a part. The icon is held to its
        // size but not to the border rule.
        if (name == kIconFile) {
            if (img.width != kIconSide || img.height != kIconSide)
                Fail(file, "the icon is " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                               ", the grid's cells show " + std::to_string(kIconSide) + " x " +
                               std::to_string(kIconSide));
            else
                item.icon = file;
            return;
        }
        const auto at = std::find(parts.begin(), parts.end(), slot);
        if (at == parts.end()) {
            Fail(file,
                 "no part of this category is named \"" + slot + "\" (its parts: " + Joined(parts) + ")");
            return;
        }
        const std::optional<Frame> frame = cat_.frameOf(slot);
        // A slot for which the catalogue gives no frame is not held to any size.
        if (frame && (img.width != frame->width || img.height != frame->height)) {
            Fail(file, "the picture is " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                           ", the slot \"" + slot + "\" is " + std::to_string(frame->width) + " x " +
                           std::to_string(frame->height));
            return;
        }
        if (const char* edge = InkedEdge(img)) {
            Fail(file, std::string("the picture touches its ") + edge + " edge (cut off at the border?)");
            return;
        }
        // Part numbers follow the catalogue's order, from 1: with parts shirt, shirt_arm_L, the
        // file shirt_arm_L.png is stored under 2.
        item.parts[int(at - parts.begin()) + 1] = file;
    }

    const fs::path& root_;
    const Catalogue& cat_;
    std::vector<std::string>& problems_;
};

}  // namespace

std::vector<Item> ReadItems(const fs::path& root, const Catalogue& cat, std::vector<std::string>& problems) {
    std::vector<Item> items;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return items;
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(root)) dirs.push_back(e.path());
    // Paths sort as text, so the items come out with 10090 before 9001.
    std::sort(dirs.begin(), dirs.end());
    ItemCheck check(root, cat, problems);
    for (const fs::path& d : dirs) {
        if (d.filename() == kReadme) continue;  // the folder's own note for artists
        if (!fs::is_directory(d)) {
            problems.push_back(
                fs::relative(d, root.parent_path()).generic_string() +
                ": not an item folder (Handmade/ holds one folder per item, named after its UID)");
            continue;
        }
        if (auto item = check.Read(d)) items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace handmade
