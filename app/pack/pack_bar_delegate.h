#pragma once

#include <QStyledItemDelegate>

// Draws a file's progress as one bar: the translated part and the
// untranslated part in proportion to their counts, with the percentage.
class PackBarDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
