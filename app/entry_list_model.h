#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "entry/entry_list.h"
#include "entry/entry_subset.h"

// A list box's rows: the lines of a core list (all of a list, or some of its
// lines), read in place and shown as UTF-8. The core list changes under the model during a command; refresh()
// afterwards tells the views, so between two refreshes the row count stays the
// one the views were last given.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // shown gives a line's UTF-8: the list form of the main window's lists by
    // default, the plain code page for the symbol table's byte patterns.
    using Shown = std::string (*)(std::string_view);
    explicit EntryListModel(const ini::EntryList& list, QObject* parent = nullptr, Shown shown = nullptr);
    explicit EntryListModel(const ini::EntrySubset& list, QObject* parent = nullptr, Shown shown = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Resets the views when the list changed since the last refresh.
    void refresh();
    // What a row shows besides its text (colours, tooltip): asked for every
    // other role of a row.
    using RowExtras = std::function<QVariant(std::size_t row, int role)>;
    void setRowExtras(RowExtras extras) { extras_ = std::move(extras); }
    // Redraws every row, for extras that changed while the list did not.
    void redrawRows();

    // The tooltip of a row, from its line; none unless set.
    void setToolTip(std::function<QString(const std::string& line)> toolTip) { toolTip_ = std::move(toolTip); }

protected:
    // Whether index is a row of the list that the views were told of.
    bool hasRow(const QModelIndex& index) const;

private:
    using Rows = std::variant<const ini::EntryList*, const ini::EntrySubset*>;
    EntryListModel(Rows rows, QObject* parent, Shown shown);
    std::size_t listSize() const;
    std::uint64_t listRevision() const;
    decltype(auto) line(std::size_t row) const {
        return std::visit([row](const auto* list) -> decltype(auto) { return (*list)[row]; }, rows_);
    }

    Rows rows_;
    Shown shown_;
    RowExtras extras_;
    std::size_t shownRows_;
    std::uint64_t shownRevision_;
    std::function<QString(const std::string& line)> toolTip_;
};
