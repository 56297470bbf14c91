// The services start-up: the store's update flow (no store, a scripted one, a slow one) and the
// services SDK's dependency check, once per run, its failure told in one log line, and a quit while
// it runs that touches nothing gone.
#include <gtest/gtest.h>

#include "app/options.h"
#include "data/data_manager.h"
#include "services/in_app_update.h"
#include "services/services_bootstrap.h"
#include "services/services_dump.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using State = services::InAppUpdate::State;

// Dereferences the lookup result unchecked, so it may only be called while the component exists in
// the world.
services::InAppUpdate& Update(GameWorld& g) {
    return *g.world().FindObjectOfType<services::InAppUpdate>(true);
}
// Like Update, this needs a living component. The last test destroys the bootstrap and from then
// on asks the world directly, since this helper would dereference null.
services::ServicesBootstrap& Boot(GameWorld& g) {
    return *g.world().FindObjectOfType<services::ServicesBootstrap>(true);
}

// The default options script no store. Three frames pass and the request count is still 1, so a
// failed information request is not repeated on the following frames.
TEST(InAppUpdate, WithoutAStoreTheInformationRequestFailsAndNothingIsStarted) {
    GameWorld g;
    g.Frames(3);
    EXPECT_EQ(Update(g).state, State::Failed);
    EXPECT_EQ(g.store().counts().infoRequests, 1);
    EXPECT_EQ(g.store().counts().startRequests, 0);
    EXPECT_EQ(g.store().counts().completeRequests, 0);
}

TEST(InAppUpdate, TheScriptedStoreIsTakenFromStartToCompletion) {
    GameWorldOptions o;
    // The options have to be filled in before GameWorld is built from them, because the flow
    // starts with the world.
    o.store = {.updateAvailable = true, .startFrames = 4};
    GameWorld g(o);
    // Stops on the first frame that shows Starting. With startFrames at 4 the flow stays there
    // long enough to be seen before it moves on to Done.
    EXPECT_TRUE(g.FramesUntil([&] { return Update(g).state == State::Starting; }, 5));
    // Copied out now as the base for the completion check below: a start in frame N must be
    // completed in frame N + 4.
    const std::uint64_t started = g.store().counts().startFrame;
    EXPECT_EQ(g.store().counts().lastOptions.type, device::AppUpdateOptions::Type::Flexible);
    EXPECT_FALSE(g.store().counts().lastOptions.allowAssetPackDeletion);
    EXPECT_TRUE(g.FramesUntil([&] { return Update(g).state == State::Done; }, 20));
    const auto& c = g.store().counts();
    EXPECT_EQ(c.infoRequests, 1);
    EXPECT_EQ(c.startRequests, 1);
    EXPECT_EQ(c.completeRequests, 1);
    // Tested once a frame: done after four frames, completion asked in the frame that saw it done.
    EXPECT_EQ(c.completeFrame, started + 4);
    // Screens come and go; the flow ran once and stays done.
    g.OpenMainGame();
    g.Open("CharacterSelect");
    EXPECT_EQ(g.store().counts().infoRequests, 1);
    EXPECT_EQ(Update(g).state, State::Done);
}

// The zero-frame edge of the case above: the start request must be tested before the first wait. A
// loop that waited a frame first would complete at start + 1 and fail the frame comparison.
TEST(InAppUpdate, AStartRequestDoneAtOnceAsksForCompletionInTheSameFrame) {
    GameWorldOptions o;
    o.store = {.updateAvailable = true, .startFrames = 0};
    GameWorld g(o);
    g.Frames(2);
    EXPECT_EQ(Update(g).state, State::Done);
    EXPECT_EQ(g.store().counts().completeFrame, g.store().counts().startFrame);
}

// The count is taken on both sides, by the SDK and by the bootstrap, so a check started by some
// other object would show up as a difference between them.
TEST(ServicesBootstrap, OneDependencyCheckPerRunWhateverScreensAreVisited) {
    GameWorld g;
    g.OpenMainGame();
    g.Open("CharacterSelect");
    g.OpenMainGame();
    g.Frames(2);
    EXPECT_EQ(g.servicesSdk().checksStarted(), 1);
    EXPECT_EQ(Boot(g).dependencyChecks, 1);
    // An assertion rather than an expectation, because the next line dereferences the status; the
    // same holds for _app.
    ASSERT_TRUE(Boot(g).dependencyStatus);
    EXPECT_EQ(*Boot(g).dependencyStatus, device::DependencyStatus::Available);
    ASSERT_TRUE(Boot(g)._app);
    EXPECT_EQ(Boot(g)._app->name, "[DEFAULT]");
    const nlohmann::json dump = services::DumpServices(g.world());
    EXPECT_EQ(dump["app"], "[DEFAULT]");
    EXPECT_EQ(dump["dependencyStatus"], "Available");
    EXPECT_EQ(dump["dependencyChecks"], 1);
}

