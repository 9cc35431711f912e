/*
 * Checks the system's list of audio inputs against a live PulseAudio server: pactl changes the
 * server and the tests read the change back through the port. The server must already hold the
 * sources wordlark_mic, as the default, and wordlark_stereo_mic, and a sink named
 * wordlark_speaker. The microphone access test stands outside the fixture and does not look at
 * PULSE_SERVER.
 */
#include "platform/audio_inputs.h"
#include "platform/linux/system.h"

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

// A failing exit code marks the test as failed but does not stop it. The output is trimmed because
// load-module prints the new module's index with a line break, and that index is later passed back
// as an argument.
QString pactl(const QStringList& arguments) {
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(5000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool listed(const std::vector<AudioInput>& inputs, const std::string& id) {
    return std::ranges::any_of(inputs, [&](const AudioInput& input) { return input.id == id; });
}

class SystemAudioInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run under tests/support/with-services";
    }
    std::unique_ptr<AudioInputsPort> inputs = makeSystemAudioInputs();
};

TEST_F(SystemAudioInputsTest, ListsTheVirtualMicrophonesByNameWithTheDefaultOne) {
    const std::vector<AudioInput> all = inputs->all();
    EXPECT_TRUE(listed(all, "wordlark_mic"));
    EXPECT_TRUE(listed(all, "wordlark_stereo_mic"));
    const auto defaultInput = inputs->defaultInput();
    ASSERT_TRUE(defaultInput);
    EXPECT_EQ(defaultInput->id, "wordlark_mic");
    EXPECT_FALSE(defaultInput->name.empty());
}

// Qt 6.4 passes no PulseAudio device event on, so only the list is checked; the setup model reads it again
// while a window shows it.
TEST_F(SystemAudioInputsTest, ListsADevicePluggedInAndOut) {
    // Remapping the speaker's monitor makes a new source without any hardware.
    const QString module = pactl({"load-module", "module-remap-source", "source_name=wordlark_plugged",
                                  "master=wordlark_speaker.monitor"});
    // The list may lag behind the server, so it is polled; qWaitFor also runs the event loop
    // between tries.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(inputs->all(), "wordlark_plugged"); }, 3000));
    pactl({"unload-module", module});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listed(inputs->all(), "wordlark_plugged"); }, 3000));
}

TEST(SystemMicrophoneAccess, IsGrantedWithoutAsking) {
    const auto access = makeSystemMicrophoneAccess();
    EXPECT_EQ(access->current(), MicrophoneAccess::granted);
    EXPECT_EQ(QCoro::waitFor(access->request()), MicrophoneAccess::granted);
}

} // namespace
} // namespace wordlark
