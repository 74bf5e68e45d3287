// The real message boxes and prompt, answered by a timer that acts on the modal box once it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WhenShown.h"
#include "WindowTestMain.h"
#include "shell/Dialogs.h"

using tarnwick::shell::QtDialogs;
using tarnwick::testing::whenShown;

namespace {

// Finds a message box button whose text matches exactly, including the '&' access-key mark; it
// returns nullptr when none matches.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

// Drives the real QtDialogs. Each whenShown handler is registered before the call that shows the
// modal box, and the handler then answers it.
class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void confirmAgreesOnlyOnYes_data();
    void confirmAgreesOnlyOnYes();
    void errorBoxCarriesTheApplicationTitle();
    void promptReturnsTheTextOrNothing();
    void savedNameTakesTheChosenFiltersExtension_data();
    void savedNameTakesTheChosenFiltersExtension();
};

// The rows click either button, press Y, press Esc or close the box; only Yes and the Y key return
// true.
void QtDialogsTest::confirmAgreesOnlyOnYes_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("mayClose");
    QTest::newRow("No") << QStringLiteral("否[&N]") << false;
    QTest::newRow("Yes") << QStringLiteral("是[&Y]") << true;
    QTest::newRow("Y key") << QStringLiteral("Y") << true;
    QTest::newRow("Esc") << QStringLiteral("Esc") << false;
    QTest::newRow("closed with its close box") << QString() << false;
}

void QtDialogsTest::confirmAgreesOnlyOnYes() {
    QFETCH(QString, action);
    QFETCH(bool, mayClose);
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        icon = box.icon();
        // An empty action closes the box through its close box, which counts as No, just like Esc.
        if (action.isEmpty()) {
            box.close();
        } else if (action == QStringLiteral("Esc")) {
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (action == QStringLiteral("Y")) {
            QTest::keyClick(&box, Qt::Key_Y); // the access key of 是[&Y]
        } else {
            buttonWithText(box, action)->click();
        }
    });
    QtDialogs dialogs;
    // Apart from the answer, the box must carry the title 确认 and the question icon.
    QCOMPARE(dialogs.confirm(nullptr, QStringLiteral("确认退出Tarnwick吗?")), mayClose);
    QCOMPARE(title, QStringLiteral("确认"));
    QCOMPARE(icon, QMessageBox::Question);
}

// Its text can be selected and copied (a file name, an address).
void QtDialogsTest::errorBoxCarriesTheApplicationTitle() {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextInteractionFlags interaction;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        interaction = box.textInteractionFlags();
        // The error box offers an OK button captioned 确定.
        buttonWithText(box, QStringLiteral("确定"))->click();
    });
    QtDialogs dialogs;
    dialogs.error(nullptr, QStringLiteral("Cannot create file /x."));
    // The title is the program name and version, the same text the main window's title starts
    // with.
    QCOMPARE(title, QStringLiteral("『Tarnwick』 V2.5"));
    QCOMPARE(text, QStringLiteral("Cannot create file /x."));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(interaction.testFlag(Qt::TextSelectableByMouse));
}

// The line edit gets its maxLength from the last argument, and the default text is preselected so
// that typing replaces it. Accepting returns the edited text.
void QtDialogsTest::promptReturnsTheTextOrNothing() {
    QtDialogs dialogs;
    int maxLength = 0;
    QString selected;
    whenShown<QInputDialog>([&](QInputDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        maxLength = edit->maxLength();
        selected = edit->selectedText();
        edit->setText(QStringLiteral("3"));
        dialog.accept();
    });
    QCOMPARE(
        dialogs.inputText(nullptr, QStringLiteral("搜索参数设置"), QStringLiteral("请输入"), QStringLiteral("12"), 255),
        std::optional<QString>(QStringLiteral("3")));
    QCOMPARE(maxLength, 255);
    QCOMPARE(selected, QStringLiteral("12"));

    // Rejecting the prompt yields an empty optional rather than an empty string.
    whenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    QVERIFY(!dialogs.inputText(nullptr, QStringLiteral("搜索参数设置"), QStringLiteral("请输入"), QStringLiteral("0"),
                               255));
}

// Filter 0 is text and 1 is CSV. Filter 2, all files, falls back to the request's default suffix
// txt, and a typed extension stays even under the CSV filter.
void QtDialogsTest::savedNameTakesTheChosenFiltersExtension_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("text filter") << 0 << QStringLiteral("results") << QStringLiteral("results.txt");
    QTest::newRow("CSV filter") << 1 << QStringLiteral("results") << QStringLiteral("results.csv");
    QTest::newRow("all files: the request's own") << 2 << QStringLiteral("results") << QStringLiteral("results.txt");
    QTest::newRow("typed extension kept") << 1 << QStringLiteral("results.txt") << QStringLiteral("results.txt");
}

// The extension a name typed without one gets follows the filter the user picks.
void QtDialogsTest::savedNameTakesTheChosenFiltersExtension() {
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        // fileTypeCombo and fileNameEdit are the object names of Qt's own file dialog widgets, so
        // this test relies on the non-native dialog.
        dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setCurrentIndex(filter);
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        QMetaObject::invokeMethod(&dialog, "accept"); // the Save button's slot
    });
    QtDialogs dialogs;
    // The request gives the title, the three filters, the default suffix txt, the temporary folder
    // to start in, and an empty last field.
    const QString path = dialogs.saveFileName(
        nullptr,
        {QStringLiteral("搜索结果保存为"),
         {QStringLiteral("Text files(*.txt)"), QStringLiteral("CSV 文件(*.csv)"), QStringLiteral("All files(*.*)")},
         QStringLiteral("txt"),
         folder.path(),
         QString()});
    QCOMPARE(QFileInfo(path).fileName(), saved);
}

TARNWICK_QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
