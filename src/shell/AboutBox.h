#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace tarnwick::shell {

class LinkLabel;

// The about box: the program's pictures and name, the maker's addresses as links, and an OK
// button. Always on top, centred on the screen, shown modally by the about command.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    // The box's links, top to bottom.
    enum class Link {
        MakerSite, // the maker's web site
        HomePage,  // the home page, opening the maker's second address
        Support,   // the support contact line, opening a mail to support
    };

    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // The panel that fills the box and holds everything else.
    QFrame* panel() const { return m_panel; }
    QLabel* iconPicture() const { return m_iconPicture; }
    QLabel* bannerPicture() const { return m_bannerPicture; }
    QLabel* productName() const { return m_productName; }
    LinkLabel* link(Link which) const { return m_links.at(static_cast<std::size_t>(which)); }
    QPushButton* okButton() const { return m_okButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createPictures();
    void createLinks();

    QFrame* m_panel = nullptr;
    QLabel* m_iconPicture = nullptr;
    QLabel* m_productName = nullptr;
    QLabel* m_bannerPicture = nullptr;
    std::array<LinkLabel*, 3> m_links{}; // in Link order
    QPushButton* m_okButton = nullptr;
};

} // namespace tarnwick::shell
