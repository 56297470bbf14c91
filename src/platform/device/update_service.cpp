/*
 * Stands in for an app store, answering each request with an operation and recording it in the
 * store's counts. Success is settled from the settings when the request is made; only the done
 * flag may come later, through posts to the world. Managers hold a reference to the store that
 * made them, so the store has to outlive them.
 */
#include "platform/device/update_service.h"

#include "platform/engine/world.h"

namespace device {

namespace {

// Marks `op` done after `frames` more frames, at the start of a frame as a store's answer arrives.
void FinishAfter(engine::World& world, std::shared_ptr<UpdateOperation> op, int frames) {
    // With 0 frames the operation is done before the caller receives it; with 2 it is posted twice
    // and done in the second.
    if (frames <= 0) {
        op->done = true;
        return;
    }
    // The post shares ownership of the operation, so a caller may drop its own pointer early. It
    // refers to the world but not to the store.
    world.Post([&world, op = std::move(op), frames] { FinishAfter(world, op, frames - 1); });
}

}  // namespace

class DesktopUpdateStore::Manager : public AppUpdateManager {
  public:
    explicit Manager(DesktopUpdateStore& store) : store_(store) {}

    std::shared_ptr<const UpdateOperation> RequestAppUpdateInfo() override {
        ++store_.counts_.infoRequests;
        auto op = std::make_shared<UpdateOperation>();
        op->successful = store_.settings_.updateAvailable;
        // Otherwise the result keeps its defaults, availability Unknown and version code 0.
        if (op->successful) op->result = {UpdateAvailability::Available, 2};
        FinishAfter(store_.world_, op, 1);
        return op;
    }

    // The information passed in is not looked at; the settings alone decide the outcome.
    std::shared_ptr<const UpdateOperation> StartUpdate(const AppUpdateInfo&,
                                                       const AppUpdateOptions& options) override {
        Counts& c = store_.counts_;
        ++c.startRequests;
        c.startFrame = store_.world_.frameCount();
        c.lastOptions = options;
        auto op = std::make_shared<UpdateOperation>();
        op->successful = store_.settings_.updateAvailable;  // without a store there is nothing to start
        FinishAfter(store_.world_, op, store_.settings_.startFrames);
        return op;
    }

    std::shared_ptr<const UpdateOperation> CompleteUpdate() override {
        Counts& c = store_.counts_;
        ++c.completeRequests;
        c.completeFrame = store_.world_.frameCount();
        auto op = std::make_shared<UpdateOperation>();
        op->successful = store_.settings_.updateAvailable;
        // Finished at once, without a post, so no frame has to pass.
        op->done = true;
        return op;
    }

  private:
    DesktopUpdateStore& store_;
};

DesktopUpdateStore::DesktopUpdateStore(engine::World& world, DesktopUpdateSettings settings)
    : world_(world), settings_(settings) {}

std::unique_ptr<AppUpdateManager> DesktopUpdateStore::CreateManager() {
    // Every call gives a separate manager, but all of them add to the same counts.
    return std::make_unique<Manager>(*this);
}

}  // namespace device
