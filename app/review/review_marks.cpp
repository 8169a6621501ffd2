/*
 * Marks the entries in the state NeedsReview: data() answers the entries list's background and
 * tooltip, englishThenAndNow() gives the same facts as one line of plain text. Both ask
 * needsReview() first and give an empty answer for the rest.
 */
#include "review/review_marks.h"

#include <QBrush>
#include <QColor>

#include "entry/entry_rules.h"
#include "state/app_state.h"
#include "text_conversions.h"

// A row past the end of the states needs no review, so the callers index the list only with a row
// that has a state.
bool ReviewMarks::needsReview(std::size_t row) const {
    const auto& states = state_.entryStates();
    return row < states.size() && states[row] == ini::EntryState::NeedsReview;
}

QVariant ReviewMarks::data(std::size_t row, int role) const {
    if (role != Qt::BackgroundRole && role != Qt::ToolTipRole)
        return {};
    if (!needsReview(row))
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(QColor(0xFF, 0xEE, 0xBB));
    // Only the tooltip role gets here. The texts are escaped because the tooltip is rich text:
    // HTML tags inside a language string show as written.
    default: {
        const std::string_view entry = state_.listBox1()[row];
        const QString translation = fromListText(state_.translationOf(row).value_or(std::string()));
        // Rich text, after the line's own tooltip.
        return QStringLiteral("<p><i>Needs review: the English changed since it was translated</i><br>"
                              "English then: %1<br>English now: %2<br>Translation: %3</p>")
            .arg(QString::fromStdString(state_.recordedEnglish(row).value_or(std::string())).toHtmlEscaped(),
                 fromListText(ini::splitEntry(entry).value).toHtmlEscaped(), translation.toHtmlEscaped());
    }
    }
}

QString ReviewMarks::englishThenAndNow(long row) const {
    if (row < 0 || !needsReview(static_cast<std::size_t>(row)))
        return {};
    const auto at = static_cast<std::size_t>(row);
    const std::string_view entry = state_.listBox1()[at];
    // One arg() call fills the three places together, so a "%2" inside an English text stays as it
    // is; chained calls would replace it.
    return QStringLiteral("Review %1: English then \"%2\", now \"%3\"")
        .arg(fromListText(ini::splitEntry(entry).key),
             QString::fromStdString(state_.recordedEnglish(at).value_or(std::string())),
             fromListText(ini::splitEntry(entry).value));
}
