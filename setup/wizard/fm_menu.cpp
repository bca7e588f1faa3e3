#include "setup/wizard/fm_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <fstream>

#include "setup/engine/install.h"
#include "setup/engine/shell_ops.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_progress.h"
#include "setup/wizard/forms.h"
#include "setup/wizard/installer_state.h"

namespace {

constexpr int kBorder = 2;
constexpr int kBlinkMilliseconds = 75;

bool CanRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

TfmMenu::TfmMenu() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Setup");
    setFont(FormFont());
    setFocusPolicy(Qt::StrongFocus);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(kBorder);
    imMain = new TImage(Panel1);
    imMain->move(kBorder, kBorder);
    imMain->OnMouseMove = [this](int x, int y) { imMainMouseMove(x, y); };
    imMain->OnMouseDown = [this] { imMainMouseDown(); };
    FormCreate();
}

TfmMenu::~TfmMenu() {
    FormDestroy();
}

void TfmMenu::FormCreate() {
    configuration_missing_ = false;
    if (!CanRead(InstallerFolder() + kSetupIniName)) {
        configuration_missing_ = true;
        return;
    }
    LoadSetupOptions(InstallerOption, InstallerPath);

    QImage background;
    std::string ins = InstallerFolder() + "setup.ins";
    if (CanRead(ins)) {
        background.load(QString::fromStdString(ins), "JPEG");
        if (background.width() < kButtonMaskSize || background.height() < kButtonMaskSize) {
            ShowOk(*MessageHost, "setup.insの大きさが小さすぎる.", "エラー");
            background = QImage();
        }
    }
    if (background.isNull()) background.load(DefaultBackPicture);
    QImage mask(ButtonMaskPicture);
    pictures_ = ComposeMenuPictures(background, mask, InstallerOption.button_colour);

    imMain->resize(pictures_.normal.size());
    Panel1->resize(pictures_.normal.width() + 2 * kBorder, pictures_.normal.height() + 2 * kBorder);
    setFixedSize(Panel1->size());
    CentreOnScreen(this);
}

void TfmMenu::FormShow() {
    if (configuration_missing_) {
        ShowOk(*MessageHost, "Setup.iniが見つかりません.", "エラー");
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    const int width = pictures_.normal.width();
    const int height = pictures_.normal.height();
    for (KButtonArea& area : InstallerOption.button_areas) {
        area.left = std::clamp(area.left, 0, width);
        area.right = std::clamp(area.right, 0, width);
        area.top = std::clamp(area.top, 0, height);
        area.bottom = std::clamp(area.bottom, 0, height);
    }
    for (const KButtonArea& area : InstallerOption.button_areas) {
        if (area.left >= area.right || area.top >= area.bottom) {
            ShowOk(*MessageHost, "完全に画面の外にあるボタンがあります.", "エラー");
            break;
        }
    }
    imMain->canvas = pictures_.normal.copy();
    installed_ = IsSoftInstalled(InstallerOption);
    for (int i = 0; i < 3; ++i) {
        if (!ButtonAvailable(i)) CopyArea(pictures_.unavailable, i);
    }
    imMain->update();
    highlighted_ = -1;
    busy_ = false;
}

void TfmMenu::FormDestroy() {
    pictures_ = KMenuPictures{};
}

void TfmMenu::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        ChooseButton(3);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ChooseButton(installed_ ? 0 : 1);
    }
}

void TfmMenu::imMainMouseMove(int x, int y) {
    if (busy_) return;
    int hit = -1;
    for (int i = 0; i < 4; ++i) {
        const KButtonArea& area = InstallerOption.button_areas[i];
        if (ButtonAvailable(i) && area.left <= x && x < area.right && area.top <= y && y < area.bottom)
            hit = i;
    }
    if (hit != highlighted_) {
        if (highlighted_ >= 0) CopyArea(pictures_.normal, highlighted_);
        if (hit >= 0) CopyArea(pictures_.highlighted, hit);
        imMain->update();
    }
    highlighted_ = hit;
}

void TfmMenu::imMainMouseDown() {
    ChooseButton(highlighted_);
}

bool TfmMenu::ButtonAvailable(int i) const {
    if (i == 3) return true;
    return installed_ ? i != 1 : i == 1;
}

void TfmMenu::ChooseButton(int i) {
    // Blinking lets events through; a second choice arriving then must wait for this one.
    if (i < 0 || busy_) return;
    busy_ = true;
    Blink(i);
    switch (i) {
        case 0:
            if (installed_) {
                OpenWithShell(*MessageHost, InstalledPath(InstallerOption), "", 0, false);
                close();
            } else {
                ShowOk(*MessageHost, "ソフトがインストールされていません.\nインストールを行ってください.",
                       "警告");
            }
            break;
        case 1:
            if (installed_) {
                ShowOk(*MessageHost,
                       "ソフトは既にインストールされています."
                       "\n再インストールはアンインストールしてから行ってください.",
                       "警告");
                break;
            }
            ShowForm(fmInstallBack);
            ShowForm(fmInstallReadyMsg);
            QApplication::processEvents();
            if (!PrepareInstall(InstallerOption, *MessageHost)) {
                fmInstallReadyMsg->hide();
                fmInstallBack->hide();
                break;
            }
            fmInstallReadyMsg->hide();
            hide();
            if (!InformationTextFile().empty()) {
                ShowForm(fmInstallInfo);
            } else {
                ShowForm(fmBrouse);
            }
            break;
        case 2:
            if (!installed_) {
                ShowOk(*MessageHost, "ソフトがインストールされていません.", "警告");
                break;
            }
            if (MessageHost->ShowMessage("ソフトを削除してよろしいですか？", "確認", KButtons::YesNo,
                                         KIcon::Default) == KAnswer::Yes) {
                hide();
                ShowForm(fmUninstallProgress);
            }
            break;
        case 3:
            close();
            break;
        default:
            break;
    }
    busy_ = false;
}

QRect TfmMenu::Area(int i) const {
    const KButtonArea& area = InstallerOption.button_areas[i];
    return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

void TfmMenu::CopyArea(const QImage& from, int i) {
    QRect area = Area(i);
    if (area.isEmpty()) return;
    QPainter painter(&imMain->canvas);
    painter.drawImage(area.topLeft(), from, area);
}

void TfmMenu::Blink(int i) {
    for (int n = 0; n < 3; ++n) {
        for (const QImage* look : {&pictures_.normal, &pictures_.highlighted}) {
            CopyArea(*look, i);
            imMain->repaint();
            QApplication::processEvents();
            QThread::msleep(kBlinkMilliseconds);
        }
    }
}

void TfmMenu::showEvent(QShowEvent* event) {
    // Coming back from minimised is no new showing.
    if (!event->spontaneous()) FormShow();
    QWidget::showEvent(event);
}

void TfmMenu::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
}

void TfmMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}
