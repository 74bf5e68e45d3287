#include "shell/Dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "text/Error.h"

namespace tarnwick::shell {

QString applicationTitle() {
    return fromGbk(program::kTitle);
}

void showErrorMessage(Dialogs& dialogs, QWidget* parent, const std::string& gbkMessage) {
    dialogs.error(parent, fromGbk(errorDisplayText(gbkMessage)));
}

namespace {

void configure(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty()) {
        dialog.setDirectory(request.directory);
    }
    if (!request.proposedName.isEmpty()) {
        dialog.selectFile(request.proposedName);
    }
}

// The extension of a filter of one pattern "*.ext" ("CSV 文件(*.csv)" gives "csv"); empty otherwise.
QString filterSuffix(const QString& filter) {
    static const QRegularExpression onePattern(QStringLiteral("\\(\\*\\.([^*?. ]+)\\)$"));
    const QRegularExpressionMatch match = onePattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A save dialog in which a name typed without an extension gets the one of the filter chosen
// when it is accepted ("CSV 文件(*.csv)" gives ".csv"), or the request's own for a filter of
// many patterns (such as "*.*").
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, QString requestSuffix)
        : QFileDialog(parent), m_requestSuffix(std::move(requestSuffix)) {}

    void accept() override {
        const QString suffix = filterSuffix(selectedNameFilter());
        setDefaultSuffix(suffix.isEmpty() ? m_requestSuffix : suffix);
        QFileDialog::accept();
    }

private:
    QString m_requestSuffix;
};

// A box with one "确定" button.
void showOkBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse); // an address or a file name to copy
    box.exec();
}

} // namespace

QString QtDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    SaveDialog dialog(parent, request.defaultSuffix);
    configure(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QStringList QtDialogs::openFileNames(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    configure(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

bool QtDialogs::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("确认"), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是[&Y]"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否[&N]"));
    // Esc and the box's own close box answer No: a key pressed to dismiss a box must never end
    // the program, least of all during a run.
    box.setEscapeButton(box.button(QMessageBox::No));
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void QtDialogs::information(QWidget* parent, const QString& text) {
    showOkBox(parent, QMessageBox::Information, QStringLiteral("信息"), text);
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    showOkBox(parent, QMessageBox::NoIcon, applicationTitle(), text);
}

void QtDialogs::error(QWidget* parent, const QString& text) {
    showOkBox(parent, QMessageBox::Critical, applicationTitle(), text);
}

std::optional<QString> QtDialogs::inputText(QWidget* parent, const QString& title, const QString& prompt,
                                            const QString& initialText, int maxLength) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(maxLength);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

} // namespace tarnwick::shell
