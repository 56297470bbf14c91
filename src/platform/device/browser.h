#pragma once
// The browser's side of the device, for the WebAssembly build: the player's data folder kept in
// IndexedDB, files handed to the player as a download or to the share sheet, and the frame loop
// driven by the page. Only the browser build compiles and calls these.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace browser {

// The folder the page mounted on IndexedDB and filled from it before the game started.
inline constexpr const char* kDataDir = "/data";

// Copies what changed in the data folder into IndexedDB at once (the write is under way before the
// frame ends, so a tab closed right after a save keeps it); the page also copies it when it is
// hidden or left. Only the tab that holds the origin's store writes: another one that took the game
// over has stopped this one (the page says so and offers to take it back).
void PersistData();

// Offers the file as a download under `name` (the browser's form of saving to the gallery); its
// type, as the browser is told it, comes from the file's extension.
bool DownloadFile(const std::string& path, const std::string& name);
// The Web Share API with the file where the browser can share files; else the download.
bool ShareFile(const std::string& path, const std::string& name, const std::string& text);

// Runs `frame` once per animation frame (or back to back when `unpaced`, for scripted runs under a
// fixed clock) until it returns an exit status, which the page is told. Does not return.
[[noreturn]] void RunFrames(std::function<std::optional<int>()> frame, bool unpaced);

// What the page (and its tests) may ask the running game, as a script would: where an object's
// touch point is in the 720 x 1280 frame, and the state dump as JSON text.
struct Inspector {
    std::function<std::optional<std::pair<float, float>>(const std::string& name)> locate;
    std::function<std::string()> dump;
};
void SetInspector(Inspector inspector);

// Tells the page the frame count and the active scene, for its load timing and its tests.
void ReportFrame(int frame, const std::string& scene);

// Tells the page the player's language (a locale code of the game's table), for the page's own
// texts over the game.
void ReportLocale(const std::string& code);

// Opens a link in a new tab that gets no hold on this one (noopener, noreferrer).
void OpenLink(const std::string& url);

// Calls `changed` with the browser's online state (navigator.onLine) now and at each of its change
// events, until it is called again; an empty function stops it.
void FollowOnlineState(std::function<void(bool online)> changed);

// The page's viewport: its size in CSS pixels, device pixels per CSS pixel, and the unsafe bands
// (notch, status bar, gesture bar) at its top and bottom edges in CSS pixels.
struct Viewport {
    float width = 0, height = 0, pixelRatio = 1, insetTop = 0, insetBottom = 0;
};
// Calls `changed` with the viewport now and after every resize and rotation the page sees, until
// it is called again; an empty function stops it.
void FollowViewport(std::function<void(const Viewport&)> changed);

}  // namespace browser
#endif
