#include "entry_list_model.h"

#include <QSize>
#include <QString>

#include "encoding/windows1250.h"

namespace {

// Every list box of the program draws its rows 13 pixels high.
constexpr int rowHeight = 13;

} // namespace

EntryListModel::EntryListModel(const ini::EntryList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), shownRows_(list.size()), shownRevision_(list.revision()) {}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shownRows_);
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // A modal dialog inside a command may repaint while the list is shorter
    // than the views were told.
    if (row >= list_.size() || row >= shownRows_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(ini::windows1250ToUtf8(list_[row]));
    case Qt::SizeHintRole:
        // Width 0: the rows span the view and no horizontal scroll bar appears.
        return QSize(0, rowHeight);
    default:
        return {};
    }
}

void EntryListModel::refresh() {
    if (list_.revision() == shownRevision_ && list_.size() == shownRows_)
        return;
    beginResetModel();
    shownRows_ = list_.size();
    shownRevision_ = list_.revision();
    endResetModel();
}
