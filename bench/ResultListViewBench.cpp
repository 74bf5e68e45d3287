// The main window's result list at 100,000 items and more: the cost of one page's worth of new
// items (appended, announced to the view in one batch, scrolled to and painted).
//   QT_QPA_PLATFORM=offscreen build/bench/result_list_view_bench
#include <QApplication>
#include <QHeaderView>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <string>

#include "extract/ResultList.h"
#include "shell/mainwindow/ResultListModel.h"

namespace {

using tarnwick::extract::ResultList;
using tarnwick::shell::ResultListModel;

// A list view as the main window sets it up, over a result list already holding `listed` items.
struct ListedView {
    explicit ListedView(int listed) : model(results) {
        results.setObserver(&model);
        for (int i = 0; i < listed; ++i) {
            results.appendResult("listed" + std::to_string(i) + "@example.com");
        }
        model.flushPending();
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        view.setModel(&model);
        view.header()->resizeSection(0, 450);
        view.resize(599, 139);
        QObject::connect(&model, &ResultListModel::itemsShown, &view, &QTreeView::scrollToBottom);
        view.show();
        QCoreApplication::processEvents();
    }

    ResultList results;
    ResultListModel model;
    QTreeView view;
};

void BM_PageOfItemsIntoLargeList(benchmark::State& state) {
    ListedView list(static_cast<int>(state.range(0)));
    const int perPage = static_cast<int>(state.range(1));
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < perPage; ++i) {
            list.results.appendResult("new" + std::to_string(next++) + "@example.com");
        }
        list.model.flushPending();
        list.view.repaint();
    }
    state.SetItemsProcessed(state.iterations() * perPage);
}
BENCHMARK(BM_PageOfItemsIntoLargeList)->Args({100000, 50})->Args({500000, 50})->Unit(benchmark::kMillisecond);

void BM_ClearLargeList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ListedView list(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        list.results.clear();
        list.view.repaint();
    }
}
BENCHMARK(BM_ClearLargeList)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
