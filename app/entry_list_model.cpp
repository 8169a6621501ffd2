#include "entry_list_model.h"

#include <QSize>
#include <QString>

#include "encoding/list_text.h"

namespace {

// Every list box of the program draws its rows 13 pixels high.
constexpr int rowHeight = 13;

} // namespace

EntryListModel::EntryListModel(const ini::EntryList& list, QObject* parent, Shown shown)
    : EntryListModel(Rows(&list), parent, shown) {}

EntryListModel::EntryListModel(const ini::EntrySubset& list, QObject* parent, Shown shown)
    : EntryListModel(Rows(&list), parent, shown) {}

EntryListModel::EntryListModel(Rows rows, QObject* parent, Shown shown)
    : QAbstractListModel(parent), rows_(rows), shown_(shown ? shown : ini::listTextToUtf8), shownRows_(listSize()),
      shownRevision_(listRevision()) {}

std::size_t EntryListModel::listSize() const {
    return std::visit([](const auto* list) { return list->size(); }, rows_);
}

std::uint64_t EntryListModel::listRevision() const {
    return std::visit([](const auto* list) { return list->revision(); }, rows_);
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shownRows_);
}

bool EntryListModel::hasRow(const QModelIndex& index) const {
    if (!index.isValid() || index.parent().isValid())
        return false;
    // A modal dialog inside a command may repaint while the list is shorter
    // than the views were told.
    const auto row = static_cast<std::size_t>(index.row());
    return row < listSize() && row < shownRows_;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!hasRow(index))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(shown_(line(row)));
    case Qt::ToolTipRole: {
        // The line's own tooltip, then what the extras add to it (rich text both).
        QString tip = toolTip_ ? toolTip_(line(row)) : QString();
        if (extras_)
            tip += extras_(row, role).toString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::SizeHintRole:
        // Width 0: the rows span the view and no horizontal scroll bar appears.
        return QSize(0, rowHeight);
    default:
        return extras_ ? extras_(row, role) : QVariant();
    }
}

void EntryListModel::redrawRows() {
    if (shownRows_ > 0)
        emit dataChanged(index(0), index(static_cast<int>(shownRows_) - 1));
}

void EntryListModel::refresh() {
    if (listRevision() == shownRevision_ && listSize() == shownRows_)
        return;
    beginResetModel();
    shownRows_ = listSize();
    shownRevision_ = listRevision();
    endResetModel();
}
