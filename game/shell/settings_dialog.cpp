#include "game/shell/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/graphics/texture_slots.h"
#include "game/platform/child_program.h"
#include "game/platform/picture.h"
#include "game/platform/shell_open.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"

namespace {

// The layout is given in dialog units, which the dialog's own font measures: across, a quarter of the
// average width of the Latin letters; down, an eighth of the font's height. Measured, not assumed, so
// that every text fits its control at the size the font really has.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetricsF metrics(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        across_ = metrics.horizontalAdvance(letters) / static_cast<double>(letters.size()) / 4;
        down_ = metrics.height() / 8;
    }

    QRect operator()(int x, int y, int w, int h) const {
        return QRect(QPoint(X(x), Y(y)), QPoint(X(x + w) - 1, Y(y + h) - 1));
    }

  private:
    int X(int units) const { return static_cast<int>(std::lround(units * across_)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * down_)); }

    double across_;
    double down_;
};

template <typename Widget>
Widget* Place(Widget* widget, const QRect& rect) {
    widget->setGeometry(rect);
    return widget;
}

// A label whose text is made smaller, if need be, so that none of it is cut off by its rectangle.
QLabel* FittedLabel(QWidget* parent, const QString& text, const QRect& rect) {
    auto* label = Place(new QLabel(text, parent), rect);
    QFont font = label->font();
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > rect.width()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
    return label;
}

QLabel* SunkenField(QWidget* parent, const QRect& rect, Qt::Alignment alignment) {
    auto* field = Place(new QLabel(QStringLiteral("0"), parent), rect);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

QIcon GameIcon() {
    Picture picture;
    if (!LoadPicture("grp/icon.dds", picture)) return {};
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(image.copy()));
}

// The manual lies in the game's data folder: beside the programs, or in the system's data folder for the
// game when it is installed as a package.
std::string ManualPath() {
    const FoundDataFolder data = FindDataFolder();
    if (data.kind == DataFolder::Missing) return ProgramBesideUs("manual/index.html");
    return std::filesystem::absolute(data.folder / "manual" / "index.html").string();
}

}  // namespace

std::string DisplayModeText(const DisplayMode& mode) {
    char text[96];
    std::snprintf(text, sizeof text, "%dx%d(%dHz)%s", mode.width, mode.height, mode.refresh_hz,
                  mode.format_name);
    return text;
}

TSettingsDialog::TSettingsDialog(QWidget* parent)
    : QDialog(parent), open_address(OpenWithDesktop), manual_path(ManualPath()) {
    setWindowTitle(QStringLiteral("ころころタウン　環境設定"));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units(0, 0, 175, 171).size());

    btStart = Place(new QPushButton(QStringLiteral("ゲーム開始"), this), units(73, 5, 94, 53));
    static_cast<QPushButton*>(btStart)->setDefault(true);
    btQuit = Place(new QPushButton(QStringLiteral("終了"), this), units(73, 64, 94, 30));
    btHomepage = Place(new QPushButton(QStringLiteral("青葉工房ホームページ"), this), units(7, 102, 115, 30));
    btManual = Place(new QPushButton(QStringLiteral("説明書"), this), units(126, 102, 42, 30));

    Place(new QGroupBox(QStringLiteral("表示モード"), this), units(7, 5, 58, 60));
    // Push-like radio buttons: a pair of checkable buttons of which exactly one is down.
    rbWindow = Place(new QPushButton(QStringLiteral("ｳｨﾝﾄﾞｳ"), this), units(12, 22, 48, 16));
    rbFullScreen = Place(new QPushButton(QStringLiteral("ﾌﾙｽｸﾘｰﾝ"), this), units(12, 42, 48, 16));
    auto* display_mode = new QButtonGroup(this);
    for (QAbstractButton* button : {rbWindow, rbFullScreen}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        display_mode->addButton(button);
    }

    FittedLabel(this, QStringLiteral("DirectX Version"), units(7, 70, 47, 8));
    lbVersion = SunkenField(this, units(55, 70, 10, 8), Qt::AlignRight);
    FittedLabel(this, QStringLiteral("解像度"), units(8, 138, 23, 8))->setAlignment(Qt::AlignVCenter);
    lbMode = SunkenField(this, units(38, 136, 134, 13), Qt::AlignLeft);
    cbBgmInMemory = Place(new QCheckBox(QStringLiteral("BGMをメモリ上に読み込んで再生する"), this),
                          units(8, 154, 160, 10));

    lbVersion->setText(QString::number(g_directx_version));
    setWindowIcon(GameIcon());
    DisplayMode desktop;
    if (DesktopDisplayMode(desktop)) lbMode->setText(QString::fromStdString(DisplayModeText(desktop)));
    ShowWindowedChoice();

    connect(btStart, &QAbstractButton::clicked, this, [this] { done(1); });
    connect(btQuit, &QAbstractButton::clicked, this, [this] { done(2); });
    connect(btHomepage, &QAbstractButton::clicked, this, [this] { btHomepageClick(); });
    connect(btManual, &QAbstractButton::clicked, this, [this] { btManualClick(); });
    connect(rbWindow, &QAbstractButton::clicked, this, [this] {
        g_windowed = 1;
        ShowWindowedChoice();
    });
    connect(rbFullScreen, &QAbstractButton::clicked, this, [this] {
        g_windowed = 0;
        ShowWindowedChoice();
    });
}

void TSettingsDialog::ShowWindowedChoice() {
    (g_windowed != 0 ? rbWindow : rbFullScreen)->setChecked(true);
}

void TSettingsDialog::btHomepageClick() {
    if (open_address(KORO_HOMEPAGE_URL)) return;
    QMessageBox::information(this, QStringLiteral("お知らせ"),
                             QStringLiteral("青葉工房のホームページへの\nアクセスに失敗しました。\nURL=%1")
                                 .arg(QStringLiteral(KORO_HOMEPAGE_URL)));
}

void TSettingsDialog::btManualClick() {
    const QString path = QString::fromStdString(manual_path);
    if (!QFileInfo(path).isFile()) {
        QMessageBox::information(this, QStringLiteral("お知らせ"),
                                 QStringLiteral("説明書が見つかりません。\n%1").arg(path));
        return;
    }
    if (open_address(manual_path.c_str())) return;
    QMessageBox::information(this, QStringLiteral("お知らせ"),
                             QStringLiteral("説明書を開けませんでした。\n%1").arg(path));
}

void TSettingsDialog::done(int result) {
    // However the dialog ends, the music choice is taken; closing it counts as "終了".
    g_bgm_in_memory = cbBgmInMemory->isChecked() ? 1 : 0;
    QDialog::done(result == 1 ? 1 : 2);
}

int RunSettingsDialog() {
    TSettingsDialog dialog;
    return dialog.exec() == 1 ? 1 : 2;
}

int RunSettingsProgram() {
    g_directx_version = PlatformGraphicsVersion();
    const int choice = RunSettingsDialog();
    return SettingsExitStatus(choice, g_windowed, g_bgm_in_memory);
}
