#pragma once

#include <QAbstractTableModel>

namespace ini {
class PackState;
}

// The files of the pack as table rows: name, entries, translated,
// untranslated, errors and warnings of the translations under the chosen
// checks, those to review, what the compared folder's translation lacks, no
// longer needs and leaves unchanged, and the bar column. Numbers are numbers,
// so a sort by a column sorts by value (SortRole: a file with no translation
// sorts as lacking most); the bar column's display value is the percentage,
// and its counts are under their own roles for the delegate that draws it.
class PackTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Name,
        Entries,
        Translated,
        Untranslated,
        Errors,
        Warnings,
        Review,
        Missing,
        Obsolete,
        Unchanged,
        Progress,
        ColumnCount
    };
    enum Role { KnownRole = Qt::UserRole + 1, EntriesRole, SortRole };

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
    // The cell of a comparison column: its count, or what keeps it from one.
    QVariant comparisonData(std::size_t row, int column, int role) const;

    ini::PackState& pack_;
};
