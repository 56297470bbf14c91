/*
 * Finds the two folders by trying sources in turn: the caller's choice, the desktop's own
 * settings, then a folder under home. Each helper gives an empty path for "no answer", so the
 * caller simply moves on to the next source.
 */
#include "platform/device/device_folders.h"

#include <cstdio>
#include <cstdlib>

namespace device {

namespace {
std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the temporary directory.
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path FromEnv(const char* name) {
    const char* v = std::getenv(name);
    // A relative value counts as unset, since its meaning would change with the working directory.
    return v && *v == '/' ? std::filesystem::path(v) : std::filesystem::path();
}

// xdg-user-dir prints the folder, or $HOME when the folder is not configured.
std::filesystem::path AskXdgUserDir() {
    FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!p) return {};
    char buf[4096] = "";
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    pclose(p);
    if (!got) return {};
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // An answer equal to home is dropped so that PicturesFolder goes on to its later sources.
    if (line.empty() || line.front() != '/' || std::filesystem::path(line) == Home()) return {};
    return line;
}
}  // namespace

std::filesystem::path CacheFolder(const std::string& app, const std::filesystem::path& chosen,
                                  std::string* error) {
    std::filesystem::path dir = chosen;
    if (dir.empty()) {
        const std::filesystem::path xdg = FromEnv("XDG_CACHE_HOME");
        dir = (xdg.empty() ? Home() / ".cache" : xdg) / app;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Tests the folder itself because create_directories also returns false when it already
    // exists.
    if (!std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "cannot make the cache folder " + dir.string();
        return {};
    }
    return dir;
}

std::filesystem::path PicturesFolder(const std::filesystem::path& chosen) {
    if (!chosen.empty()) return chosen;
    if (std::filesystem::path p = AskXdgUserDir(); !p.empty()) return p;
    if (std::filesystem::path p = FromEnv("XDG_PICTURES_DIR"); !p.empty()) return p;
    return Home() / "Pictures";
}

}  // namespace device
