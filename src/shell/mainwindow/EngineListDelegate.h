#pragma once

#include <QStyledItemDelegate>

namespace tarnwick::shell {

// The engine selector's open list: each engine's name, then its base URL (the entry's user data)
// in a quieter colour, the addresses lined up in a column after the widest name.
class EngineListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Where the addresses begin, from the text's left edge: the widest name and a gap.
    static int addressColumn(const QStyleOptionViewItem& option, const QModelIndex& index);
};

} // namespace tarnwick::shell
