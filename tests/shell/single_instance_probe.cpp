#include "platform/linux/system.h"
#include "platform/log.h"
#include "platform/login_item.h"
#include "platform/running_copies.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

// Runs only the single-instance step of the program's start, then waits: prints "running" when it stays and
// "reopened" for every reopen request it receives. Given "end-slowly", it ends at once as a copy told to quit
// does on a busy machine, but slowly: its main thread is gone while another thread keeps the process, and
// with it the instance lock, until standard input closes.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto log = wordlark::makeSystemLog();
    const auto loginItem = wordlark::makeSystemLoginItem(QCoreApplication::applicationFilePath());
    const auto copies = wordlark::makeSystemRunningCopies();
    auto instance = wordlark::enforceSingleInstance(*copies, loginItem->launchedAsLoginItem(), *log);
    instance->setOnReopen([] {
        std::puts("reopened");
        std::fflush(stdout);
    });
    std::puts("running");
    std::fflush(stdout);
    if (argc == 2 && std::string(argv[1]) == "end-slowly") {
        // The main thread's end unwinds its stack; the lock must outlive it.
        static_cast<void>(instance.release());
        std::thread([] {
            char buffer[64];
            while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
            ::_exit(0);
        }).detach();
        ::pthread_exit(nullptr);
    }
    return QCoreApplication::exec();
}
