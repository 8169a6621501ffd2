#include "pack_table_model.h"

#include "state/pack_state.h"
#include "text_conversions.h"

PackTableModel::PackTableModel(ini::PackState& pack, QObject* parent) : QAbstractTableModel(parent), pack_(pack) {}

int PackTableModel::rowCount(const QModelIndex& parent) const {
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
    if (role == KnownRole)
        return static_cast<qulonglong>(counts.known);
    if (role == EntriesRole)
        return static_cast<qulonglong>(counts.entries);
    if (role == Qt::ToolTipRole && member.error)
        return QString::fromStdString(member.error->what());
    if (role == Qt::TextAlignmentRole && index.column() != Name)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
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
        return static_cast<qulonglong>(pack_.checkCounts()[row].errors);
    case Warnings:
        return static_cast<qulonglong>(pack_.checkCounts()[row].warnings);
    case Review:
        return static_cast<qulonglong>(counts.needReview);
    default:
        return {};
    }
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
    default:
        return {};
    }
}

void PackTableModel::reset() {
    beginResetModel();
    endResetModel();
}

void PackTableModel::recount() {
    if (rowCount() > 0)
        emit dataChanged(index(0, Entries), index(rowCount() - 1, ColumnCount - 1));
}
