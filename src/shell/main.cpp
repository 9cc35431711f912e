#include "platform/linux/system.h"
#include "platform/platform.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    wordlark::mapLargeAllocations();
    wordlark::survivePipesWithoutReader();
    wordlark::WordlarkApp::chooseWindowSystem();
    QApplication application(argc, argv);
    wordlark::WordlarkApp::configure(application);
    const wordlark::WordlarkApp program(wordlark::makeSystemPlatform);
    // A newer copy has ended its start-up at the single-instance step.
    return program.isRunning() ? QApplication::exec() : 0;
}
