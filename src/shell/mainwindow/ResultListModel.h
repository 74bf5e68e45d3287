#pragma once

#include <QAbstractListModel>
#include <QTimer>

#include "extract/ResultList.h"

namespace tarnwick::shell {

// The result list as the list view shows it. Items are read from the core's list on demand (no
// second copy); appended items are announced to the view in batches, once per turn of the event
// loop, so a run adding thousands of items costs one row insertion per batch rather than one per
// item. The view scrolls to the newest item after each batch (itemsShown).
class ResultListModel : public QAbstractListModel, public extract::ResultListObserver {
    Q_OBJECT
public:
    explicit ResultListModel(const extract::ResultList& results, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void resultAppended(const extract::ResultRecord& record, std::int32_t counter) override;
    void resultsCleared(std::int32_t counter) override;

    // Announces the items appended since the last batch at once.
    void flushPending();

signals:
    // A batch of rows was inserted; the view follows the newest one.
    void itemsShown();

private:
    const extract::ResultList& m_results;
    int m_shownRows = 0;
    QTimer m_flushTimer;
};

} // namespace tarnwick::shell
