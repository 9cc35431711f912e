#include "support/program_home.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace wordlark::fakes {

ProgramHome::ProgramHome() {
    if (!dir_.isValid()) {
        return;
    }
    for (const char* folder : {"config", "data", "cache", "run"}) {
        if (!QDir(dir_.path()).mkpath(QString::fromUtf8(folder))) {
            return;
        }
    }
    valid_ = QFile::setPermissions(filePath(QStringLiteral("run")),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment ProgramHome::environment(bool atLogin) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), filePath(QStringLiteral("run")));
    // The program picks its window system itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The virtual display draws without a graphics card.
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // The onboarding downloads a speech model when there is none: from a port of this machine that nothing
    // listens on, never from the internet.
    environment.insert(QStringLiteral("WORDLARK_MODELS_URL"), QStringLiteral("http://127.0.0.1:9/"));
    if (atLogin) {
        environment.insert(QStringLiteral("WORDLARK_LAUNCHED_AT_LOGIN"), QStringLiteral("1"));
    } else {
        environment.remove(QStringLiteral("WORDLARK_LAUNCHED_AT_LOGIN"));
    }
    return environment;
}

bool waitForLogLine(QProcess& program, const QByteArray& line, QByteArray& log, int limit) {
    return QTest::qWaitFor(
        [&] {
            log += program.readAllStandardError();
            return log.contains(line);
        },
        limit);
}

} // namespace wordlark::fakes
