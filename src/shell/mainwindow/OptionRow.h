#pragma once

#include <QFrame>

namespace tarnwick::shell {

// The option row's panel: controls sit at fixed x positions; the last one (the engine selector)
// stretches with the panel's right edge.
class OptionRow : public QFrame {
    Q_OBJECT
public:
    explicit OptionRow(QWidget* parent = nullptr);
    void setStretchingChild(QWidget* child) { m_stretching = child; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_stretching = nullptr;
};

} // namespace tarnwick::shell
