/*
 * Runs KWinFrontWindow against a fake KWin that sits in the same process but is reached over the
 * real session bus. The script handed to the fake is evaluated in a JavaScript engine next to a
 * fake workspace, and what it passes to callDBus travels back over the bus as a method call. These
 * messages need a turning event loop, so the tests wait through settled or QTest::qWaitFor instead
 * of sleeping. The fake is built before the KWinFrontWindow, because one made with no KWin on the
 * bus reports nothing. A real KWin on that bus would be in the way, since the fake takes its name.
 */
#include "platform/app_identifier.h"
#include "platform/linux/kwin_front_window.h"
#include "support/fake_log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QJSEngine>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace wordlark {
namespace {

// A window as KWin's scripts see it.
class FakeWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pid MEMBER pid CONSTANT)
    Q_PROPERTY(QString desktopFileName MEMBER desktopFileName CONSTANT)
    Q_PROPERTY(QString resourceClass MEMBER resourceClass CONSTANT)

public:
    FakeWindow(int processIdentifier, QString desktopFile, QString windowClass)
        : pid(processIdentifier), desktopFileName(std::move(desktopFile)),
          resourceClass(std::move(windowClass)) {}

    // Scripts read these through the properties above. CONSTANT holds because nothing writes them
    // after construction.
    int pid;
    QString desktopFileName;
    QString resourceClass;
};

// KWin 6's workspace, whose windows are windows.
class Workspace6 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* activeWindow MEMBER active CONSTANT)

public:
    // Only emits the signal and leaves `active` as it was, so a change of front after this call
    // comes from the signal and not from reading the property again. A null window means that none
    // is active.
    void activate(QObject* window) { emit windowActivated(window); }
    // The tests set this before the script is started, for the window that is active from the
    // beginning.
    QObject* active = nullptr;

signals:
    void windowActivated(QObject* window);
};

// KWin 5's workspace, whose windows are clients.
class Workspace5 : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* activeClient MEMBER active CONSTANT)

public:
    // This workspace has neither activeWindow nor windowActivated, so a script that knows only the
    // KWin 6 names finds them undefined here.
    void activate(QObject* window) { emit clientActivated(window); }
    QObject* active = nullptr;

signals:
    void clientActivated(QObject* window);
};

