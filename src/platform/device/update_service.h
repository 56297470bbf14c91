#pragma once
// The app store's in-app update service, as the game sees it: ask for the update information, start
// an update in a mode, ask the store to complete (install) it. Every call answers with an operation
// that the store finishes later; the game polls `done` once per frame on the main thread.
//
// A phone build talks to its store here. The desktop has no store (DesktopUpdateStore): the
// information request finishes in the next frame without success, and the game goes no further.
// Tests and scripts can put a scripted store in its place that offers an update.
#include <cstdint>
#include <memory>

namespace engine {
class World;
}

namespace device {

enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
};

struct AppUpdateOptions {
    enum class Type { Immediate, Flexible };
    Type type = Type::Flexible;
    bool allowAssetPackDeletion = false;

    // The update downloads while the player plays on; completing it installs it.
    static AppUpdateOptions Flexible(bool allowAssetPackDeletion = false) {
        return {Type::Flexible, allowAssetPackDeletion};
    }
};

// Finished by the store in some later frame (or at once); read on the main thread only.
struct UpdateOperation {
    bool done = false;
    bool successful = false;
    AppUpdateInfo result;  // of an information request that succeeded
};

// One client of the store, made by the component that uses it.
class AppUpdateManager {
  public:
    virtual ~AppUpdateManager() = default;
    virtual std::shared_ptr<const UpdateOperation> RequestAppUpdateInfo() = 0;
    virtual std::shared_ptr<const UpdateOperation> StartUpdate(const AppUpdateInfo& info,
                                                               const AppUpdateOptions& options) = 0;
    virtual std::shared_ptr<const UpdateOperation> CompleteUpdate() = 0;
};

class UpdateService {
  public:
    virtual ~UpdateService() = default;
    virtual std::unique_ptr<AppUpdateManager> CreateManager() = 0;
};

struct DesktopUpdateSettings {
    bool updateAvailable = false;  // false: no store at all
    int startFrames = 0;           // frames a started update takes to report itself done
};

// The desktop's store: none, or (with updateAvailable) a scripted one that offers an update, lets
// the start request finish after `startFrames` frames and completes at once. It shows nothing and
// counts what it was asked. Build it after the world and let it go before.
class DesktopUpdateStore : public UpdateService {
  public:
    DesktopUpdateStore(engine::World& world, DesktopUpdateSettings settings);
    std::unique_ptr<AppUpdateManager> CreateManager() override;

    struct Counts {
        int infoRequests = 0, startRequests = 0, completeRequests = 0;
        std::uint64_t startFrame = 0, completeFrame = 0;  // world frame of the last request of each kind
        AppUpdateOptions lastOptions;
    };
    const Counts& counts() const { return counts_; }
    const DesktopUpdateSettings& settings() const { return settings_; }

  private:
    class Manager;
    engine::World& world_;
    DesktopUpdateSettings settings_;
    Counts counts_;
};

}  // namespace device
