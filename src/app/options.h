#pragma once
// Command-line options of the game.
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string assets;    // content pack root; empty: the pack built beside the executable
    std::string dataDir;   // player data; empty: SDL_GetPrefPath
    std::string script;    // automation script
    std::string shotDir;   // where relative screenshot paths of the script go
    int frames = -1;       // quit after this many frames
    bool frameStats = false;  // print the mean update time per scene at the end
    std::string scene;     // open this scene instead of the splash (testing, content authors)
    int slot = 0;          // character slot for --scene MainGame
    std::string view;      // skeleton viewer: a skeleton path inside the pack
    int windowWidth = 450, windowHeight = 800;
    // The simulated ad network and the device around it.
    bool offline = false;        // no network: every ad load fails, ads report a network error
    float adFill = 1;            // chance that an ad load is filled (--ad-fill always|never|P)
    float adLoadSeconds = 1;     // game seconds an ad load takes
    float safeTop = 0;           // simulated notch: unsafe band at the top, pixels
    // Links: handed to the desktop's opener, or only recorded (the default with --headless).
    enum class UrlMode { Default, Open, Record } openUrls = UrlMode::Default;
    bool RecordsUrls() const { return openUrls == UrlMode::Record || (openUrls == UrlMode::Default && headless); }
};

// Parses argv; on a bad option returns nullopt and puts the message in `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
