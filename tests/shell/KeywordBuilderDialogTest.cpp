// The keyword list builder dialog over the tools core, with scripted file dialogs.
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "ScriptedDialogs.h"
#include "WindowTestMain.h"
#include "shell/KeywordBuilderDialog.h"
#include "support/FailingAllocations.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

using tarnwick::gbk::fromUtf8;
using tarnwick::shell::KeywordBuilderDialog;
using namespace tarnwick::testing;

// Each private slot is one test; a slot ending in _data supplies rows to the test slot of the same
// name.
class KeywordBuilderDialogTest : public QObject {
    Q_OBJECT
private slots:
    void buildsEveryProductWithEveryMarker_data();
    void buildsEveryProductWithEveryMarker();
    void buildingTwiceGivesTheSameList();
    void savesBuiltListWithCrLf();
    void saveFailureIsReportedAndDialogKeepsItsText();
    void exhaustedMemoryIsReportedAndDialogKeepsItsText();
};

void KeywordBuilderDialogTest::buildsEveryProductWithEveryMarker_data() {
    QTest::addColumn<QString>("products");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<QString>("built");
    // A null products string keeps the dialog's design-time lists. Each product line is paired
    // with every marker line, product first and products in the outer loop: four products times
    // two markers give eight lines, each ending in a newline.
    QTest::newRow("design-time lists") << QString() << QString()
                                       << QStringLiteral(
                                              "广州 服装 传真:\n广州 服装 FAX:\n广州 服饰 传真:\n广州 服饰 FAX:\n"
                                              "广州 制衣 传真:\n广州 制衣 FAX:\n广州 时装 传真:\n广州 时装 FAX:\n");
    // Both lists are needed: if either is empty, the built list is empty too.
    QTest::newRow("empty product list") << QStringLiteral("") << QStringLiteral("传真:") << QString();
    QTest::newRow("empty marker list") << QStringLiteral("广州") << QStringLiteral("") << QString();
    // Products "a ", "" and "b" with the marker "x" give "a " + " " + "x", then " x", then "b x".
    // The trailing newline of the marker text adds no empty marker, while the empty product line
    // is kept.
    QTest::newRow("empty lines and spaces kept")
        << QStringLiteral("a \n\nb") << QStringLiteral("x\n") << QStringLiteral("a  x\n x\nb x\n");
}

void KeywordBuilderDialogTest::buildsEveryProductWithEveryMarker() {
    QFETCH(QString, products);
    QFETCH(QString, markers);
    QFETCH(QString, built);
    ScriptedDialogs dialogs;
    KeywordBuilderDialog dialog(dialogs, QStringLiteral("/tmp"));
    // QStringLiteral("") is empty but not null, so only the first row skips setting the editors.
    if (!products.isNull()) {
        dialog.productEditor()->setPlainText(products);
        dialog.markerEditor()->setPlainText(markers);
    }
    dialog.build();
    QCOMPARE(dialog.builtListEditor()->toPlainText(), built);
}

void KeywordBuilderDialogTest::buildingTwiceGivesTheSameList() {
    ScriptedDialogs dialogs;
    KeywordBuilderDialog dialog(dialogs, QStringLiteral("/tmp"));
    dialog.build();
    const QString once = dialog.builtListEditor()->toPlainText();
    // The second build, this time through the button, must replace the list rather than append to
    // it.
    QTest::mouseClick(dialog.buildButton(), Qt::LeftButton);
    QCOMPARE(dialog.builtListEditor()->toPlainText(), once);
}

