/*
 * Paints a progress cell in layers: the style's empty item background, a full bar in the
 * untranslated colour, the translated share over its left part, and the percentage on top, with
 * both counts read from the model's own roles.
 */
#include "pack_bar_delegate.h"

#include <QApplication>
#include <QPainter>

#include "pack_table_model.h"

void PackBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Without its text the style draws just the background and selection; the number comes later,
    // over the bar.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);

    const qulonglong entries = index.data(PackTableModel::EntriesRole).toULongLong();
    const qulonglong known = index.data(PackTableModel::KnownRole).toULongLong();
    const QRect bar = option.rect.adjusted(3, 3, -3, -3);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xd6, 0x45, 0x45)); // untranslated
    painter->drawRect(bar);
    // A file with no entries counts as done. Otherwise 3 known of 4 on a bar 154 wide gives 115.5,
    // cut to 115.
    const int translatedWidth =
        entries == 0 ? bar.width() : static_cast<int>(static_cast<double>(bar.width()) * known / entries);
    painter->setBrush(QColor(0x3f, 0xa3, 0x4d)); // translated
    painter->drawRect(bar.adjusted(0, 0, translatedWidth - bar.width(), 0));
    painter->setPen(Qt::white);
    painter->drawText(bar, Qt::AlignCenter, QString::number(index.data().toInt()) + QStringLiteral(" %"));
    painter->restore();
}
