#include "setup/wizard/forms.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/fm_progress.h"
#include "setup/wizard/installer_state.h"

TfmMenu* fmMenu = nullptr;
TfmBrouse* fmBrouse = nullptr;
TfmInstallReadyMsg* fmInstallReadyMsg = nullptr;
TfmInstallProgress* fmInstallProgress = nullptr;
TfmUninstallProgress* fmUninstallProgress = nullptr;
TfmInstallBack* fmInstallBack = nullptr;
TfmInstallInfo* fmInstallInfo = nullptr;

namespace {

// The frame a classic title bar and border take from a window's size.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

QFont PixelFont(const char* family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont FormFont() {
    return PixelFont("IPAPGothic", 12);
}

QFont FixedFont() {
    return PixelFont("IPAGothic", 12);
}

void CreateForms() {
    InstallerOption = KInstallerOption{};
    fmMenu = new TfmMenu();
    fmBrouse = new TfmBrouse();
    fmInstallReadyMsg = new TfmInstallReadyMsg();
    fmInstallProgress = new TfmInstallProgress();
    fmUninstallProgress = new TfmUninstallProgress();
    fmInstallBack = new TfmInstallBack();
    fmInstallInfo = new TfmInstallInfo();
}

void DestroyForms() {
    delete fmInstallInfo;
    delete fmInstallBack;
    delete fmUninstallProgress;
    delete fmInstallProgress;
    delete fmInstallReadyMsg;
    delete fmBrouse;
    delete fmMenu;
    fmInstallInfo = nullptr;
    fmInstallBack = nullptr;
    fmUninstallProgress = nullptr;
    fmInstallProgress = nullptr;
    fmInstallReadyMsg = nullptr;
    fmBrouse = nullptr;
    fmMenu = nullptr;
}

void SetUpPage(QWidget* form, const char* caption, int width, int height, bool stays_on_top) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (stays_on_top) flags |= Qt::WindowStaysOnTopHint;
    form->setWindowFlags(flags);
    form->setWindowTitle(QString::fromUtf8(caption));
    form->setFont(FormFont());
    form->setFixedSize(width - kFrameWidth, height - kFrameHeight);
}

QPushButton* AddButton(QWidget* form, const char* text, int left, int top, int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(text), form);
    button->setGeometry(left, top, width, height);
    return button;
}

void AddBevel(QWidget* form, int left, int top, int width) {
    auto* line = new QFrame(form);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(left, top, width, 2);
}

void CentreOnScreen(QWidget* form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect desk = screen->geometry();
    form->move(desk.x() + (desk.width() - form->width()) / 2,
               desk.y() + (desk.height() - form->height()) / 2);
}

void ShowForm(QWidget* form) {
    form->show();
    form->raise();
    form->activateWindow();
}
