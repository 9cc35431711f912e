#include "platform/app_identifier.h"
#include "summary/api_key_store.h"
#include "support/fake_keychain.h"
#include "support/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace wordlark {
namespace {

using namespace std::chrono_literals;

const QString service = QString::fromUtf8(appIdentifier.data(), static_cast<qsizetype>(appIdentifier.size()));

class APIKeyStoreTest : public ::testing::Test {
protected:
    fakes::FakeKeychain keychain;
    APIKeyStore store{keychain};
};

TEST_F(APIKeyStoreTest, SavesReadsAndReplacesUnderTheProgramsServiceAndTheProvidersAccount) {
    fakes::waitFor(store.save("sk-ant-1", SummaryProvider::claude));
    fakes::waitFor(store.save("sk-ant-2", SummaryProvider::claude));
    fakes::waitFor(store.save("sk-oai", SummaryProvider::chatGPT));

    EXPECT_EQ(keychain.items.size(), 2u);
    EXPECT_EQ(keychain.items.at({service, "anthropic-api-key"}), "sk-ant-2");
    EXPECT_EQ(keychain.items.at({service, "openai-api-key"}), "sk-oai");
    EXPECT_EQ(fakes::waitFor(store.read(SummaryProvider::claude)), "sk-ant-2");
    EXPECT_EQ(fakes::waitFor(store.read(SummaryProvider::chatGPT)), "sk-oai");
}

TEST_F(APIKeyStoreTest, ReadingAMissingKeyGivesNone) {
    EXPECT_EQ(fakes::waitFor(store.read(SummaryProvider::claude)), std::nullopt);
    EXPECT_EQ(fakes::waitFor(readAPIKey(store, SummaryProvider::claude)).state, APIKeyState::missing);
}

TEST_F(APIKeyStoreTest, RemovingTwiceSucceedsAndLeavesTheOtherProvidersKey) {
    fakes::waitFor(store.save("a", SummaryProvider::claude));
    fakes::waitFor(store.save("b", SummaryProvider::chatGPT));
    fakes::waitFor(store.remove(SummaryProvider::claude));
    fakes::waitFor(store.remove(SummaryProvider::claude));
    EXPECT_EQ(fakes::waitFor(store.read(SummaryProvider::claude)), std::nullopt);
    EXPECT_EQ(fakes::waitFor(store.read(SummaryProvider::chatGPT)), "b");
}

std::int32_t statusThrown(QCoro::Task<void> task) {
    try {
        fakes::waitFor(std::move(task));
    } catch (const KeychainFailure& failure) {
        return failure.status();
    }
    return 0;
}

TEST_F(APIKeyStoreTest, FailingStatusesAreThrown) {
    keychain.writeFailure = -128;
    EXPECT_EQ(statusThrown(store.save("k", SummaryProvider::claude)), -128);
    EXPECT_TRUE(keychain.items.empty());

    keychain.removeFailure = -61;
    EXPECT_EQ(statusThrown(store.remove(SummaryProvider::claude)), -61);

    keychain.readFailure = -25293;
    const APIKeyReading reading = fakes::waitFor(readAPIKey(store, SummaryProvider::chatGPT));
    EXPECT_EQ(reading.state, APIKeyState::unreadable);
    ASSERT_TRUE(reading.failure.has_value());
    EXPECT_EQ(reading.failure->status(), -25293);
    EXPECT_STREQ(reading.failure->what(), "키체인 오류 -25293");
}

TEST_F(APIKeyStoreTest, ASecretThatIsNotUtf8IsUnreadable) {
    keychain.items[{service, "anthropic-api-key"}] = QByteArray("sk-\xff\xfe", 5);
    const APIKeyReading reading = fakes::waitFor(readAPIKey(store, SummaryProvider::claude));
    EXPECT_EQ(reading.state, APIKeyState::unreadable);
    ASSERT_TRUE(reading.failure.has_value());
    EXPECT_EQ(reading.failure->status(), KeychainStatus::decode);
    EXPECT_STREQ(reading.failure->what(), "키체인 오류 -26275");
}

TEST_F(APIKeyStoreTest, APresentKeyTravelsWithItsState) {
    fakes::waitFor(store.save("sk-키", SummaryProvider::chatGPT));
    const APIKeyReading reading = fakes::waitFor(readAPIKey(store, SummaryProvider::chatGPT));
    EXPECT_EQ(reading.state, APIKeyState::present);
    EXPECT_EQ(reading.key, "sk-키");
    EXPECT_FALSE(reading.failure.has_value());
}

TEST_F(APIKeyStoreTest, AReadWithoutAnAnswerInTimeIsUnreadable) {
    APIKeyStore impatient{keychain, 50ms};
    keychain.items[{service, "anthropic-api-key"}] = "sk-ant";
    keychain.holdReads = true;
    std::optional<APIKeyReading> reading;
    readAPIKey(impatient, SummaryProvider::claude).then([&reading](APIKeyReading answer) {
        reading = std::move(answer);
    });
    ASSERT_TRUE(QTest::qWaitFor([&reading] { return reading.has_value(); }, 5000)) << "the read still waits";
    EXPECT_EQ(reading->state, APIKeyState::unreadable);
    ASSERT_TRUE(reading->failure.has_value());
    EXPECT_EQ(reading->failure->status(), KeychainStatus::timedOut);

    // The keychain's late answer reaches nobody.
    keychain.answerHeldReads();
    EXPECT_TRUE(QTest::qWaitFor([this] { return keychain.heldReads == 0; }, 5000));
}

TEST(KeychainFailureTest, TextIsTheStatusInDecimal) {
    EXPECT_STREQ(KeychainFailure(0).what(), "키체인 오류 0");
    EXPECT_STREQ(KeychainFailure(25).what(), "키체인 오류 25");
}

} // namespace
} // namespace wordlark
