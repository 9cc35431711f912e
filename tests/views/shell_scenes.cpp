/*
 * Seven named scenes, five of the update view and two of the permission help view, are handed to
 * one namespace-scope object while static objects are initialised. Each scene pairs a QML view and
 * a window size with a lambda that puts the given models into one state and returns the view's
 * properties.
 */
#include "views/scenes.h"

namespace wordlark::fakes {
namespace {

// The state is set before the map is built. The map carries a bare pointer, so `models` must
// outlive any view made from it.
QVariantMap updateView(ModelSet& models, const UpdateCheck& check) {
    models.update->present(check);
    return {{"model", QVariant::fromValue(models.update.get())}};
}

QVariantMap helpView(ModelSet& models, PermissionHelp topic) {
    models.permissionHelp->setTopic(topic);
    return {{"model", QVariant::fromValue(models.permissionHelp.get())}};
}

using Result = UpdateCheck::Result;

// The lambdas capture nothing and touch no model until called with a ModelSet, so initialisation
// order doesn't matter to them.
const SceneRegistration registration{{
    {"update-checking",
     "UpdateView",
     {440, 170},
     [](ModelSet& models) {
         return updateView(models, UpdateCheck::of(Result::checking));
     }},
    {"update-newer",
     "UpdateView",
     {440, 170},
     [](ModelSet& models) {
         return updateView(models, UpdateCheck::newer("0.2.0", "https://example.com/wordlark-0.2.0.tar.gz"));
     }},
    {"update-current",
     "UpdateView",
     {440, 170},
     [](ModelSet& models) {
         return updateView(models, UpdateCheck::of(Result::upToDate));
     }},
    {"update-no-feed",
     "UpdateView",
     {440, 170},
     [](ModelSet& models) {
         return updateView(models, UpdateCheck::of(Result::noFeed));
     }},
    {"update-failed",
     "UpdateView",
     {440, 170},
     [](ModelSet& models) {
         return updateView(models, UpdateCheck::of(Result::failed));
     }},
    {"help-input-monitoring",
     "PermissionHelpView",
     {520, 440},
     [](ModelSet& models) {
         return helpView(models, PermissionHelp::inputMonitoring);
     }},
    {"help-accessibility",
     "PermissionHelpView",
     {520, 440},
     [](ModelSet& models) {
         return helpView(models, PermissionHelp::accessibility);
     }},
}};

} // namespace
} // namespace wordlark::fakes
