/*
 * Adds the text colour and an extended tooltip to the base list model, both worked out from the
 * row's findings whenever a view asks for them.
 */
#include "checks/checked_entry_model.h"

#include <QBrush>
#include <QString>

#include "checks/finding_text.h"
#include "state/app_state.h"

// The base class is built before shows_ is set, so the list is chosen by the parameter.
CheckedEntryListModel::CheckedEntryListModel(Shows shows, ini::AppState& state, QObject* parent)
    : EntryListModel(shows == Shows::FileEntries ? state.listBox1() : state.listBox3(), parent), shows_(shows),
      state_(state) {}

QVariant CheckedEntryListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::ToolTipRole && role != Qt::ForegroundRole)
        return EntryListModel::data(index, role);
    // Rows the views were not told of yet have nothing to mark.
    if (!hasRow(index))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const std::vector<ini::EntryFinding> findings =
        shows_ == Shows::FileEntries ? state_.translationFindings(row) : state_.dictionaryLineFindings(row);
    // Without findings the base tooltip stays, but the colour is empty without asking the base
    // class.
    if (findings.empty())
        return role == Qt::ToolTipRole ? EntryListModel::data(index, role) : QVariant();
    // The first finding alone decides the colour.
    if (role == Qt::ForegroundRole)
        return QBrush(severityColour(findings.front().severity));
    // After the line's own tooltip (rich text): why the line is marked.
    QString tip = EntryListModel::data(index, role).toString();
    tip += shows_ == Shows::FileEntries ? QStringLiteral("<p><i>The translation in the dictionary:</i>")
                                        : QStringLiteral("<p><i>Against the English of the file loaded:</i>");
    // Messages are escaped because the tooltip is rich text, where a "<" would start a tag.
    for (const ini::EntryFinding& finding : findings)
        tip += QStringLiteral("<br>") + findingText(finding).toHtmlEscaped();
    return tip + QStringLiteral("</p>");
}
