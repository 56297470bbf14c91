#include "platform/device/services_sdk.h"

#include <chrono>

#include "platform/engine/world.h"

namespace device {

namespace {
struct StatusName {
    DependencyStatus status;
    const char* name;    // as the log and the state dump show it
    const char* option;  // as the command line spells it
};
constexpr StatusName kStatusNames[] = {
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::Missing, "Missing", "missing"},
    {DependencyStatus::Disabled, "Disabled", "disabled"},
    {DependencyStatus::UpdateRequired, "UpdateRequired", "update-required"},
    {DependencyStatus::Other, "Other", "other"},
};
// Asked at the start of each frame until the world's time reaches `due`; then `done` runs there.
void AnswerAt(engine::World& world, double due, DependencyStatus status,
              std::function<void(DependencyStatus)> done, std::shared_ptr<const bool> alive) {
    world.Post([&world, due, status, done = std::move(done), alive = std::move(alive)]() mutable {
        if (!*alive) return;
        // A hair of slack: the frame times are summed in floating point.
        if (world.time() + 1e-9 < due) return AnswerAt(world, due, status, std::move(done), std::move(alive));
        done(status);
    });
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const StatusName& s : kStatusNames)
        if (s.status == status) return s.name;
    return "Other";
}

bool ParseDependencyStatus(std::string_view text, DependencyStatus& out) {
    for (const StatusName& s : kStatusNames)
        if (text == s.option) {
            out = s.status;
            return true;
        }
    return false;
}

DesktopServicesSdk::DesktopServicesSdk(engine::World& world, DesktopServicesSettings settings)
    : world_(world), settings_(settings) {}

DesktopServicesSdk::~DesktopServicesSdk() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void DesktopServicesSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++checks_;
    const DependencyStatus status = settings_.status;
    const auto wait = std::chrono::duration<float>(settings_.seconds);
#ifdef __EMSCRIPTEN__
    // A page has no threads: the answer comes on a later frame, after the check's time, as a
    // worker's would.
    const bool onFrames = true;
#else
    const bool onFrames = settings_.gameTime;
#endif
    if (onFrames) {
        AnswerAt(world_, world_.time() + double(settings_.seconds), status, std::move(done), alive_);
        return;
    }
    workers_.emplace_back([this, status, wait, done = std::move(done)]() mutable {
        std::unique_lock<std::mutex> lock(mutex_);
        // Quitting cuts the check short and drops its answer.
        if (wake_.wait_for(lock, wait, [this] { return stopping_; })) return;
        world_.Post([status, done = std::move(done)] { done(status); });
    });
}

std::shared_ptr<const ServicesApp> DesktopServicesSdk::DefaultApp() {
    if (!app_) app_ = std::make_shared<ServicesApp>(ServicesApp{"[DEFAULT]"});
    return app_;
}

}  // namespace device
