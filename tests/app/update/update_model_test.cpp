/*
 * Feeds finished update checks to UpdateModel through present() and reads back what the update
 * window would show. openDownload() then acts on the check presented last and hands its address to
 * the Workspace, which here either records it or refuses it. The dismissed signal is expected only
 * after an address was opened.
 */
#include "app/update/update_model.h"
#include "support/fake_workspace.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Result = UpdateCheck::Result;

// Stands for a desktop where nothing takes the address: openAddress() reports this by returning
// false.
class NoBrowser final : public Workspace {
public:
    bool openAddress(const QUrl&) override { return false; }
    std::optional<FrontmostApplication> frontmostApplication() const override { return std::nullopt; }
};

TEST(UpdateModel, SaysWhereTheCheckStands) {
    fakes::FakeWorkspace workspace;
    // One model goes through all the cases in order, so each check must fully replace the one
    // before. After the newer version, for example, upToDate has to take the download offer back.
    UpdateModel model(workspace, "0.1.0");
    const struct {
        UpdateCheck check;
        const char* message;
        const char* detail;
        bool checking;
        bool offersDownload;
    } cases[] = {
        {UpdateCheck::of(Result::checking), "새 버전이 있는지 확인하고 있어요…", "", true, false},
        {UpdateCheck::newer("0.2.0", "https://example.com/w.tar.gz"), "새 버전이 나왔어요: 0.2.0",
         "지금 쓰는 버전: 0.1.0", false, true},
        {UpdateCheck::of(Result::upToDate), "지금 가장 새 버전을 쓰고 있어요.", "지금 쓰는 버전: 0.1.0",
         false, false},
        {UpdateCheck::of(Result::noFeed), "이 Wordlark에는 새 버전을 확인할 주소가 없어요.",
         "새 버전은 Wordlark를 받은 곳에서 확인해 주세요.", false, false},
        {UpdateCheck::of(Result::failed), "새 버전을 확인하지 못했어요.",
         "인터넷 연결을 확인한 뒤 다시 해 보세요.", false, false},
    };
    for (const auto& c : cases) {
        // A new spy for each case keeps the count at one per present().
        QSignalSpy changed(&model, &UpdateModel::changed);
        model.present(c.check);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(model.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(model.detail(), QString::fromUtf8(c.detail));
        EXPECT_EQ(model.checking(), c.checking);
        EXPECT_EQ(model.offersDownload(), c.offersDownload);
    }
}

TEST(UpdateModel, OpensTheDownloadAddressOnlyForANewerVersion) {
    fakes::FakeWorkspace workspace;
    UpdateModel model(workspace, "0.1.0");
    QSignalSpy dismissed(&model, &UpdateModel::dismissed);
    model.present(UpdateCheck::of(Result::upToDate));
    model.openDownload();
    EXPECT_TRUE(workspace.opened.empty());
    EXPECT_EQ(dismissed.count(), 0);

    // The address already holds an escape. Escaping it a second time would turn %20 into %2520 and
    // fail the comparison.
    model.present(UpdateCheck::newer("0.2.0", "https://example.com/w%20x.tar.gz"));
    model.openDownload();
    EXPECT_EQ(workspace.opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/w%20x.tar.gz"))}));
    EXPECT_EQ(dismissed.count(), 1);
}

// When opening fails the model does not ask to be dismissed, and the detail text changes to the
// address so that the user can still copy or type it.
TEST(UpdateModel, GivesTheAddressWhenNoBrowserOpensIt) {
    NoBrowser workspace;
    UpdateModel model(workspace, "0.1.0");
    QSignalSpy dismissed(&model, &UpdateModel::dismissed);
    model.present(UpdateCheck::newer("0.2.0", "https://example.com/w.tar.gz"));
    model.openDownload();
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(
        model.detail(),
        QStringLiteral("내려받는 곳을 열지 못했어요. 이 주소로 가 주세요: https://example.com/w.tar.gz"));
}

} // namespace
} // namespace wordlark
