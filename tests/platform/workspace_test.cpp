/*
 * Checks that the system workspace opens an address through QDesktopServices, using a scheme of
 * the test's own so that no outside program starts.
 */
#include "platform/workspace.h"

#include <QDesktopServices>
#include <QObject>
#include <gtest/gtest.h>
#include <vector>

namespace wordlark {
namespace {

// Stands in for the desktop's handler of one scheme.
class Handler : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this by its name, so it must stay a slot.
    void open(const QUrl& address) { opened.push_back(address); }

public:
    std::vector<QUrl> opened;
};

TEST(Workspace, OpensAddressesThroughTheDesktop) {
    Handler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("wordlark-test"), &handler, "open");
    const QUrl address(QStringLiteral("wordlark-test:page?x=1"));
    EXPECT_TRUE(makeSystemWorkspace()->openAddress(address));
    // The registration is process-wide and must end before the handler does.
    QDesktopServices::unsetUrlHandler(QStringLiteral("wordlark-test"));
    EXPECT_EQ(handler.opened, std::vector<QUrl>{address});
}

} // namespace
} // namespace wordlark

#include "workspace_test.moc"
