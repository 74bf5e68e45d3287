#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

namespace tarnwick::shell {

// A numbered list of icons a component can take its picture from.
class IconImageList : public QObject {
public:
    explicit IconImageList(QObject* owner = nullptr) : QObject(owner) {}

    void add(const QIcon& icon) { m_icons.append(icon); }
    qsizetype count() const { return m_icons.size(); }
    // The icon at the index, or an empty icon when there is none.
    QIcon icon(qsizetype index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }

private:
    QList<QIcon> m_icons;
};

} // namespace tarnwick::shell
