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

// A panel whose one control fills the area inside its bevels.
QFrame* makePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    setPanelBevels(*panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

} // namespace

void TForm1::buildLayout() {
    setObjectName(QStringLiteral("Form1"));
    buildToolbar();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    buildOptionRow();
    column->addWidget(Panel4);
    buildWorkArea();
    buildStatusBar();
    buildTrayMenu();
    applyWindowLook();
}

void TForm1::buildToolbar() {
    CoolBar1 = new QToolBar(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setMovable(false);
    CoolBar1->setFloatable(false);
    CoolBar1->setFixedHeight(30);
    CoolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    CoolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CoolBar1->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, CoolBar1);

    struct ToolbarEntry {
        QToolButton* TForm1::*button;
        const char* name;
        const char* caption;
        const char* hint;
        Glyph glyph;
        void (TForm1::*command)();
    };
    static const ToolbarEntry buttons[] = {
        {&TForm1::SpeedButton2, "SpeedButton2", "搜索", "开始定向搜索", Glyph::Search, &TForm1::search},
        {&TForm1::SpeedButton3, "SpeedButton3", "终止", "终止定向搜索", Glyph::Stop, &TForm1::stop},
        {&TForm1::SpeedButton5, "SpeedButton5", "保存", "保存搜索结果", Glyph::Save, &TForm1::saveResults},
        {&TForm1::SpeedButton8, "SpeedButton8", "进程", "保存搜索进程", Glyph::Progress, &TForm1::saveProgress},
        {&TForm1::SpeedButton6, "SpeedButton6", "创建", "创建搜索文件", Glyph::Create, &TForm1::createKeywordList},
        {&TForm1::SpeedButton1, "SpeedButton1", "合并", "合并文件去重", Glyph::Merge, &TForm1::mergeTextFiles},
        {&TForm1::SpeedButton4, "SpeedButton4", "主页", "访问软件网站", Glyph::Home, &TForm1::openHomePage},
        {&TForm1::SpeedButton9, "SpeedButton9", "关于", "关于本软件", Glyph::About, &TForm1::showAbout},
        {&TForm1::SpeedButton10, "SpeedButton10", "退出", "退出软件系统", Glyph::Exit, &TForm1::exitProgram},
    };
    for (const ToolbarEntry& entry : buttons) {
        auto* button = new QToolButton(CoolBar1);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setText(QString::fromUtf8(entry.caption));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setIcon(toolbarGlyph(entry.glyph));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFixedSize(55, 23);
        connect(button, &QToolButton::clicked, this, entry.command);
        CoolBar1->addWidget(button);
        this->*entry.button = button;
    }
}

void TForm1::buildOptionRow() {
    auto* row = new OptionRow(this);
    row->setObjectName(QStringLiteral("Panel4"));
    setPanelBevels(*row);
    row->setFixedHeight(28);
    Panel4 = row;

    using Content = OptionRow::Content;
    Label4 = new QLabel(QStringLiteral("速度[秒]："));
    row->addControl(Label4, 6, 60, Content::Text);
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setRange(1, 1000);
    SpinEdit1->setValue(5);
    row->addControl(SpinEdit1, 66, 42, Content::Field);
    CheckBox1 = new QCheckBox(QStringLiteral("去重"));
    CheckBox1->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    row->addControl(CheckBox1, 110, 48, Content::Text);
    // Beside 去重; the controls after it keep their places relative to one another.
    NewResultsOnly = new QCheckBox(QStringLiteral("只要新结果"));
    NewResultsOnly->setObjectName(QStringLiteral("NewResultsOnly"));
    NewResultsOnly->setLayoutDirection(Qt::RightToLeft);
    row->addControl(NewResultsOnly, 158, kNewResultsOnlyWidth, Content::Text);
    constexpr int shift = kNewResultsOnlyWidth;
    Label1 = new QLabel(QStringLiteral("项目："));
    row->addControl(Label1, 160 + shift, 40, Content::Text);

    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    const char* const kinds[] = {"电邮", "传真", "手机", "QQ号", "网址"};
    for (int i = 0; i < 5; ++i) {
        *radios[i] = new QRadioButton(QString::fromUtf8(kinds[i]));
        (*radios[i])->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        row->addControl(*radios[i], 200 + shift + 48 * i, 48, Content::Text);
    }
    RadioButton1->setChecked(true);

    ComboBox1 = new EngineSelector;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    row->addControl(ComboBox1, 440 + shift, 153, Content::Field); // the last control: stretches
}

void TForm1::fillEngineSelector() {
    std::vector<EngineChoice> choices;
    for (const harvest::Engine* engine : m_run->engines().engines()) {
        choices.push_back({engineName(*engine), QString::fromStdString(engine->baseUrl())});
    }
    ComboBox1->setEngines(choices);
}

