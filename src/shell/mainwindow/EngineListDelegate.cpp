/*
 * Draws each engine entry with the style's normal item look, then its address from Qt::UserRole in
 * a shared column after the widest name. sizeHint adds the same layout so the list can be made
 * wide enough.
 */
#include "shell/mainwindow/EngineListDelegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace tarnwick::shell {

namespace {
// The gap is counted in widths of the letter M.
constexpr int kGapEms = 2;
} // namespace

// Scans every sibling row on each call. With a widest name of 80 px and M at 10 px, the column
// starts at 100 px.
int EngineListDelegate::addressColumn(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QAbstractItemModel& model = *index.model();
    int widest = 0;
    for (int row = 0; row < model.rowCount(index.parent()); ++row) {
        const QString name = model.index(row, index.column(), index.parent()).data().toString();
        widest = std::max(widest, option.fontMetrics.horizontalAdvance(name));
    }
    return widest + kGapEms * option.fontMetrics.horizontalAdvance(QLatin1Char('M'));
}

QSize EngineListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString address = index.data(Qt::UserRole).toString();
    if (!address.isEmpty()) {
        const int nameWidth = option.fontMetrics.horizontalAdvance(index.data().toString());
        // Replaces the entry's own name width with the column offset plus the address. Base 90
        // (name 60), column 100 and address 150 give 90 - 60 + 100 + 150 = 280.
        size.rwidth() += addressColumn(option, index) - nameWidth + option.fontMetrics.horizontalAdvance(address);
    }
    return size;
}

void EngineListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // Uses the view widget's style when there is one, otherwise the application style.
    const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const QString address = index.data(Qt::UserRole).toString();
    // An entry without an address is drawn as a plain item.
    if (address.isEmpty()) {
        return;
    }
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    QRect addressArea = text.adjusted(addressColumn(item, index), 0, 0, 0);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->save();
    // A selected entry uses HighlightedText so the address stays readable on the highlight.
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(addressArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, address);
    painter->restore();
}

} // namespace tarnwick::shell
