#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harvest/RunObserver.h"
#include "store/RunRecorder.h"

class QString;
class QWidget;

namespace tarnwick::extract {
class ResultList;
}

namespace tarnwick::shell {

class Dialogs;

// The results store as the main window uses it: the window's runs are recorded there, the list of
// a run that was not saved is offered back at start-up, and Save marks the list saved. The store's
// problems are shown in Chinese (after the event that met them, so never inside a page step) and
// written to standard error; the window goes on without the store.
class WindowResultStore {
public:
    // results: the window's result list, whose pages the store keeps. newOnly: whether the list
    // takes only items no earlier run found (the "只要新结果" check box), asked at every page.
    WindowResultStore(QWidget& window, Dialogs& dialogs, const std::string& dataFolder, extract::ResultList& results,
                      std::function<bool()> newOnly);
    ~WindowResultStore();
    WindowResultStore(const WindowResultStore&) = delete;
    WindowResultStore& operator=(const WindowResultStore&) = delete;

    // Start-up: opens the store and, when the window's latest run left a list that was not saved,
    // asks whether to show it again. Returns whether the list was restored.
    bool offerUnsavedList();

    // A run of the window began with these settings (texts GBK) / ended.
    void runStarted(const std::string& engine, std::vector<extract::ContactKind> kinds, const std::string& keywordText);
    void runEnded(harvest::RunEnd end);
    // The list on screen was saved whole.
    void listSaved();

    // The question for a list of that many items: "上次搜索的 N 条结果尚未保存，是否恢复？"
    static QString restoreQuestion(long long items);
    // What the window says of a problem of the store.
    static QString problemText(const store::StoreProblem& problem);

private:
    void restoreList(store::ResultStore& resultStore, std::int64_t run);
    void report(const store::StoreProblem& problem);

    QWidget& m_window;
    Dialogs& m_dialogs;
    extract::ResultList& m_results;
    store::RunRecorder m_recorder;
};

} // namespace tarnwick::shell
