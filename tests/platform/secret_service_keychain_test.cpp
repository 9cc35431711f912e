#include "platform/app_identifier.h"
#include "platform/linux/system.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

const QString service = QString::fromUtf8(appIdentifier.data(), static_cast<qsizetype>(appIdentifier.size()));
const QString anthropic = QStringLiteral("anthropic-api-key");
const QString openAI = QStringLiteral("openai-api-key");

// Runs against the gnome-keyring that the test services start in the private D-Bus session. Only the first
// case uses the program's own service, so that cases run in parallel do not meet.
class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("WORDLARK_TEST_KEYRING"))
            << "no test keyring: run this program through tests/support/with-services";
    }

    std::unique_ptr<Keychain> keychain = makeSystemKeychain();
};

TEST_F(SecretServiceKeychainTest, SavesReadsOverwritesAndRemovesEachAccountOnItsOwn) {
    // Only this case touches the program's own service, so only it clears what an earlier run may have left.
    for (const QString& account : {anthropic, openAI}) {
        fakes::waitFor(keychain->remove(service, account));
    }
    EXPECT_EQ(fakes::waitFor(keychain->read(service, anthropic)).status, KeychainStatus::itemNotFound);

    EXPECT_EQ(fakes::waitFor(keychain->write(service, anthropic, "sk-ant-첫째")), KeychainStatus::success);
    EXPECT_EQ(fakes::waitFor(keychain->write(service, openAI, "sk-oai")), KeychainStatus::success);
    KeychainRead read = fakes::waitFor(keychain->read(service, anthropic));
    EXPECT_EQ(read.status, KeychainStatus::success);
    EXPECT_EQ(read.secret, "sk-ant-첫째");

    EXPECT_EQ(fakes::waitFor(keychain->write(service, anthropic, "sk-ant-둘째")), KeychainStatus::success);
    EXPECT_EQ(fakes::waitFor(keychain->read(service, anthropic)).secret, "sk-ant-둘째");
    EXPECT_EQ(fakes::waitFor(keychain->read(service, openAI)).secret, "sk-oai");

    const std::int32_t first = fakes::waitFor(keychain->remove(service, anthropic));
    const std::int32_t second = fakes::waitFor(keychain->remove(service, anthropic));
    EXPECT_EQ(first, KeychainStatus::success);
    EXPECT_TRUE(second == KeychainStatus::success || second == KeychainStatus::itemNotFound) << second;
    EXPECT_EQ(fakes::waitFor(keychain->read(service, anthropic)).status, KeychainStatus::itemNotFound);
    EXPECT_EQ(fakes::waitFor(keychain->read(service, openAI)).secret, "sk-oai");
}

TEST_F(SecretServiceKeychainTest, BytesThatAreNotTextAreRefusedAndNothingIsStored) {
    // A service of its own, since the test programs' cases may run at the same time.
    const QString other = service + QStringLiteral(".not-text");
    EXPECT_EQ(fakes::waitFor(keychain->write(other, openAI, QByteArray("sk-\xff", 4))),
              KeychainStatus::decode);
    EXPECT_EQ(fakes::waitFor(keychain->read(other, openAI)).status, KeychainStatus::itemNotFound);
}

} // namespace
} // namespace wordlark
