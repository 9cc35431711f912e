/*
 * Registers scenes of the main window at static initialisation, each with a size and a function
 * that prepares a ModelSet and returns the view's properties. The menu scenes add a second
 * function that works on the harness, because the menu is opened by a click in the loaded view and
 * not by a model.
 */
#include "views/scenes.h"
#include "views/view_harness.h"

namespace wordlark::fakes {
namespace {

const SceneRegistration registration{{
    {"main-home",
     "MainView",
     {820, 580},
     [](ModelSet& models) {
         return models.mainViewProperties();
     }},
    {"main-vocabulary",
     "MainView",
     {820, 580},
     [](ModelSet& models) {
         models.main->setSection(MainModel::Section::vocabulary);
         return models.mainViewProperties();
     }},
    {"main-recording-minimum",
     "MainView",
     {700, 480},
     [](ModelSet& models) {
         models.pressFn();
         return models.mainViewProperties();
     }},
    {"main-not-ready",
     "MainView",
     {820, 580},
     [](ModelSet& models) {
         // Set before refresh(), which is what makes the setup model take up the changed
         // permission.
         models.microphone.state = MicrophoneAccess::denied;
         models.setup->refresh();
         return models.mainViewProperties();
     }},
    // The program's menu in the window, on a desktop without a tray icon.
    {"main-menu",
     "MainView",
     {820, 580},
     [](ModelSet& models) { return models.mainViewProperties(); },
     [](ViewHarness& harness) {
         harness.click(u"windowMenuButton");
     }},
    {"main-menu-results",
     "MainView",
     {820, 580},
     [](ModelSet& models) {
         // The summary service copies this when a dictation asks for it, so it must be in place
         // before dictate().
         models.polishing =
             SummaryOutcome::summary("내일 오후 세 시에 회의실에서 만나요. 자료는 제가 미리 뽑아서 "
                                     "가져갈게요.");
         models.dictate();
         return models.mainViewProperties();
     },
     [](ViewHarness& harness) {
         harness.click(u"windowMenuButton");
     }},
}};

} // namespace
} // namespace wordlark::fakes
