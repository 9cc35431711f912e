#include "views/scenes.h"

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
         models.microphone.state = MicrophoneAccess::denied;
         models.setup->refresh();
         return models.mainViewProperties();
     }},
}};

} // namespace
} // namespace wordlark::fakes
