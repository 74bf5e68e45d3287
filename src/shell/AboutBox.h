#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tarnwick::shell {

class LinkLabel;

// The about box: the program's pictures and name, the maker's addresses as links, and an OK
// button. Always on top, centred on the screen, shown modally by the about command.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Image1;
    LinkLabel* cwHyperLink1; // the maker's web site
    LinkLabel* cwHyperLink3; // the home page, opening the maker's second address
    LinkLabel* cwHyperLink2; // the support contact line, opening a mail to support
    QPushButton* OKButton;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createPictures();
    void createLinks();
};

} // namespace tarnwick::shell
