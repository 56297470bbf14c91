#pragma once
// Offers the player the store's update: asks the update service for the app-update information and,
// when the store answers, starts the update in the flexible mode (it downloads while play goes on)
// and, once the start request is done, asks the store to complete (install) it. The game itself
// judges nothing: whether an update is there, its priority, the start's outcome are the store's
// matter. A failed information request ends the flow without a retry or a message.
//
// The flow runs every time the component starts. It sits on the surviving services object, so it
// runs once per run and no screen change cuts it off halfway.
#include <cstdint>
#include <memory>

#include "platform/device/update_service.h"
#include "platform/engine/component.h"

namespace services {

class InAppUpdate : public engine::Component {
  public:
    enum class State { Idle, Checking, Failed, Starting, Completing, Done };

    device::UpdateService* updateService = nullptr;  // set by the layout; null: no store, nothing runs
    std::unique_ptr<device::AppUpdateManager> appUpdateManager;

    // What the flow did, for the state dump and tests.
    State state = State::Idle;
    int infoRequests = 0, startRequests = 0, completeRequests = 0;
    std::uint64_t startFrame = 0, completeFrame = 0;

    void Start() override;
    const char* TypeName() const override { return "InAppUpdate"; }

    engine::Routine CheckForUpdate();
    engine::Routine StartFlexibleUpdate(device::AppUpdateInfo appUpdateInfoResult,
                                        device::AppUpdateOptions appUpdateOptions);
    engine::Routine CompleteFlexibleUpdate();
};

const char* StateName(InAppUpdate::State state);

}  // namespace services