void KeywordBuilderDialogTest::savesBuiltListWithCrLf() {
    TempDir dir;
    ScriptedDialogs dialogs;
    KeywordBuilderDialog dialog(dialogs, QString::fromStdString(dir.path()));
    dialog.productEditor()->setPlainText(QStringLiteral("深圳 旅游"));
    // One marker ends in an ASCII colon, the other in a full-width one; both must pass through
    // unchanged.
    dialog.markerEditor()->setPlainText(QStringLiteral("mail:\n传真："));
    dialog.build();
    const std::string target = dir.file("keywords.txt");
    dialogs.setNextSaveFileName(QString::fromStdString(target));

    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);

    // The file is written in GBK with CRLF line endings, so the expected text is converted to GBK
    // before it is compared.
    QCOMPARE(readFile(target), fromUtf8("深圳 旅游 mail:\r\n深圳 旅游 传真：\r\n"));
    const auto& request = dialogs.fileRequests.at(0);
    QCOMPARE(request.title, QStringLiteral("生成搜索关键词列表文件"));
    QCOMPARE(request.proposedName, QStringLiteral("搜索关键词列表文件.txt"));
    QCOMPARE(request.directory, QString::fromStdString(dir.path()));
    QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
    QVERIFY(dialogs.errors.isEmpty());

    // No next save name is set here, so this request only checks that the proposed name does not
    // become the file saved just before.
    dialog.saveBuiltList(); // the next save proposes the same name again; cancelled
    QCOMPARE(dialogs.fileRequests.at(1).proposedName, QStringLiteral("搜索关键词列表文件.txt"));
}

void KeywordBuilderDialogTest::saveFailureIsReportedAndDialogKeepsItsText() {
    TempDir dir;
    ScriptedDialogs dialogs;
    KeywordBuilderDialog dialog(dialogs, QString::fromStdString(dir.path()));
    dialog.build();
    const QString built = dialog.builtListEditor()->toPlainText();
    // The parent folder does not exist, so the file cannot be created.
    dialogs.setNextSaveFileName(QString::fromStdString(dir.file("no-such-folder/k.txt")));

    dialog.saveBuiltList();

    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(dialogs.errors.first().startsWith(QStringLiteral("Cannot create file ")));
    QCOMPARE(dialog.builtListEditor()->toPlainText(), built);
    // A failed save must not create the missing folder.
    QVERIFY(!std::filesystem::exists(dir.file("no-such-folder")));
}

// 1000 products with 1000 markers build some 20 MB, more than the allocations allowed here (1 MiB
// and more fail); saving a built list of 2 MB fails likewise. Each is reported, and the dialog
// keeps what it showed.
void KeywordBuilderDialogTest::exhaustedMemoryIsReportedAndDialogKeepsItsText() {
    TempDir dir;
    ScriptedDialogs dialogs;
    KeywordBuilderDialog dialog(dialogs, QString::fromStdString(dir.path()));
    QString products;
    for (int i = 0; i < 1000; ++i) {
        products += QStringLiteral("product %1\n").arg(i);
    }
    dialog.productEditor()->setPlainText(products);
    dialog.markerEditor()->setPlainText(products);
    dialog.builtListEditor()->setPlainText(QStringLiteral("built before"));
    {
        // Allocations of 1 MiB (1,048,576 bytes) or more fail only inside this block, so the
        // checks after it can allocate freely.
        FailingAllocations exhausted(std::size_t{1} << 20);
        dialog.build();
    }
    // The failed build reports exactly one error and leaves the earlier text in place, so the
    // editor is not cleared before the build succeeds.
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Out of memory.")});
    QCOMPARE(dialog.builtListEditor()->toPlainText(), QStringLiteral("built before"));

    // 2 << 20 is 2,097,152 characters.
    const QString built = QString(2 << 20, QLatin1Char('k'));
    dialog.builtListEditor()->setPlainText(built);
    const std::string target = dir.file("keywords.txt");
    dialogs.setNextSaveFileName(QString::fromStdString(target));
    {
        FailingAllocations exhausted(std::size_t{1} << 20);
        dialog.saveBuiltList();
    }
    QCOMPARE(dialogs.errors.size(), 2);
    QCOMPARE(dialogs.errors.last(), QStringLiteral("Out of memory."));
    // The failed save leaves no file behind, not even a partial one.
    QVERIFY(!std::filesystem::exists(target));
    QCOMPARE(dialog.builtListEditor()->toPlainText(), built);
}

TARNWICK_QTEST_MAIN(KeywordBuilderDialogTest)
#include "KeywordBuilderDialogTest.moc"
