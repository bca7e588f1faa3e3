/*
 * Builds and tears down the set of forms, switches the installer's language, and holds the layout
 * helpers the pages share. Each text a page shows is registered in texts as a lambda. UseLanguage
 * then only has to set the global language and run every lambda again.
 */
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
#include "setup/wizard/qt_language.h"

namespace {

// The frame a classic title bar and border take from a window's size.
constexpr int kFrameWidth = 8;
// SetUpPage subtracts these values: a page given as 280 by 130 gets a fixed size of 272 by 103.
constexpr int kFrameHeight = 27;

QFont PixelFont(const char* family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QString Say(const BilingualText& text) {
    return QString::fromUtf8(InSetupLanguage(text.japanese, text.english));
}

QFont FormFont() {
    return PixelFont("IPAPGothic", 12);
}

QFont FixedFont() {
    return PixelFont("IPAGothic", 12);
}

KSetupForms::KSetupForms(KSetupContext& setup_context) : context(setup_context) {
    // The record is reset first, so the forms made below start from a fresh one.
    context.option = KInstallerOption{};
    fmMenu = new TfmMenu(*this);
    fmBrouse = new TfmBrouse(*this);
    fmInstallReadyMsg = new TfmInstallReadyMsg(*this);
    fmInstallProgress = new TfmInstallProgress(*this);
    fmUninstallProgress = new TfmUninstallProgress(*this);
    fmInstallBack = new TfmInstallBack(*this);
    fmInstallInfo = new TfmInstallInfo(*this);
    // This comes last because ShowLanguage makes the menu's pictures and expects every form to
    // exist. It also sets each kept text for the first time.
    UseLanguage(g_setup_language);
}

KSetupForms::~KSetupForms() {
    // Forms are deleted in the reverse order of their creation, the menu last.
    delete fmInstallInfo;
    delete fmInstallBack;
    delete fmUninstallProgress;
    delete fmInstallProgress;
    delete fmInstallReadyMsg;
    delete fmBrouse;
    delete fmMenu;
}

void KSetupForms::UseLanguage(KSetupLanguage language) {
    g_setup_language = language;
    LoadQtTexts(language == KSetupLanguage::English ? QLocale::English : QLocale::Japanese);
    // This reruns every lambda kept through Letter and SetUpPage.
    texts.ShowAll();
    fmMenu->ShowLanguage();
}

void SetUpPage(KSetupForms& forms, QWidget* form, const BilingualText& caption, int width, int height,
               bool stays_on_top) {
    // CustomizeWindowHint with only these hints leaves a title bar and a close box, with no
    // minimise or maximise button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (stays_on_top) flags |= Qt::WindowStaysOnTopHint;
    form->setWindowFlags(flags);
    forms.texts.Keep([form, caption] { form->setWindowTitle(Say(caption)); });
    form->setFont(FormFont());
    form->setFixedSize(width - kFrameWidth, height - kFrameHeight);
}

QPushButton* AddButton(KSetupForms& forms, QWidget* form, const BilingualText& text, int left, int top,
                       int width, int height) {
    auto* button = Letter(forms, new QPushButton(form), text);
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
    // This uses the whole screen rather than its free area, and the form's current size, so the
    // size must be set first. A form 272 wide on a 1920-wide screen gets x 824.
    QRect desk = screen->geometry();
    form->move(desk.x() + (desk.width() - form->width()) / 2,
               desk.y() + (desk.height() - form->height()) / 2);
}

void ShowForm(QWidget* form) {
    form->show();
    form->raise();
    form->activateWindow();
}
