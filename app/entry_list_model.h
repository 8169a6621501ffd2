#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>

#include "entry/entry_list.h"

// A list box's rows: the lines of a core list, read in place and shown as
// UTF-8. The core list changes under the model during a command; refresh()
// afterwards tells the views, so between two refreshes the row count stays the
// one the views were last given.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit EntryListModel(const ini::EntryList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Resets the views when the list changed since the last refresh.
    void refresh();

private:
    const ini::EntryList& list_;
    std::size_t shownRows_;
    std::uint64_t shownRevision_;
};
