#include "shell/AboutBox.h"

#include "shell/JpegImage.h"
#include "shell/PanelBevels.h"
#include "shell/ProgramIcon.h"
#include "shell/ProgramInfo.h"
#include "shell/QtText.h"
#include "shell/components/LinkLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tarnwick::shell {

namespace {

// "宋体" 9 points; Debian has no such face, so WenQuanYi Zen Hei stands in for it.
QFont songTypeface() {
    QFont font;
    font.setFamilies({fromGbk("\xCB\xCE\xCC\xE5"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSize(9);
    return font;
}

// The box's own font: "MS Sans Serif", 11 pixels high (the desktop's stand-in where it is missing).
QFont formFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// A label showing a picture of the program's resources, sized to the picture.
QLabel* pictureLabel(QWidget* parent, const QString& resource, QPoint at) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    const DecodedJpeg picture = readJpegFile(resource);
    if (picture.ok())
        label->setPixmap(QPixmap::fromImage(picture.image));
    label->move(at);
    label->resize(picture.ok() ? picture.image.size() : QSize());
    return label;
}

LinkLabel* link(QWidget* parent, QRect geometry, const std::string& caption, const std::string& target) {
    auto* label = new LinkLabel(parent);
    label->setGeometry(geometry);
    label->SetCaption(caption);
    label->SetURL(target);
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    initShellResources();
    setWindowTitle(fromGbk("\xB9\xD8\xD3\xDA\xB1\xBE\xC8\xED\xBC\xFE")); // 关于本软件
    setWindowIcon(programIcon());
    setFont(formFont());
    setFixedSize(272, 190);

    Panel1 = new QFrame(this);
    setPanelBevels(*Panel1);
    Panel1->setGeometry(rect());

    createPictures();
    createLinks();

    OKButton = new QPushButton(fromGbk("\xC8\xB7 \xB6\xA8"), Panel1); // 确 定
    OKButton->setFont(songTypeface());
    OKButton->setGeometry(207, 156, 50, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TForm2::OKButtonClick);
}

TForm2::~TForm2() = default;

void TForm2::createPictures() {
    ProgramIcon = pictureLabel(Panel1, QStringLiteral(":/about/program-icon.jpg"), QPoint(20, 8));
    Image1 = pictureLabel(Panel1, QStringLiteral(":/about/banner.jpg"), QPoint(20, 64));

    ProductName = new QLabel(fromGbk(program::kTitle), Panel1);
    QFont nameFont = songTypeface();
    nameFont.setBold(true);
    ProductName->setFont(nameFont);
    QPalette blueText = ProductName->palette();
    blueText.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ProductName->setPalette(blueText);
    ProductName->move(104, 16);
    ProductName->adjustSize();
}

void TForm2::createLinks() {
    cwHyperLink1 = link(Panel1, QRect(16, 88, 181, 15), program::kMakerSiteCaption, program::kMakerSite);
    cwHyperLink3 = link(Panel1, QRect(16, 108, 130, 15), program::kHomePage, program::kSecondSite);
    cwHyperLink2 = link(Panel1, QRect(16, 130, 198, 15), program::kSupportContactLine, program::supportMailTarget());
}

void TForm2::OKButtonClick() {
    accept();
}

void TForm2::showEvent(QShowEvent* event) {
    // Centred on the screen even when a parent window would centre it over itself.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

} // namespace tarnwick::shell