// The designed sizes are where the panes start: the result list 139 high, the keyword list 233
// wide. The splitters let the user move them; the result list and the browser take the room a
// larger window gives.
void TForm1::buildWorkArea() {
    auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    resultSplitter = new QSplitter(Qt::Vertical, centralWidget());
    resultSplitter->setObjectName(QStringLiteral("resultSplitter"));
    resultSplitter->setChildrenCollapsible(false);
    resultSplitter->setHandleWidth(kSplitterHandle);

    QFrame* panel1 = makePanel(resultSplitter);
    panel1->setObjectName(QStringLiteral("Panel1"));
    ListView1 = new ResultListView(panel1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setStretchLastSection(true); // the one column grows with the list
    ListView1->setAddressOpener(
        [this](const QString& address) { openAddress(address, QStringLiteral("无法打开浏览器，请复制以下网址：")); });
    panel1->layout()->addWidget(ListView1);
    resultSplitter->addWidget(panel1);

    keywordSplitter = new QSplitter(Qt::Horizontal, resultSplitter);
    keywordSplitter->setObjectName(QStringLiteral("keywordSplitter"));
    keywordSplitter->setChildrenCollapsible(false);
    keywordSplitter->setHandleWidth(kSplitterHandle);
    QFrame* panel3 = makePanel(keywordSplitter);
    panel3->setObjectName(QStringLiteral("Panel3"));
    Memo2 = new KeywordEditor(panel3);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList sample;
    for (const char* line : kSampleKeywordLines) {
        sample << QString::fromUtf8(line);
    }
    Memo2->setPlainText(sample.join(QLatin1Char('\n')));
    panel3->layout()->addWidget(Memo2);
    keywordSplitter->addWidget(panel3);

    QFrame* panel10 = makePanel(keywordSplitter);
    panel10->setObjectName(QStringLiteral("Panel10"));
    QFrame* panel11 = makePanel(panel10);
    panel11->setObjectName(QStringLiteral("Panel11"));
    panel10->layout()->addWidget(panel11);
    WebBrowser1 = new QWebEngineView(panel11);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    panel11->layout()->addWidget(WebBrowser1);
    keywordSplitter->addWidget(panel10);
    keywordSplitter->setStretchFactor(0, 0);
    keywordSplitter->setStretchFactor(1, 1);
    keywordSplitter->setSizes({kKeywordPaneWidth, kDesignedWidth - kKeywordPaneWidth - kSplitterHandle});

    resultSplitter->addWidget(keywordSplitter);
    resultSplitter->setStretchFactor(0, 1);
    resultSplitter->setStretchFactor(1, 2);
    resultSplitter->setSizes({kResultPaneHeight, kLowerPaneHeight});
    column->addWidget(resultSplitter, 1);
}

void TForm1::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(true);
    const int widths[] = {39, 50, 39, 50, 39, 50, 50};
    const QString texts[] = {QStringLiteral("总数："),
                             {},
                             QStringLiteral("进程："),
                             {},
                             QStringLiteral("结果："),
                             {},
                             fromGbk(program::kSupportContactLine)};
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(texts[i], StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(widths[i]);
        if (i < 6) {
            panel->setFixedWidth(widths[i]);
        }
        StatusBar1->addWidget(panel, i < 6 ? 0 : 1);
        m_statusPanels[static_cast<std::size_t>(i)] = panel;
    }
    setStatusBar(StatusBar1);
}

void TForm1::buildTrayMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N17 = PopupMenu1->addAction(QStringLiteral("显示主程序(&S)"), this, &TForm1::showFromTray);
    N18 = PopupMenu1->addAction(QStringLiteral("最小化显示(&M)"), this, &TForm1::hideToTray);
    N19 = PopupMenu1->addAction(QStringLiteral("与我们联系(&L)"), this, &TForm1::writeToSupport);
    N20 = PopupMenu1->addAction(QStringLiteral("访问Corvale主页(&V)"), this, &TForm1::openHomePage);
    N21 = PopupMenu1->addAction(QStringLiteral("关于本软件(&A)"), this, &TForm1::showAbout);
    N22 = PopupMenu1->addSeparator();
    N23 = PopupMenu1->addAction(QStringLiteral("退 出(&Exit)"), this, &TForm1::exitFromTray);
    N17->setEnabled(false);

    // The tray icon is in the notification area before the window is shown.
    antTaskbarIcon1 = m_notificationArea ? new TrayIcon(this, std::move(m_notificationArea)) : new TrayIcon(this);
    antTaskbarIcon1->setObjectName(QStringLiteral("antTaskbarIcon1"));
    antTaskbarIcon1->SetIcon(programIcon());
    antTaskbarIcon1->SetHint(program::kTitle);
    antTaskbarIcon1->SetPopupMenu(PopupMenu1);
    antTaskbarIcon1->OnClick = [this](QObject*) { showFromTray(); };
    antTaskbarIcon1->OnMessageClick = [this](QObject*) { showFromTray(); };
    antTaskbarIcon1->SetVisible(true);
}

void TForm1::applyWindowLook() {
    setWindowTitle(fromGbk(program::mainWindowCaption()));
    // The taskbar names the program by its title, not by the long caption.
    setWindowIconText(applicationTitle());
    mirrorIconNameToX11(*this);
    setWindowIcon(programIcon());
    resize(kDesignedWidth, kDesignedHeight);
}

} // namespace tarnwick::shell
