// The main window's controls, their places and their initial values.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <iterator>
#include <tuple>

#include "harvest/HarvestRun.h"
#include "shell/Dialogs.h"
#include "shell/PanelBevels.h"
#include "shell/ProgramIcon.h"
#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "shell/X11IconName.h"
#include "shell/components/TrayIcon.h"
#include "shell/mainwindow/EngineNames.h"
#include "shell/mainwindow/EngineSelector.h"
#include "shell/mainwindow/KeywordEditor.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/OptionRow.h"
#include "shell/mainwindow/ResultListView.h"
#include "shell/mainwindow/ToolbarGlyphs.h"

namespace tarnwick::shell {

namespace {

// The keyword list a first start offers as an example (line 10 ends in a full-width colon).
// clang-format off
const char* const kSampleKeywordLines[] = {
    "深圳 旅游 mail:",
    "北京 酒店 邮箱:",
    "上海 电子 mail:",
    "北京 咨询 电子信箱:",
    "北京 旅行社 电子邮件:",
    "北京 公司 电子邮箱:",
    "深圳 机械 传真:",
    "深圳 酒店 FAX:",
    "广州 公司 手机:",
    "深圳 招聘 QQ\xEF\xBC\x9A", // "QQ：", UTF-8 of U+FF1A
    "深圳 公司 QQ号",
};
// clang-format on

// The client area's designed size and the panes' designed sizes in it.
constexpr int kDesignedWidth = 599;
constexpr int kDesignedHeight = 483;
constexpr int kResultPaneHeight = 139;
constexpr int kSplitterHandle = 4;
// Below the toolbar (30), the option row (28), the result list and the splitter's handle, above the
// status bar (19).
constexpr int kLowerPaneHeight = kDesignedHeight - 30 - 28 - kResultPaneHeight - kSplitterHandle - 19;
constexpr int kKeywordPaneWidth = 233;

// The one control name kept from the window's old design: the tray icon's failure messages carry
// it ("antTaskbarIcon1.UpDate failed"), and they stay as users know them.
constexpr const char* kTrayIconFormName = "antTaskbarIcon1";

// A panel whose one control fills the area inside its bevels.
QFrame* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    setPanelBevels(*panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

// A splitter between two panes that the user may move but never close.
QSplitter* makeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name) {
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kSplitterHandle);
    return splitter;
}

} // namespace

void MainWindow::buildLayout() {
    setObjectName(QStringLiteral("mainWindow"));
    buildToolbar();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    buildOptionRow();
    column->addWidget(m_optionRow);
    buildWorkArea();
    buildStatusBar();
    buildTrayMenu();
    applyWindowLook();
}

void MainWindow::buildToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setFixedHeight(30);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    // In Command order.
    struct ToolbarEntry {
        const char* name;
        const char* caption;
        const char* hint;
        Glyph glyph;
        void (MainWindow::*command)();
    };
    static const ToolbarEntry buttons[] = {
        {"searchButton", "搜索", "开始定向搜索", Glyph::Search, &MainWindow::search},
        {"stopButton", "终止", "终止定向搜索", Glyph::Stop, &MainWindow::stop},
        {"saveButton", "保存", "保存搜索结果", Glyph::Save, &MainWindow::saveResults},
        {"saveProgressButton", "进程", "保存搜索进程", Glyph::Progress, &MainWindow::saveProgress},
        {"createKeywordListButton", "创建", "创建搜索文件", Glyph::Create, &MainWindow::createKeywordList},
        {"mergeButton", "合并", "合并文件去重", Glyph::Merge, &MainWindow::mergeTextFiles},
        {"homePageButton", "主页", "访问软件网站", Glyph::Home, &MainWindow::openHomePage},
        {"aboutButton", "关于", "关于本软件", Glyph::About, &MainWindow::showAbout},
        {"exitButton", "退出", "退出软件系统", Glyph::Exit, &MainWindow::exitProgram},
    };
    static_assert(std::size(buttons) == std::tuple_size_v<decltype(m_commandButtons)>);
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const ToolbarEntry& entry = buttons[i];
        auto* button = new QToolButton(m_toolbar);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setText(QString::fromUtf8(entry.caption));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setIcon(toolbarGlyph(entry.glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFixedSize(55, 23);
        connect(button, &QToolButton::clicked, this, entry.command);
        m_toolbar->addWidget(button);
        m_commandButtons[i] = button;
    }
}