TEST(ServicesBootstrap, ASecondOneOnALaterScreenRemovesItselfWithoutChecking) {
    GameWorld g;
    g.world().RegisterScene("WithServices", [](engine::Scene& s) {
        s.world().CreateObject("Services")->AddComponent<services::ServicesBootstrap>();
    });
    g.Open("WithServices");
    g.Frames(2);
    // Counts root objects that carry the component, adding 1 or 0 for each. The SDK's count then
    // shows that the duplicate went away before it started a check of its own.
    int bootstraps = 0;
    g.world().ForEachRoot([&](engine::GameObject& go) {
        bootstraps += go.GetComponent<services::ServicesBootstrap>() != nullptr;
    });
    EXPECT_EQ(bootstraps, 1);
    EXPECT_EQ(g.servicesSdk().checksStarted(), 1);
}

TEST(ServicesBootstrap, MissingDependenciesLogOneLineAndPlayGoesOn) {
    GameWorldOptions o;
    o.servicesDeps = {.status = device::DependencyStatus::Missing, .seconds = 0};
    // Capturing must begin before the world is built, since the check starts with it. The whole of
    // stderr is compared, so any additional line printed before the capture ends fails the test as
    // well.
    testing::internal::CaptureStderr();
    GameWorld g(o);
    g.Frames(3);
    g.OpenMainGame();
    g.Tap("SettingButton");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "dressup: Could not resolve all app-services dependencies: Missing\n");
    EXPECT_FALSE(Boot(g)._app);
    EXPECT_TRUE(g.dm().isPopup);  // the game went on
}

// The check outlives the run: quitting while it waits stops the worker, and no answer reaches a
// bootstrap that has gone (run under AddressSanitizer to see it).
TEST(ServicesBootstrap, QuittingDuringTheCheckIsClean) {
    GameWorldOptions o;
    o.servicesDeps = {.status = device::DependencyStatus::Available, .seconds = 30};
    // The check takes 30 seconds and the limit is 10, so a shutdown that waited for the worker to
    // finish would exceed it. The inner block makes the world's destructor run before the time is
    // read.
    const auto t0 = std::chrono::steady_clock::now();
    {
        GameWorld g(o);
        g.Frames(2);
        EXPECT_FALSE(Boot(g).dependencyStatus);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    // An answer already posted when the bootstrap goes is dropped.
    o.servicesDeps.seconds = 0;
    GameWorld g(o);
    // Destroyed before the test runs any frame of its own; the frames after it give a pending
    // answer the chance to arrive.
    g.world().Destroy(Boot(g).gameObject());
    g.Frames(3);
    EXPECT_EQ(g.world().FindObjectOfType<services::ServicesBootstrap>(true), nullptr);
}

// One command line without the program name, and the exact message expected for it.
struct OptionCase {
    const char* name;
    std::vector<const char*> args;
    const char* error;  // empty: accepted
};

class ServicesOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(ServicesOptions, ParseOrNameTheMistake) {
    // ParseOptions takes main's argument form, so the program name comes first and the literals
    // lose their const. No null pointer closes the array; the count passed along is its only
    // bound.
    std::vector<char*> argv{const_cast<char*>("dressup")};
    for (const char* a : GetParam().args) argv.push_back(const_cast<char*>(a));
    std::string error;
    const auto o = app::ParseOptions(int(argv.size()), argv.data(), error);
    // Tests the first character: an empty string starts with the terminator, which is zero, and so
    // selects the accepted branch.
    if (*GetParam().error) {
        EXPECT_FALSE(o);
        EXPECT_EQ(error, GetParam().error);
    } else {
        EXPECT_TRUE(o) << error;
    }
}

// Each case's name becomes part of its test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Options, ServicesOptions,
    testing::Values(
        OptionCase{"Screen", {"--screen", "1536x2048"}, ""},
        OptionCase{
            "ScreenNotASize", {"--screen", "big"}, "--screen needs WIDTHxHEIGHT in pixels, e.g. 1536x2048"},
        OptionCase{"StoreAvailable", {"--store-update", "available", "--store-update-frames", "5"}, ""},
        OptionCase{"StoreUnknown",
                   {"--store-update", "maybe"},
                   "--store-update needs none or available, not \"maybe\""},
        OptionCase{
            "DepsUpdateRequired", {"--services-deps", "update-required", "--services-deps-seconds", "2"}, ""},
        OptionCase{
            "DepsUnknown",
            {"--services-deps", "broken"},
            "--services-deps needs available, missing, disabled, update-required or other, not \"broken\""}),
    [](const testing::TestParamInfo<OptionCase>& i) { return std::string(i.param.name); });

// A plain TEST can share the fixture's name because the parameterised cases are registered under
// the prefixed suite Options/ServicesOptions.
TEST(ServicesOptions, ScreenGivesTheDeviceMetrics) {
    std::vector<char*> argv{const_cast<char*>("dressup"), const_cast<char*>("--screen"),
                            const_cast<char*>("1000x1500")};
    std::string error;
    // The literal 3 must match the number of entries in argv.
    const auto o = app::ParseOptions(3, argv.data(), error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenWidth, 1000);
    EXPECT_EQ(o->screenHeight, 1500);
}

}  // namespace
