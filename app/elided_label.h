#pragma once

#include <QLabel>

// A one-line label that shows its whole text where there is room, and
// otherwise the text cut with "…" at the end, the whole text then its
// tooltip: a status bar part never clips a message mid-word.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as the label's width shows it: whole, or cut with "…".
    QString shownText() const;
    // Room for the "…" alone, so that the other parts keep theirs.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
