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

KSetupForms::KSetupForms(KSetupContext& setup_context) : context(setup_context) {
    context.option = KInstallerOption{};
    fmMenu = new TfmMenu(*this);
    fmBrouse = new TfmBrouse(*this);
    fmInstallReadyMsg = new TfmInstallReadyMsg();
    fmInstallProgress = new TfmInstallProgress(*this);
    fmUninstallProgress = new TfmUninstallProgress(*this);
    fmInstallBack = new TfmInstallBack(*this);
    fmInstallInfo = new TfmInstallInfo(*this);
}

KSetupForms::~KSetupForms() {
    delete fmInstallInfo;
    delete fmInstallBack;
    delete fmUninstallProgress;
    delete fmInstallProgress;
    delete fmInstallReadyMsg;
    delete fmBrouse;
    delete fmMenu;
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