// KWin's scripting interface on a connection of its own to the session bus: loads script files by plugin
// name and, at start, runs them in a JavaScript engine that has the workspace and callDBus.
class FakeKWin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    // A connection of its own gives the fake a unique bus name different from that of
    // QDBusConnection::sessionBus(), so the two ends can be told apart by sender.
    explicit FakeKWin(QObject* workspace)
        : connection_(
              QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-kwin"))) {
        // newQObject hands an object without a parent to the engine, whose garbage collector may
        // then delete it. Both objects belong to the test's stack, so their ownership is settled
        // before they are wrapped.
        QJSEngine::setObjectOwnership(workspace, QJSEngine::CppOwnership);
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
        engine_.globalObject().setProperty(QStringLiteral("workspace"), engine_.newQObject(workspace));
        engine_.globalObject().setProperty(QStringLiteral("kwin"), engine_.newQObject(this));
        // Scripts call callDBus with as many arguments as the method needs, but an invokable C++
        // method has a fixed signature. The wrapper packs them into one array, which arrives as a
        // QVariantList.
        engine_.evaluate(
            QStringLiteral("function callDBus() { kwin.callDBus(Array.prototype.slice.call(arguments)); }"));
        // The object is exported before the name is taken, so whoever sees org.kde.KWin on the bus
        // already finds /Scripting there.
        connection_.registerObject(QStringLiteral("/Scripting"), this,
                                   QDBusConnection::ExportScriptableSlots);
        connection_.registerService(QStringLiteral("org.kde.KWin"));
    }

    // Frees both names for the tests that follow: connectToBus would hand an existing "fake-kwin"
    // connection out again, and the test without KWin needs org.kde.KWin to have no owner.
    ~FakeKWin() override {
        connection_.unregisterService(QStringLiteral("org.kde.KWin"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-kwin"));
    }

    // Scripts by plugin name, loaded and not unloaded.
    QMap<QString, QString> loaded;
    QStringList errors;

public slots:
    Q_SCRIPTABLE int loadScript(const QString& path, const QString& pluginName) {
        // A plugin name in use is refused with -1, so a leftover script has to be unloaded before
        // a new one gets in. Accepted scripts get ids from 1 upwards, and their files are not read
        // until start.
        if (loaded.contains(pluginName)) {
            return -1;
        }
        loaded.insert(pluginName, path);
        return ++lastId_;
    }

    Q_SCRIPTABLE bool unloadScript(const QString& pluginName) { return loaded.remove(pluginName) > 0; }

    // Evaluates every script still loaded, on each call. An unreadable file does not stop the
    // others; it is noted in `errors`, as is an error thrown by a script.
    Q_SCRIPTABLE void start() {
        for (const QString& path : loaded) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                errors << QStringLiteral("cannot read ") + path;
                continue;
            }
            const QJSValue result = engine_.evaluate(QString::fromUtf8(file.readAll()), path);
            if (result.isError()) {
                errors << result.toString();
            }
        }
    }

    // The first four arguments are service, path, interface and method; those from index 4 on are
    // the method's own. send returns without waiting for a reply, so the script is not held up in
    // the middle of its run.
    Q_INVOKABLE void callDBus(const QVariantList& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(arguments.value(0).toString(), arguments.value(1).toString(),
                                           arguments.value(2).toString(), arguments.value(3).toString());
        call.setArguments(arguments.mid(4));
        connection_.send(call);
    }

private:
    QDBusConnection connection_;
    QJSEngine engine_;
    int lastId_ = 0;
};

// Turns the event loop until the front equals `expected` or five seconds have passed. After a
// timeout the caller gets the front as it stands, so a failed comparison shows the actual value.
std::optional<FrontmostApplication> settled(const KWinFrontWindow& window,
                                            const std::optional<FrontmostApplication>& expected) {
    // The front read after the wait is what the caller compares; the wait's own answer adds nothing.
    static_cast<void>(QTest::qWaitFor([&] { return window.front() == expected; }, 5000));
    return window.front();
}

// Both workspaces offer `active` and `activate`, so one body serves the two; only the property and
// signal names that the script meets differ.
template <typename Workspace>
void followsTheActiveWindow(const char* version) {
    SCOPED_TRACE(version);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakeWindow konsole(4242, QStringLiteral("org.kde.konsole"), QStringLiteral("konsole"));
    FakeWindow xterm(4243, QString(), QStringLiteral("XTerm"));
    FakeWindow own(static_cast<int>(::getpid()), QString(), QStringLiteral("wordlark"));
    Workspace workspace;
    workspace.active = &konsole;
    FakeKWin kwin(&workspace);
    fakes::FakeLog log;
    {
        // `front` ends with this block while the fake lives on, which lets the unloading be
        // observed afterwards.
        const KWinFrontWindow front(QDBusConnection::sessionBus(), folder.path(), log);
        EXPECT_EQ(settled(front, FrontmostApplication{4242, "org.kde.konsole"}),
                  (FrontmostApplication{4242, "org.kde.konsole"}))
            << "the window active when the script starts";
        workspace.activate(&xterm);
        EXPECT_EQ(settled(front, FrontmostApplication{4243, "XTerm"}), (FrontmostApplication{4243, "XTerm"}))
            << "no desktop file: the window class";
        workspace.activate(&own);
        // The window's class is "wordlark", yet appIdentifier is expected: a window of this very
        // process goes by the program's own identifier.
        const FrontmostApplication self{static_cast<std::int32_t>(::getpid()), std::string(appIdentifier)};
        EXPECT_EQ(settled(front, self), self);
        workspace.activate(nullptr);
        EXPECT_EQ(settled(front, std::nullopt), std::nullopt) << "no window active";
        // The four windows reported so far were all served by one script; an activation does not
        // load another.
        EXPECT_EQ(kwin.loaded.size(), 1);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return kwin.loaded.isEmpty(); }, 5000))
        << "the script is unloaded with the object";
    EXPECT_TRUE(kwin.errors.isEmpty()) << kwin.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines.empty());
}

