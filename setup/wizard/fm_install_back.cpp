/*
 * The full-screen backdrop behind the install pages. When shown, it covers the primary screen and
 * paints a vertical blue gradient. It sets the software's name in the option's title colour, over
 * a black copy that serves as a shadow.
 */
#include "setup/wizard/fm_install_back.h"

#include <QGuiApplication>
#include <QScreen>

#include "setup/wizard/form_events.h"

namespace {

// Both labels use this font and differ only in position and colour. The shadow sits two pixels
// further right and lower than the title.
void SetUpTitle(QLabel* label, int at, QColor colour) {
    QFont font("IPAPGothic");
    font.setPixelSize(29);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->move(at, at);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

TfmInstallBack::TfmInstallBack(KSetupForms& forms) : forms_(forms) {
    // A backdrop: a click on it must not bring it over the page the user is working in.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    setWindowTitle("Setup");
    setFont(FormFont());
    imBack = new TImage(this);
    lbTitleShadow = new QLabel(this);
    lbTitle = new QLabel(this);
    // The shadow label is created first, so the title, a later sibling, is drawn above it.
    SetUpTitle(lbTitleShadow, 30, Qt::black);
    SetUpTitle(lbTitle, 28, Qt::white);
    AttachFormHandlers(this, {[this] { FormShow(); }, {}, {}});
}

void TfmInstallBack::FormShow() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 640 x 480 area is used.
    QRect desk = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
    setGeometry(desk);
    imBack->setGeometry(0, 0, desk.width(), desk.height());

    const int height = desk.height();
    QImage back(desk.width(), height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Blue falls from 255 at the top row to near 0 at the bottom. With a height of 480, row 0
        // is 255 and row 479 is 0.
        QRgb colour = qRgb(0, 0, (height - y) * 255 / height);
        QRgb* row = reinterpret_cast<QRgb*>(back.scanLine(y));
        std::fill(row, row + back.width(), colour);
    }
    imBack->canvas = back;
    imBack->update();

    const KInstallerOption& option = forms_.context.option;
    QString title =
        QString::fromUtf8(InSetupLanguage(option.software_name.c_str(), option.english_name.c_str())) + " ";
    std::uint32_t colour = forms_.context.option.title_colour;
    // Each showing replaces the white set at construction with title_colour, read with red in the
    // low byte like the button colour.
    QPalette palette = lbTitle->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF)));
    lbTitle->setPalette(palette);
    lbTitleShadow->setText(title);
    lbTitle->setText(title);
    lbTitleShadow->adjustSize();
    lbTitle->adjustSize();
}
