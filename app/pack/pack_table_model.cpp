/*
 * Presents the pack's state as a flat, read-only table, computing each cell on request from
 * PackState and keeping no copy. The row number is the shared key: the same index picks the
 * member, its counts, its check counts and, after a comparison, its completion. data() answers the
 * roles that apply to a whole row first, hands the comparison columns to comparisonData(), and
 * treats the rest as plain display values. Since nothing is cached, whoever changes the pack has
 * to call reset() when the rows change or recount() when just the numbers do, or views keep
 * showing old values.
 */
#include "pack_table_model.h"

#include "state/pack_state.h"
#include "text_conversions.h"

#include <limits>

PackTableModel::PackTableModel(ini::PackState& pack, QObject* parent) : QAbstractTableModel(parent), pack_(pack) {}

int PackTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell is asked for children; a flat table has none and must answer 0.
    return parent.isValid() ? 0 : static_cast<int>(pack_.pack().size());
}

int PackTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PackTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const ini::PackMember& member = pack_.pack().members()[row];
    const ini::PackCounts& counts = pack_.counts()[row];
    // The two bar roles ignore the column, so the delegate can ask the cell it is painting.
    if (role == KnownRole)
        return static_cast<qulonglong>(counts.known);
    if (role == EntriesRole)
        return static_cast<qulonglong>(counts.entries);
    // Tested before the comparison columns, so a pack file's own error is the tooltip across its
    // whole row.
    if (role == Qt::ToolTipRole && member.error)
        return QString::fromStdString(member.error->what());
    if (role == Qt::TextAlignmentRole && index.column() != Name)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A range test, which holds as long as Missing, Obsolete and Unchanged stay next to each other
    // in the Column enum.
    const bool comparison = index.column() >= Missing && index.column() <= Unchanged;
    if (comparison && (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == SortRole))
        return comparisonData(row, index.column(), role);
    // The other columns sort by what they display, which is a number except for the name.
    if (role == SortRole)
        return data(index, Qt::DisplayRole);
    if (role != Qt::DisplayRole)
        return {};
    const ini::CheckSelection& checks = pack_.checks();
    switch (index.column()) {
    case Name:
        return fromFileSystem(member.file.relativeName);
    case Entries:
        return static_cast<qulonglong>(counts.entries);
    case Translated:
        return static_cast<qulonglong>(counts.known);
    case Untranslated:
        return static_cast<qulonglong>(counts.missing());
    case Progress:
        return counts.percent();
    case Errors:
        return static_cast<qulonglong>(pack_.checkCounts()[row].errors(checks));
    case Warnings:
        return static_cast<qulonglong>(pack_.checkCounts()[row].warnings(checks));
    case Review:
        // With the check off the cell is empty rather than 0, which would read as nothing to
        // review.
        return checks.has(ini::Check::Review) ? QVariant(static_cast<qulonglong>(counts.needReview)) : QVariant();
    default:
        return {};
    }
}

QVariant PackTableModel::comparisonData(std::size_t row, int column, int role) const {
    const std::vector<ini::FileCompletion>& completions = pack_.completions();
    const ini::Check check = column == Missing    ? ini::Check::Missing
                             : column == Obsolete ? ini::Check::Obsolete
                                                  : ini::Check::Unchanged;
    // There may be fewer completions than rows, as when no comparison has been made, so the row is
    // checked here separately from data().
    if (row >= completions.size() || !pack_.checks().has(check))
        return {};
    const ini::FileCompletion& completion = completions[row];
    const bool counted = !completion.error && !completion.translatedPath.empty() && !completion.refused;
    if (role == Qt::ToolTipRole) {
        if (completion.error)
            return QString::fromStdString(completion.error->what());
        if (completion.translatedPath.empty())
            return QStringLiteral("No translation in %1: the site shows the English")
                .arg(fromFileSystem(pack_.comparedFolder()));
        if (completion.refused)
            return QStringLiteral("Joomla 5 refuses %1, so the site shows the English")
                .arg(fromFileSystem(completion.translatedPath));
        return fromFileSystem(completion.translatedPath);
    }
    const std::size_t count = column == Missing    ? completion.missing
                              : column == Obsolete ? completion.obsolete
                                                   : completion.unchanged;
    // A file without a usable count gets the largest value: last in ascending order, first in
    // descending. The display value can't serve here, being a word or empty.
    if (role == SortRole)
        return static_cast<qulonglong>(counted ? count : std::numeric_limits<std::size_t>::max());
    if (counted)
        return static_cast<qulonglong>(count);
    // The reason appears once per row, in the Missing column; the other two stay blank.
    if (column != Missing)
        return {};
    if (completion.error)
        return QStringLiteral("unreadable");
    return completion.refused ? QStringLiteral("refused") : QStringLiteral("no file");
}

QVariant PackTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("File");
    case Entries:
        return QStringLiteral("Entries");
    case Translated:
        return QStringLiteral("Translated");
    case Untranslated:
        return QStringLiteral("Untranslated");
    case Progress:
        return QStringLiteral("Done");
    case Errors:
        return QStringLiteral("Errors");
    case Warnings:
        return QStringLiteral("Warnings");
    case Review:
        return QStringLiteral("To review");
    case Missing:
        return QStringLiteral("Missing");
    case Obsolete:
        return QStringLiteral("Obsolete");
    case Unchanged:
        return QStringLiteral("Unchanged");
    default:
        return {};
    }
}

void PackTableModel::reset() {
    beginResetModel();
    endResetModel();
}

void PackTableModel::recount() {
    // With no rows, rowCount() - 1 would be -1 and give an invalid index. The range starts at
    // Entries because a recount can't change the names.
    if (rowCount() > 0)
        emit dataChanged(index(0, Entries), index(rowCount() - 1, ColumnCount - 1));
}
