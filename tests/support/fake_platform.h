#pragma once

#include "platform/platform.h"
#include "support/fake_applications.h"
#include "support/fake_audio_inputs.h"
#include "support/fake_key_events.h"
#include "support/fake_keychain.h"
#include "support/fake_log.h"
#include "support/fake_login_item.h"
#include "support/fake_pasteboard.h"
#include "support/fake_permissions.h"
#include "support/fake_running_copies.h"
#include "support/fake_screens.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"

#include <memory>
#include <utility>

namespace wordlark::fakes {

// A platform bundle made of fakes. The program takes the bundle with `take()`; the test keeps a hand on each
// fake, which lives as long as whoever took the bundle.
class FakePlatform {
    // First, as the fakes below are put into it as they are made.
    Platform ports_;

public:
    FakeLog& log = put<FakeLog>(ports_.log);
    FakeLoginItem& loginItem = put<FakeLoginItem>(ports_.loginItem);
    FakeRunningCopies& runningCopies = put<FakeRunningCopies>(ports_.runningCopies);
    FakeSettingsStore& settings = put<FakeSettingsStore>(ports_.settings);
    FakeKeychain& keychain = put<FakeKeychain>(ports_.keychain);
    FakeMicrophoneAccess& microphone = put<FakeMicrophoneAccess>(ports_.microphone);
    FakeAudioInputs& audioInputs = put<FakeAudioInputs>(ports_.audioInputs);
    FakeInputMonitoringAccess& inputMonitoring = put<FakeInputMonitoringAccess>(ports_.inputMonitoring);
    FakeFnUsage& fnUsage = put<FakeFnUsage>(ports_.fnUsage);
    FakeAccessibility& accessibility = put<FakeAccessibility>(ports_.accessibility);
    FakeKeyEvents& keyEvents = put<FakeKeyEvents>(ports_.keyEvents);
    FakePasteboard& pasteboard = put<FakePasteboard>(ports_.pasteboard);
    FakeWorkspace& workspace = put<FakeWorkspace>(ports_.workspace);
    FakeSystemSettings& systemSettings = put<FakeSystemSettings>(ports_.systemSettings);
    FakeApplications& applications = put<FakeApplications>(ports_.applications);
    FakeScreens& screens = put<FakeScreens>(ports_.screens);

    // Once only.
    Platform take() { return std::move(ports_); }

private:
    template <typename Fake, typename Port>
    static Fake& put(std::unique_ptr<Port>& slot) {
        auto fake = std::make_unique<Fake>();
        Fake& kept = *fake;
        slot = std::move(fake);
        return kept;
    }
};

} // namespace wordlark::fakes
