#pragma once
// The share sheet: hands a file to whatever the player picks (a messenger, a mail, ...). It reports
// nothing back, as a phone's sheet does not; a cancelled share changes nothing.
//
// Every form records what it was given (the dump's device.shares). In a window the desktop's form
// also shows a small sheet drawn by the engine whose actions work on the desktop: open the picture
// in the desktop's viewer, show its folder, copy its path.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace ui {
class Localization;
}

namespace device {

struct ShareRequest {
    std::vector<std::string> files;  // full paths
    std::string subject;
    std::string text;
    std::string name;  // what the receiver is told the file is called; empty: its own file name
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) { shares_.push_back(request); }
    const std::vector<ShareRequest>& shares() const { return shares_; }

  private:
    std::vector<ShareRequest> shares_;
};

// Headless runs and tests: the record is all.
class RecordingShareSheet final : public ShareSheet {};

// A window: the record and the sheet. The sheet is a surviving object "SharePanel" over the game;
// its buttons "ShareOpenButton", "ShareFolderButton", "ShareCopyButton", "ShareCloseButton". With
// the game's locale table its texts are the table's "Share", "ShareOpen", "ShareFolder",
// "ShareCopy" and "Close", in whatever language the game shows, also after a change.
class DesktopShareSheet final : public ShareSheet {
  public:
    explicit DesktopShareSheet(engine::World& world,
                               std::shared_ptr<const ui::Localization> localization = nullptr)
        : world_(world), localization_(std::move(localization)) {}
    void Share(const ShareRequest& request) override;

  private:
    engine::GameObject* Panel();
    engine::World& world_;
    std::shared_ptr<const ui::Localization> localization_;
    engine::Ref<engine::GameObject> panel_;
};

#ifdef __EMSCRIPTEN__
// The browser: the record, and the first file handed to the Web Share API where the browser can
// share files, else offered as a download.
class BrowserShareSheet final : public ShareSheet {
  public:
    void Share(const ShareRequest& request) override;
};
#endif

}  // namespace device
