#pragma once
// Command-line options of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string assets;       // content pack root; empty: the pack built beside the executable
    std::string dataDir;      // player data; empty: SDL_GetPrefPath
    std::string script;       // automation script
    std::string shotDir;      // where relative screenshot paths of the script go
    int frames = -1;          // quit after this many frames
    bool frameStats = false;  // print the mean update time per scene at the end
    std::string scene;        // open this scene instead of the splash (testing, content authors)
    int slot = 0;             // character slot for --scene MainGame
    std::string view;         // skeleton viewer: a skeleton path inside the pack
    int windowWidth = 450, windowHeight = 800;
    // The simulated ad network and the device around it.
    bool offline = false;                   // no network: every ad load fails, ads report a network error
    float adFill = 1;                       // chance that an ad load is filled (--ad-fill always|never|P)
    float adLoadSeconds = 1;                // game seconds an ad load takes
    float safeTop = 0;                      // simulated notch: unsafe band at the top, pixels
    int screenWidth = 0, screenHeight = 0;  // device screen metrics (0: the 720 x 1280 frame)
    // The store's update service and the app-services SDK.
    bool storeUpdate = false;                // a scripted store that offers an update (default: no store)
    int storeUpdateFrames = 0;               // frames the scripted store takes to start the update
    std::string servicesDeps = "available";  // the dependency status the services SDK reports
    float servicesDepsSeconds = 0;           // how long the dependency check takes
    // Links: handed to the desktop's opener, or only recorded (the default with --headless).
    enum class UrlMode { Default, Open, Record } openUrls = UrlMode::Default;
    bool RecordsUrls() const {
        return openUrls == UrlMode::Record || (openUrls == UrlMode::Default && headless);
    }
    std::optional<uint32_t>
        shuffleSeed;  // the dress-up shuffle's generator: the same seed, the same shuffles
    // Photo mode's device services.
    std::string cacheDir;    // temporary photo file; empty: the XDG cache folder
    std::string galleryDir;  // pictures folder; empty: the desktop's (xdg-user-dir PICTURES)
    std::string galleryPermission = "granted";  // granted | denied | ask
    bool appSettings = true;  // whether the app's settings page can be opened (--app-settings yes|no)
    std::string share;        // open | record; empty: record when headless, else open
    std::string photoTime;    // freezes the local time, yyyyMMdd-HHmmss
    std::string importFile;   // a photo to import on character select, as if dropped on the window
};

// Parses argv; on a bad option returns nullopt and puts the message in `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
