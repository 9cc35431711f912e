#pragma once

#include "views/model_set.h"

#include <QSize>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <string>
#include <vector>

namespace wordlark::fakes {

class ViewHarness;

// One picture of `./dev screenshots`: a view in a state, taken in the light and the dark appearance.
struct Scene {
    // The file name, without the appearance and extension.
    std::string name;
    // The view of the module and the window size it is shown in.
    QString view;
    QSize size{820, 580};
    // Puts the models into the state shown and gives the view's properties.
    std::function<QVariantMap(ModelSet&)> prepare;
    // Works the loaded view before the picture, for states only the view has (an open dialog); may be empty.
    std::function<void(ViewHarness&)> act = {};
};

// Every registered scene, in registration order within a file.
std::vector<Scene>& scenes();

// A file's scenes join the list when the program starts.
struct SceneRegistration {
    explicit SceneRegistration(std::vector<Scene> added);
};

} // namespace wordlark::fakes
