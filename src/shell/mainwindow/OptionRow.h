#pragma once

#include <QFrame>
#include <vector>

namespace tarnwick::shell {

// The option row's panel. Its controls stand at designed x positions and widths, made for 宋体;
// a wider face (the stand-in where 宋体 is missing) would make a text run into the next control.
// So a control whose text needs more room gets it, and the controls after it move right only as
// far as needed to keep clear of it; where the texts fit, the designed places stay. The last
// control stretches with the panel's right edge, and takes what room is left where the controls
// before it had to move. The row is never narrower than its controls need (the window's least
// width follows it), so every control stays whole and reachable.
class OptionRow : public QFrame {
    Q_OBJECT
public:
    // The least room between a control's text and the next control. A field's frame is its edge.
    static constexpr int kGap = 4;

    // A text (a label, a check box's or radio button's caption) widens its control when it needs
    // to; a field (spin edit, combo box) keeps its designed width.
    enum class Content { Text, Field };

    explicit OptionRow(QWidget* parent = nullptr);

    // Adds a control at its designed place, right of those added before.
    void addControl(QWidget* control, int x, int width, Content content);

    // As wide as the controls at their places, the last one at its least width.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Place {
        QWidget* control;
        int x;
        int width;
        Content content;
    };

    void arrange();
    // Each control's x, moved right as far as the texts before it need.
    std::vector<int> positions() const;
    static int neededWidth(const Place& place);
    static int roomAfter(const Place& place);

    std::vector<Place> m_places;
    int m_leastWidth = 0;
};

} // namespace tarnwick::shell
