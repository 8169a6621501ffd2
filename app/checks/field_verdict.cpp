/*
 * Swaps a status bar label with the widget given, if there is one: findings show the label and
 * hide the widget, no findings do the reverse.
 */
#include "checks/field_verdict.h"

#include <QLabel>
#include <QStatusBar>

#include "checks/finding_text.h"
#include "elided_label.h"

FieldVerdict::FieldVerdict(QStatusBar* bar, QWidget* givesWay)
    : QObject(bar), label_(new ElidedLabel(bar)), givesWay_(givesWay) {
    label_->setObjectName(QStringLiteral("StatusVerdict"));
    bar->insertWidget(0, label_, 1);
    label_->hide();
}

void FieldVerdict::show(const std::vector<ini::EntryFinding>& findings) {
    if (findings.empty()) {
        label_->clear();
        label_->hide();
        if (givesWay_)
            givesWay_->show();
        return;
    }
    // Only the first finding is shown, so the order of the vector decides both text and colour.
    const ini::EntryFinding& first = findings.front();
    const QString text = findingText(first);
    if (givesWay_)
        givesWay_->hide();
    label_->show();
    label_->setText(text); // cut with "…" and whole as its tooltip where the bar is too narrow
    label_->setStyleSheet(QStringLiteral("color: ") + severityColour(first.severity).name());
}
