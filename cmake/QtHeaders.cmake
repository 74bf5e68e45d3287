# Qt's headers are most of what a Qt source file of ours costs to compile (about half of a window
# test's compile time), so the Qt library and the Qt tests each parse them once, as a precompiled
# header. The list holds only the widely used ones: a header that is missing here is simply parsed
# as before. Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without.
set(TARNWICK_QT_HEADERS
    <QAction>
    <QApplication>
    <QLabel>
    <QMessageBox>
    <QPlainTextEdit>
    <QString>
    <QTimer>
    <QToolButton>
    <QWebEnginePage>
    <QWebEngineProfile>
    <QWebEngineView>
    <QWidget>
    <functional>
    <memory>
    <string>
    <vector>)
