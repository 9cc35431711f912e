/*
 * Only hands the parent to QAbstractListModel; rows live in subclasses.
 */
#include "app/common/row_list_model.h"

namespace wordlark {

RowListModel::RowListModel(QObject* parent) : QAbstractListModel(parent) {}

} // namespace wordlark