TEST(KWinFrontWindow, FollowsTheActiveWindowInKWin6AndKWin5Terms) {
    followsTheActiveWindow<Workspace6>("KWin 6");
    followsTheActiveWindow<Workspace5>("KWin 5");
}

TEST(KWinFrontWindow, ReplacesACopyOfItsScriptLeftByAnEarlierRun) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakeWindow konsole(4242, QStringLiteral("org.kde.konsole"), QStringLiteral("konsole"));
    Workspace6 workspace;
    workspace.active = &konsole;
    FakeKWin kwin(&workspace);
    // Occupies the plugin name with a file that cannot be opened. Were it not unloaded first,
    // loadScript would answer -1 and start would put "cannot read /nonexistent.js" into `errors`.
    kwin.loaded.insert(QStringLiteral("app.wordlark.Wordlark.frontWindow"),
                       QStringLiteral("/nonexistent.js"));
    fakes::FakeLog log;
    const KWinFrontWindow front(QDBusConnection::sessionBus(), folder.path(), log);
    EXPECT_EQ(settled(front, FrontmostApplication{4242, "org.kde.konsole"}),
              (FrontmostApplication{4242, "org.kde.konsole"}));
    EXPECT_TRUE(kwin.errors.isEmpty()) << kwin.errors.join(QLatin1Char('\n')).toStdString();
}

TEST(KWinFrontWindow, IgnoresReportsFromAnyoneButKWin) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakeWindow konsole(4242, QStringLiteral("org.kde.konsole"), QStringLiteral("konsole"));
    Workspace6 workspace;
    workspace.active = &konsole;
    FakeKWin kwin(&workspace);
    fakes::FakeLog log;
    const KWinFrontWindow front(QDBusConnection::sessionBus(), folder.path(), log);
    ASSERT_EQ(settled(front, FrontmostApplication{4242, "org.kde.konsole"}),
              (FrontmostApplication{4242, "org.kde.konsole"}));

    // A third connection, so the call below carries a sender other than the owner of org.kde.KWin.
    // It is addressed to the unique name of the connection that `front` was given.
    QDBusConnection stranger =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/app/wordlark/Wordlark/FrontWindow"),
        QStringLiteral("app.wordlark.Wordlark.FrontWindow"), QStringLiteral("activated"));
    call.setArguments({QStringLiteral("666"), QStringLiteral("org.example.Spy"), QString()});
    stranger.send(call);
    // A report from KWin after the stranger's shows that the stranger's was taken in and ignored.
    FakeWindow xterm(4243, QString(), QStringLiteral("XTerm"));
    QTest::qWait(100);
    workspace.activate(&xterm);
    EXPECT_EQ(settled(front, FrontmostApplication{4243, "XTerm"}), (FrontmostApplication{4243, "XTerm"}));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

TEST(KWinFrontWindow, WithoutKWinNothingIsInFrontAndTheReasonIsLogged) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    fakes::FakeLog log;
    const KWinFrontWindow front(QDBusConnection::sessionBus(), folder.path(), log);
    // Read directly and not through settled: the empty answer is there without waiting for any
    // report.
    EXPECT_EQ(front.front(), std::nullopt);
    EXPECT_EQ(log.messages("paste"), std::vector<std::string>{"세션 버스에 KWin이 없어 앞 창을 알 수 없다"});
}

} // namespace
} // namespace wordlark

#include "kwin_front_window_test.moc"
