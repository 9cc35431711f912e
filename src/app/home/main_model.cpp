/*
 * Changes the selected section and signals only when it really differs.
 */
#include "app/home/main_model.h"

namespace wordlark {

void MainModel::setSection(Section section) {
    if (section == section_) {
        return;
    }
    section_ = section;
    emit sectionChanged();
}

} // namespace wordlark
