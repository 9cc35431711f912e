#include "views/scenes.h"

namespace wordlark::fakes {

std::vector<Scene>& scenes() {
    static std::vector<Scene> all;
    return all;
}

SceneRegistration::SceneRegistration(std::vector<Scene> added) {
    for (Scene& scene : added) {
        scenes().push_back(std::move(scene));
    }
}

} // namespace wordlark::fakes
