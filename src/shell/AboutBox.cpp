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

LinkLabel* makeLink(QWidget* parent, QRect geometry, const std::string& caption, const std::string& target) {
    auto* label = new LinkLabel(parent);
    label->setGeometry(geometry);
    label->setCaption(caption);
    label->setUrl(target);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    initShellResources();
    setWindowTitle(fromGbk("\xB9\xD8\xD3\xDA\xB1\xBE\xC8\xED\xBC\xFE")); // 关于本软件
    setWindowIcon(programIcon());
    setFont(formFont());
    setFixedSize(272, 190);

    m_panel = new QFrame(this);
    setPanelBevels(*m_panel);
    m_panel->setGeometry(rect());

    createPictures();
    createLinks();

    m_okButton = new QPushButton(fromGbk("\xC8\xB7 \xB6\xA8"), m_panel); // 确 定
    m_okButton->setFont(songTypeface());
    m_okButton->setGeometry(207, 156, 50, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox() = default;

void AboutBox::createPictures() {
    m_iconPicture = pictureLabel(m_panel, QStringLiteral(":/about/program-icon.jpg"), QPoint(20, 8));
    m_bannerPicture = pictureLabel(m_panel, QStringLiteral(":/about/banner.jpg"), QPoint(20, 64));

    m_productName = new QLabel(fromGbk(program::kTitle), m_panel);
    QFont nameFont = songTypeface();
    nameFont.setBold(true);
    m_productName->setFont(nameFont);
    QPalette blueText = m_productName->palette();
    blueText.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_productName->setPalette(blueText);
    m_productName->move(104, 16);
    m_productName->adjustSize();
}

void AboutBox::createLinks() {
    m_links = {makeLink(m_panel, QRect(16, 88, 181, 15), program::kMakerSiteCaption, program::kMakerSite),
               makeLink(m_panel, QRect(16, 108, 130, 15), program::kHomePage, program::kSecondSite),
               makeLink(m_panel, QRect(16, 130, 198, 15), program::kSupportContactLine, program::supportMailTarget())};
}

void AboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen even when a parent window would centre it over itself.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

} // namespace tarnwick::shell
