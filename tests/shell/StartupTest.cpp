// The window program's application-wide settings.
#include "shell/Startup.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace tarnwick::shell {
namespace {

using testing::TempDir;

// A text of Qt's own (the cancel button of its dialogs), as it reads with the translators installed.
QString qtCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Where Qt's Chinese texts are looked for, and whether they are there to be loaded.
struct TranslationsCase {
    const char* name;
    std::function<QString(const TempDir&)> folder;
    bool loads;
};

void PrintTo(const TranslationsCase& c, std::ostream* out) {
    *out << c.name;
}

class QtTranslationsTest : public ::testing::TestWithParam<TranslationsCase> {};

// The program starts in any case; Qt's texts are Chinese only where the file can be read.
TEST_P(QtTranslationsTest, InstallsChineseTextsOrLeavesQtsEnglish) {
    const TempDir dir;
    const QString before = qtCancel();
    QTranslator* translator = installQtTranslations(*QCoreApplication::instance(), GetParam().folder(dir));
    const QString installed = qtCancel();
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    EXPECT_EQ(translator != nullptr, GetParam().loads);
    EXPECT_EQ(installed, GetParam().loads ? QStringLiteral("取消") : before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, QtTranslationsTest,
    ::testing::Values(TranslationsCase{"QtsOwnFolder", [](const TempDir&) { return qtTranslationsFolder(); }, true},
                      TranslationsCase{"MissingFolder",
                                       [](const TempDir& dir) { return QString::fromStdString(dir.file("missing")); },
                                       false},
                      TranslationsCase{"FolderWithoutTheFile",
                                       [](const TempDir& dir) { return QString::fromStdString(dir.path()); }, false},
                      TranslationsCase{"DamagedFile",
                                       [](const TempDir& dir) {
                                           dir.write("qtbase_zh_CN.qm", "not a translation file");
                                           return QString::fromStdString(dir.path());
                                       },
                                       false}),
    testing::CaseName());

// A window that sets no icon of its own (the keyword list builder) shows the program's icon, and
// Qt's dialogs speak Chinese.
TEST(SetUpApplication, GivesEveryWindowTheProgramIconAndQtChineseTexts) {
    ASSERT_TRUE(QApplication::windowIcon().isNull());
    setUpApplication(*qApp);
    const QDialog window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(qtCancel(), QStringLiteral("取消"));
}

} // namespace
} // namespace tarnwick::shell
