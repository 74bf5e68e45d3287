#pragma once

#include <QTreeView>
#include <functional>

class QAction;

namespace tarnwick::shell {

// The result list's view: several rows may be selected and copied (Ctrl+C, or 复制 in the context
// menu), one item a line; 全部复制 copies every item; 打开网址 opens a web address.
class ResultListView : public QTreeView {
    Q_OBJECT
public:
    explicit ResultListView(QWidget* parent = nullptr);

    // What 打开网址 does with the address of the item.
    void setAddressOpener(std::function<void(const QString&)> opener) { m_openAddress = std::move(opener); }

    // The context menu's entries for the item at index (invalid: no item there).
    QList<QAction*> menuActionsFor(const QModelIndex& index);

    QAction* copyAction() const { return m_copy; }
    QAction* copyAllAction() const { return m_copyAll; }
    QAction* openAddressAction() const { return m_openAddressAction; }

    // The selected items, in the list's order, one a line.
    QString selectedText() const;
    QString allText() const;

    static bool isWebAddress(const QString& item);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* m_copy;
    QAction* m_copyAll;
    QAction* m_openAddressAction;
    QModelIndex m_menuItem;
    std::function<void(const QString&)> m_openAddress;
};

} // namespace tarnwick::shell
