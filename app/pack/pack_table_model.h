#pragma once

#include <QAbstractTableModel>

namespace ini {
class PackState;
}

// The files of the pack as table rows: name, entries, translated,
// untranslated, errors and warnings of the translations, and the bar column. Numbers are numbers, so a sort by a
// column sorts by value; the bar column's display value is the percentage,
// and its counts are under their own roles for the delegate that draws it.
class PackTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Name, Entries, Translated, Untranslated, Errors, Warnings, Review, Progress, ColumnCount };
    enum Role { KnownRole = Qt::UserRole + 1, EntriesRole };

    explicit PackTableModel(ini::PackState& pack, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After a new pack: every row again.
    void reset();
    // After a change of the dictionary: the counts of every row.
    void recount();

private:
    ini::PackState& pack_;
};