void MainWindow::buildOptionRow() {
    auto* row = new OptionRow(this);
    row->setObjectName(QStringLiteral("optionRow"));
    setPanelBevels(*row);
    row->setFixedHeight(28);
    m_optionRow = row;

    using Content = OptionRow::Content;
    m_pacingLabel = new QLabel(QStringLiteral("速度[秒]："));
    row->addControl(m_pacingLabel, 6, 60, Content::Text);
    m_pacingBox = new QSpinBox;
    m_pacingBox->setRange(1, 1000);
    m_pacingBox->setValue(5);
    row->addControl(m_pacingBox, 66, 42, Content::Field);
    m_dropDuplicatesBox = new QCheckBox(QStringLiteral("去重"));
    m_dropDuplicatesBox->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    row->addControl(m_dropDuplicatesBox, 110, 48, Content::Text);
    // Beside 去重; the controls after it keep their places relative to one another.
    m_newResultsOnlyBox = new QCheckBox(QStringLiteral("只要新结果"));
    m_newResultsOnlyBox->setObjectName(QStringLiteral("newResultsOnlyBox"));
    m_newResultsOnlyBox->setLayoutDirection(Qt::RightToLeft);
    row->addControl(m_newResultsOnlyBox, 158, kNewResultsOnlyWidth, Content::Text);
    constexpr int shift = kNewResultsOnlyWidth;
    m_kindLabel = new QLabel(QStringLiteral("项目："));
    row->addControl(m_kindLabel, 160 + shift, 40, Content::Text);

    // In ContactKind order.
    struct KindEntry {
        const char* name;
        const char* caption;
    };
    static const KindEntry kinds[] = {
        {"emailButton", "电邮"}, {"faxButton", "传真"},        {"mobileButton", "手机"},
        {"qqButton", "QQ号"},    {"webAddressButton", "网址"},
    };
    static_assert(std::size(kinds) == std::tuple_size_v<decltype(m_kindButtons)>);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kinds[i].caption));
        button->setObjectName(QString::fromLatin1(kinds[i].name));
        row->addControl(button, 200 + shift + 48 * static_cast<int>(i), 48, Content::Text);
        m_kindButtons[i] = button;
    }
    kindButton(extract::ContactKind::Email)->setChecked(true);

    m_engineSelector = new EngineSelector;
    m_engineSelector->setObjectName(QStringLiteral("engineSelector"));
    row->addControl(m_engineSelector, 440 + shift, 153, Content::Field); // the last control: stretches
}

void MainWindow::fillEngineSelector() {
    std::vector<EngineChoice> choices;
    for (const harvest::Engine* engine : m_run->engines().engines()) {
        choices.push_back({engineName(*engine), QString::fromStdString(engine->baseUrl())});
    }
    m_engineSelector->setEngines(choices);
}

