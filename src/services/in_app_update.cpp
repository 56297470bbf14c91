/*
 * Each stage of the flow is a routine that sends one request, polls it once a frame and then
 * starts the next routine, so the stages never overlap. The state and the counter are set before
 * the request goes out, so they already name a stage that is still waiting. The routines use
 * appUpdateManager without a null check: Start makes it and begins the chain only when it got one.
 */
#include "services/in_app_update.h"

#include "platform/engine/world.h"

namespace services {

namespace {
// A null operation counts as finished, so a waiting loop ends at once instead of reading through
// the pointer.
bool Done(const std::shared_ptr<const device::UpdateOperation>& op) { return !op || op->done; }
}  // namespace

const char* StateName(InAppUpdate::State state) {
    switch (state) {
        case InAppUpdate::State::Idle:
            return "idle";
        case InAppUpdate::State::Checking:
            return "checking";
        case InAppUpdate::State::Failed:
            return "failed";
        case InAppUpdate::State::Starting:
            return "starting";
        case InAppUpdate::State::Completing:
            return "completing";
        case InAppUpdate::State::Done:
            return "done";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "idle";
}

void InAppUpdate::Start() {
    if (!updateService) return;
    appUpdateManager = updateService->CreateManager();
    if (appUpdateManager) StartRoutine(CheckForUpdate());
}

engine::Routine InAppUpdate::CheckForUpdate() {
    state = State::Checking;
    ++infoRequests;
    const auto info = appUpdateManager->RequestAppUpdateInfo();
    while (!Done(info)) co_await engine::NextFrame{};
    if (!info || !info->successful) {
        state = State::Failed;
        co_return;
    }
    // The result is passed by value, so the next routine keeps its own copy after this one ends
    // and lets go of info.
    StartRoutine(StartFlexibleUpdate(info->result, device::AppUpdateOptions::Flexible(false)));
}

engine::Routine InAppUpdate::StartFlexibleUpdate(device::AppUpdateInfo appUpdateInfoResult,
                                                 device::AppUpdateOptions appUpdateOptions) {
    state = State::Starting;
    ++startRequests;
    startFrame = world().frameCount();
    const auto request = appUpdateManager->StartUpdate(appUpdateInfoResult, appUpdateOptions);
    while (!Done(request)) co_await engine::NextFrame{};
    StartRoutine(CompleteFlexibleUpdate());
}

engine::Routine InAppUpdate::CompleteFlexibleUpdate() {
    state = State::Completing;
    ++completeRequests;
    completeFrame = world().frameCount();
    const auto op = appUpdateManager->CompleteUpdate();
    while (!Done(op)) co_await engine::NextFrame{};
    state = State::Done;
}

}  // namespace services
