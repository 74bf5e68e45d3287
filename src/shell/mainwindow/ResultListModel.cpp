#include "shell/mainwindow/ResultListModel.h"

#include "shell/QtText.h"

namespace tarnwick::shell {

ResultListModel::ResultListModel(const extract::ResultList& results, QObject* parent)
    : QAbstractListModel(parent), m_results(results) {
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &ResultListModel::flushPending);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shownRows) {
        return {};
    }
    return fromGbk(m_results.items()[static_cast<std::size_t>(index.row())]);
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return QStringLiteral("数据显示区");
    }
    return {};
}

void ResultListModel::resultAppended(const extract::ResultRecord& /*record*/, std::int32_t /*counter*/) {
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

void ResultListModel::resultsCleared(std::int32_t /*counter*/) {
    m_flushTimer.stop();
    beginResetModel();
    m_shownRows = static_cast<int>(m_results.items().size());
    endResetModel();
}

void ResultListModel::flushPending() {
    m_flushTimer.stop();
    const int listed = static_cast<int>(m_results.items().size());
    if (listed <= m_shownRows) {
        return;
    }
    beginInsertRows({}, m_shownRows, listed - 1);
    m_shownRows = listed;
    endInsertRows();
    emit itemsShown();
}

} // namespace tarnwick::shell