// The designed sizes are where the panes start: the result list 139 high, the keyword list 233
// wide. The splitters let the user move them; the result list and the browser take the room a
// larger window gives.
void MainWindow::buildWorkArea() {
    auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    m_resultSplitter = makeSplitter(Qt::Vertical, centralWidget(), "resultSplitter");

    QFrame* resultPanel = makePanel(m_resultSplitter, "resultPanel");
    m_resultList = new ResultListView(resultPanel);
    m_resultList->setObjectName(QStringLiteral("resultList"));
    m_resultList->setRootIsDecorated(false);
    m_resultList->setItemsExpandable(false);
    m_resultList->setUniformRowHeights(true);
    m_resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultList->header()->setStretchLastSection(true); // the one column grows with the list
    m_resultList->setAddressOpener(
        [this](const QString& address) { openAddress(address, QStringLiteral("无法打开浏览器，请复制以下网址：")); });
    resultPanel->layout()->addWidget(m_resultList);
    m_resultSplitter->addWidget(resultPanel);

    m_keywordSplitter = makeSplitter(Qt::Horizontal, m_resultSplitter, "keywordSplitter");
    QFrame* keywordPanel = makePanel(m_keywordSplitter, "keywordPanel");
    m_keywordEditor = new KeywordEditor(keywordPanel);
    m_keywordEditor->setObjectName(QStringLiteral("keywordEditor"));
    m_keywordEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_keywordEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList sample;
    for (const char* line : kSampleKeywordLines) {
        sample << QString::fromUtf8(line);
    }
    m_keywordEditor->setPlainText(sample.join(QLatin1Char('\n')));
    keywordPanel->layout()->addWidget(m_keywordEditor);
    m_keywordSplitter->addWidget(keywordPanel);

    QFrame* browserPanel = makePanel(m_keywordSplitter, "browserPanel");
    QFrame* browserFrame = makePanel(browserPanel, "browserFrame");
    browserPanel->layout()->addWidget(browserFrame);
    m_browserView = new QWebEngineView(browserFrame);
    m_browserView->setObjectName(QStringLiteral("browserView"));
    browserFrame->layout()->addWidget(m_browserView);
    m_keywordSplitter->addWidget(browserPanel);
    m_keywordSplitter->setStretchFactor(0, 0);
    m_keywordSplitter->setStretchFactor(1, 1);
    m_keywordSplitter->setSizes({kKeywordPaneWidth, kDesignedWidth - kKeywordPaneWidth - kSplitterHandle});

    m_resultSplitter->addWidget(m_keywordSplitter);
    m_resultSplitter->setStretchFactor(0, 1);
    m_resultSplitter->setStretchFactor(1, 2);
    m_resultSplitter->setSizes({kResultPaneHeight, kLowerPaneHeight});
    column->addWidget(m_resultSplitter, 1);
}

void MainWindow::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setFixedHeight(19);
    m_statusBar->setSizeGripEnabled(true);
    const int widths[] = {39, 50, 39, 50, 39, 50, 50};
    const QString texts[] = {QStringLiteral("总数："),
                             {},
                             QStringLiteral("进程："),
                             {},
                             QStringLiteral("结果："),
                             {},
                             fromGbk(program::kSupportContactLine)};
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(texts[i], m_statusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(widths[i]);
        if (i < 6) {
            panel->setFixedWidth(widths[i]);
        }
        m_statusBar->addWidget(panel, i < 6 ? 0 : 1);
        m_statusPanels[static_cast<std::size_t>(i)] = panel;
    }
    setStatusBar(m_statusBar);
}

void MainWindow::buildTrayMenu() {
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    QMenu& menu = *m_trayMenu;
    QAction* show = menu.addAction(QStringLiteral("显示主程序(&S)"), this, &MainWindow::showFromTray);
    QAction* hide = menu.addAction(QStringLiteral("最小化显示(&M)"), this, &MainWindow::hideToTray);
    QAction* contact = menu.addAction(QStringLiteral("与我们联系(&L)"), this, &MainWindow::writeToSupport);
    QAction* homePage = menu.addAction(QStringLiteral("访问Corvale主页(&V)"), this, &MainWindow::openHomePage);
    QAction* about = menu.addAction(QStringLiteral("关于本软件(&A)"), this, &MainWindow::showAbout);
    menu.addSeparator();
    QAction* exit = menu.addAction(QStringLiteral("退 出(&Exit)"), this, &MainWindow::exitFromTray);
    m_trayActions = {show, hide, contact, homePage, about, exit}; // in TrayCommand order
    trayAction(TrayCommand::ShowWindow)->setEnabled(false);

    // The tray icon is in the notification area before the window is shown.
    m_trayIcon = m_notificationArea ? new TrayIcon(this, std::move(m_notificationArea)) : new TrayIcon(this);
    m_trayIcon->setObjectName(QString::fromLatin1(kTrayIconFormName));
    m_trayIcon->setIcon(programIcon());
    m_trayIcon->setHint(program::kTitle);
    m_trayIcon->setPopupMenu(m_trayMenu);
    m_trayIcon->onClick = [this](QObject*) { showFromTray(); };
    m_trayIcon->onMessageClick = [this](QObject*) { showFromTray(); };
    m_trayIcon->setVisible(true);
}

void MainWindow::applyWindowLook() {
    setWindowTitle(fromGbk(program::mainWindowCaption()));
    // The taskbar names the program by its title, not by the long caption.
    setWindowIconText(applicationTitle());
    mirrorIconNameToX11(*this);
    setWindowIcon(programIcon());
    resize(kDesignedWidth, kDesignedHeight);
}

} // namespace tarnwick::shell
