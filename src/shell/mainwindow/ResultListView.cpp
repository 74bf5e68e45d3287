#include "shell/mainwindow/ResultListView.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace tarnwick::shell {

namespace {

QString linesOf(const QStringList& items) {
    return items.join(QLatin1Char('\n'));
}

void copyToClipboard(const QString& text) {
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

} // namespace

ResultListView::ResultListView(QWidget* parent)
    : QTreeView(parent), m_copy(new QAction(QStringLiteral("复制"), this)),
      m_copyAll(new QAction(QStringLiteral("全部复制"), this)),
      m_openAddressAction(new QAction(QStringLiteral("打开网址"), this)) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    addAction(m_copy);
    connect(m_copy, &QAction::triggered, this, [this] { copyToClipboard(selectedText()); });
    connect(m_copyAll, &QAction::triggered, this, [this] { copyToClipboard(allText()); });
    connect(m_openAddressAction, &QAction::triggered, this, [this] {
        if (m_openAddress && m_menuItem.isValid()) {
            m_openAddress(m_menuItem.data().toString());
        }
    });
}

bool ResultListView::isWebAddress(const QString& item) {
    return item.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           item.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

QString ResultListView::selectedText() const {
    QModelIndexList rows = selectionModel() != nullptr ? selectionModel()->selectedRows() : QModelIndexList();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList items;
    for (const QModelIndex& row : rows) {
        items << row.data().toString();
    }
    return linesOf(items);
}

QString ResultListView::allText() const {
    QStringList items;
    if (model() != nullptr) {
        for (int row = 0; row < model()->rowCount(); ++row) {
            items << model()->index(row, 0).data().toString();
        }
    }
    return linesOf(items);
}

QList<QAction*> ResultListView::menuActionsFor(const QModelIndex& index) {
    m_menuItem = index;
    m_copy->setEnabled(selectionModel() != nullptr && selectionModel()->hasSelection());
    m_copyAll->setEnabled(model() != nullptr && model()->rowCount() > 0);
    QList<QAction*> actions{m_copy, m_copyAll};
    if (index.isValid() && isWebAddress(index.data().toString())) {
        actions << m_openAddressAction;
    }
    return actions;
}

// The view's own Ctrl+C copies the current item only.
void ResultListView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copyToClipboard(selectedText());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ResultListView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addActions(menuActionsFor(indexAt(event->pos())));
    menu.exec(event->globalPos());
}

} // namespace tarnwick::shell
