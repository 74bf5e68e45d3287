/*
 * An editable combo box where each item's text is an engine name and its UserRole data is the base
 * URL. namedEntry resolves the edit text to an entry, and engineText, the tooltip and the popup
 * highlight all use it. setText maps a base URL back to a name.
 */
#include "shell/mainwindow/EngineSelector.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "shell/mainwindow/EngineListDelegate.h"

namespace tarnwick::shell {

EngineSelector::EngineSelector(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text is never added as an entry.
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new EngineListDelegate(this));
    // Taking an entry from the list leaves the cursor, and so the view, at the text's end.
    connect(this, &QComboBox::currentIndexChanged, this, &EngineSelector::showTextFromStart);
    connect(this, &QComboBox::textActivated, this, &EngineSelector::showTextFromStart);
    connect(this, &QComboBox::editTextChanged, this, &EngineSelector::textChanged);
}

void EngineSelector::setEngines(const std::vector<EngineChoice>& engines) {
    clear();
    for (const EngineChoice& engine : engines) {
        addItem(engine.name, engine.baseUrl);
        // Each entry's tooltip in the list is its base URL.
        setItemData(count() - 1, engine.baseUrl, Qt::ToolTipRole);
    }
    if (count() > 0) {
        // Passing the first base URL through setText makes that entry current and shows its name.
        setText(itemData(0).toString());
    }
    updateGeometry();
}

QSize EngineSelector::minimumSizeHint() const {
    QSize least = QComboBox::minimumSizeHint();
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Wraps the widest item text in the combo's frame and arrow. The result is never narrower than
    // the base hint.
    const QSize needed = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, least.height()), this);
    least.setWidth(std::max(least.width(), needed.width()));
    return least;
}

int EngineSelector::namedEntry() const {
    const QString text = currentText();
    // Checked first because findText returns the earliest match, which would lose an entry picked
    // from among duplicate names.
    if (currentIndex() >= 0 && itemText(currentIndex()) == text) {
        return currentIndex(); // of entries of the same name, the one taken from the list
    }
    const int byName = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name match wins over a URL match. A typed base URL of row 1 gives findText -1, then
    // findData 1.
    return byName >= 0 ? byName : findData(text, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString EngineSelector::engineText() const {
    const int named = namedEntry();
    return named >= 0 ? itemData(named).toString() : currentText();
}

void EngineSelector::setText(const QString& text) {
    const int byUrl = findData(text, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (byUrl >= 0) {
        setCurrentIndex(byUrl);
    }
    setEditText(byUrl >= 0 ? itemText(byUrl) : text);
    showTextFromStart();
}

void EngineSelector::showPopup() {
    const int named = namedEntry();
    // The named entry becomes current so the list highlights it. setCurrentIndex replaces the edit
    // text, so the typed text is put back.
    if (named >= 0 && named != currentIndex()) {
        const QString text = currentText();
        setCurrentIndex(named);
        setEditText(text); // the text stays as it is
    }
    view()->setMinimumWidth(listWidth());
    QComboBox::showPopup();
    // When the text names nothing, the selection is cleared so the stale current entry is not
    // shown as chosen.
    if (named < 0) {
        view()->selectionModel()->clear();
    }
}

int EngineSelector::listWidth() const {
    const QAbstractItemView& list = *view();
    // A negative column hint counts as zero.
    const int entries = std::max(0, list.sizeHintForColumn(0));
    // The scroll bar's width is added only when the entries exceed the visible count.
    const int scrollBar = count() > maxVisibleItems() ? list.verticalScrollBar()->sizeHint().width() : 0;
    return entries + 2 * list.frameWidth() + scrollBar;
}

void EngineSelector::showTextFromStart() {
    if (QLineEdit* field = lineEdit()) {
        field->setCursorPosition(0);
    }
}

void EngineSelector::textChanged(const QString& /*text*/) {
    const int named = namedEntry();
    // The tooltip is empty when the text names no engine.
    setToolTip(named >= 0 ? itemData(named).toString() : QString());
}

} // namespace tarnwick::shell
