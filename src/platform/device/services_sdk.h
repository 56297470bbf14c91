#pragma once
// The app-services SDK, as the game sees it: at start it checks (and where it can, repairs) the
// libraries it depends on, and once they are available it gives the default app instance.
//
// Threading contract: the check runs off the main thread; its result is handed to the main thread
// (World::Post) and `done` runs there, at the start of a frame. Nothing of the game is touched from
// the worker. When the SDK is destroyed first, its worker is stopped and joined and `done` never
// runs; a result already handed over still runs, so `done` must check what it refers to (hold an
// engine::Ref).
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class World;
}

namespace device {

enum class DependencyStatus { Available = 0, Missing, Disabled, UpdateRequired, Other };

const char* DependencyStatusName(DependencyStatus status);
// For the command line: "available", "missing", "disabled", "update-required", "other".
bool ParseDependencyStatus(std::string_view text, DependencyStatus& out);

struct ServicesApp {
    std::string name;
};

class ServicesSdk {
  public:
    virtual ~ServicesSdk() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The SDK's default app; valid once a check reported Available.
    virtual std::shared_ptr<const ServicesApp> DefaultApp() = 0;
};

struct DesktopServicesSettings {
    DependencyStatus status = DependencyStatus::Available;
    float seconds = 0;  // how long the check takes
    // The check's time is the world's, not the wall clock's: under a fixed clock (--headless) its
    // answer then reaches the main thread at the same frame every run, the first whose time is
    // `seconds` past the check's start, and no thread races the frames.
    bool gameTime = false;
};

// The desktop's SDK: the check is a worker thread that waits `seconds` and reports `status` (in the
// world's own time when `gameTime` is set, or in a page, which has no threads).
// Build it after the world and let it go before (its destructor joins the workers).
class DesktopServicesSdk : public ServicesSdk {
  public:
    DesktopServicesSdk(engine::World& world, DesktopServicesSettings settings);
    ~DesktopServicesSdk() override;
    DesktopServicesSdk(const DesktopServicesSdk&) = delete;
    DesktopServicesSdk& operator=(const DesktopServicesSdk&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    std::shared_ptr<const ServicesApp> DefaultApp() override;
    // Checks started so far (main thread).
    int checksStarted() const { return checks_; }

  private:
    engine::World& world_;
    DesktopServicesSettings settings_;
    std::shared_ptr<const ServicesApp> app_;
    int checks_ = 0;
    // Cleared when the SDK goes: an answer still waiting for its frame is then dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace device
