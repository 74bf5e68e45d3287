#include "shell/mainwindow/EngineSelector.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace tarnwick::shell {

EngineSelector::EngineSelector(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Taking an entry from the list leaves the cursor, and so the view, at the text's end.
    connect(this, &QComboBox::currentIndexChanged, this, &EngineSelector::showTextFromStart);
    connect(this, &QComboBox::textActivated, this, &EngineSelector::showTextFromStart);
}

void EngineSelector::setText(const QString& text) {
    const int named = findText(text);
    if (named >= 0) {
        setCurrentIndex(named);
    }
    setEditText(text);
    showTextFromStart();
}

void EngineSelector::showPopup() {
    const int named = findText(currentText());
    if (named >= 0 && named != currentIndex()) {
        setCurrentIndex(named); // the text stays as it is
    }
    view()->setMinimumWidth(listWidth());
    QComboBox::showPopup();
    if (named < 0) {
        view()->selectionModel()->clear();
    }
}

int EngineSelector::listWidth() const {
    const QAbstractItemView& list = *view();
    const int entries = std::max(0, list.sizeHintForColumn(0));
    const int scrollBar = count() > maxVisibleItems() ? list.verticalScrollBar()->sizeHint().width() : 0;
    return entries + 2 * list.frameWidth() + scrollBar;
}

void EngineSelector::showTextFromStart() {
    if (QLineEdit* field = lineEdit()) {
        field->setCursorPosition(0);
    }
}

} // namespace tarnwick::shell
