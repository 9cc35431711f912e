#include "platform/linux/system.h"
#include "platform/log.h"
#include "platform/login_item.h"
#include "platform/running_copies.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

// Runs only the single-instance step of the program's start, then waits: prints "running" when it stays and
// "reopened" for every reopen request it receives.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto log = wordlark::makeSystemLog();
    const auto loginItem = wordlark::makeSystemLoginItem(QCoreApplication::applicationFilePath());
    const auto copies = wordlark::makeSystemRunningCopies();
    const auto instance = wordlark::enforceSingleInstance(*copies, loginItem->launchedAsLoginItem(), *log);
    instance->setOnReopen([] {
        std::puts("reopened");
        std::fflush(stdout);
    });
    std::puts("running");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
