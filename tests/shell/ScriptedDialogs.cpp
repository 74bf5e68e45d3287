#include "ScriptedDialogs.h"

namespace tarnwick::testing {

namespace {
template <typename T> T takeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) {
        return fallback;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
} // namespace

QString ScriptedDialogs::saveFileName(QWidget* /*parent*/, const shell::FileDialogRequest& request) {
    fileRequests.push_back(request);
    return takeFront(m_saveNames, QString());
}

QStringList ScriptedDialogs::openFileNames(QWidget* /*parent*/, const shell::FileDialogRequest& request) {
    fileRequests.push_back(request);
    return takeFront(m_openNames, QStringList());
}

bool ScriptedDialogs::confirm(QWidget* /*parent*/, const QString& text) {
    questions << text;
    return takeFront(m_answers, true);
}

std::optional<QString> ScriptedDialogs::inputText(QWidget* /*parent*/, const QString& title, const QString& /*prompt*/,
                                                  const QString& initialText, int /*maxLength*/) {
    prompts << title << initialText;
    const QString text = takeFront(m_texts, QString());
    if (text.isNull()) {
        return std::nullopt;
    }
    return text;
}

} // namespace tarnwick::testing
