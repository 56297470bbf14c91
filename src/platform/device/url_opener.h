#pragma once
// Opening a web link in the device's browser or app.
//
// The desktop hands the link to the desktop's own opener (SDL_OpenURL, which runs xdg-open on
// Linux); the browser build opens a new tab without a hold on the game's (noopener). Headless runs and tests
// must never start a browser, so they use the recorder, which only keeps what it was asked to open for the
// state dump.
#include <string>
#include <string_view>
#include <vector>

namespace device {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the device refused the link; the game has nothing to do about it but go on.
    virtual bool Open(std::string_view url) = 0;
};

class SystemUrlOpener final : public UrlOpener {
  public:
    bool Open(std::string_view url) override;
};

class RecordingUrlOpener final : public UrlOpener {
  public:
    bool Open(std::string_view url) override {
        opened_.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace device
