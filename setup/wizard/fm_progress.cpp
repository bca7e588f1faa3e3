/*
 * Shows the install or uninstall progress page and runs the operation on the GUI thread. FormShow
 * arms a short timer, and the timer starts Run, which blocks until the operation ends. Messages
 * from the operation come back through the KProgressView overrides below. Every way of leaving the
 * page ends in close() and so in FormClose, which sets cancel_ and brings the menu back.
 */
#include "setup/wizard/fm_progress.h"

#include <QApplication>

#include "setup/engine/install.h"
#include "setup/engine/shell_ops.h"
#include "setup/engine/uninstall.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/form_events.h"

KProgressPage::KProgressPage(KSetupForms& forms, int width, int height, QRect status,
                             const BilingualText& first_status, QRect bar, int cancel_top)
    : forms_(forms) {
    // true keeps the progress page on top of the other windows.
    SetUpPage(forms, this, {"進行状況", "Progress"}, width, height, true);
    lbStatus = Letter(forms, new QLabel(this), first_status);
    QFont bold = FormFont();
    bold.setBold(true);
    lbStatus->setFont(bold);
    lbStatus->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbStatus->setGeometry(status);
    pbBar = new QProgressBar(this);
    pbBar->setGeometry(bar);
    pbBar->setRange(0, 100);
    pbBar->setTextVisible(false);
    btCancel = AddButton(forms, this, kCancelButton, 100, cancel_top, 77, 21);
    tmStart = new QTimer(this);
    tmStart->setSingleShot(true);
    // Half a second gives the page time to paint before Run takes over the thread.
    tmStart->setInterval(500);
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(tmStart, &QTimer::timeout, this, [this] { tmStartTimer(); });
    // Escape goes to btCancelClick just as the Cancel button does, so the close box, Cancel and
    // Escape all end in FormClose.
    AttachFormHandlers(this, {[this] { FormShow(); }, [this] { FormClose(); }, [this] { btCancelClick(); }});
    CentreOnScreen(this);
}

void KProgressPage::FormShow() {
    tmStart->start();
}

void KProgressPage::btCancelClick() {
    close();
}

void KProgressPage::tmStartTimer() {
    tmStart->stop();
    Run();
    // Cancel may have closed the page already, and the menu may be in use again.
    if (isVisible()) close();
}

void KProgressPage::FormClose() {
    // While Run holds the thread, a click can be handled only inside ProcessPendingEvents, so that
    // is where the operation can meet this flag. The flag is also set when Run has finished by
    // itself.
    cancel_ = true;
    ShowForm(forms_.fmMenu);
}

void KProgressPage::SetStatus(const std::string& text) {
    lbStatus->setText(QString::fromStdString(text));
}

void KProgressPage::SetBarMaximum(int maximum) {
    pbBar->setMaximum(maximum);
}

void KProgressPage::SetBarPosition(int position) {
    pbBar->setValue(position);
}

void KProgressPage::ProcessPendingEvents() {
    // This lets Cancel, the close box and repainting work between the operation's steps.
    QApplication::processEvents();
}

TfmInstallProgress::TfmInstallProgress(KSetupForms& forms)
    : KProgressPage(forms, 280, 130, QRect(12, 12, 249, 33),
                    {"インストールを開始します.", "Starting the installation."}, QRect(8, 48, 253, 16), 76) {}

void TfmInstallProgress::Run() {
    RunInstall(cancel_, Context().option, *this, *Context().host);
}

void TfmInstallProgress::FormClose() {
    // This runs on every close, cancelled or not. The after_open file of the installer's folder is
    // opened only when the software now counts as installed.
    if (IsSoftInstalled(Context().option) && !Context().option.after_open.empty()) {
        OpenWithShell(*Context().host, Context().InstallerFolder() + Context().option.after_open, "", 0,
                      false);
    }
    KProgressPage::FormClose();
    // The install background is hidden after the menu is already showing.
    forms_.fmInstallBack->hide();
}

TfmUninstallProgress::TfmUninstallProgress(KSetupForms& forms)
    : KProgressPage(forms, 279, 117, QRect(8, 12, 253, 12),
                    {"アンインストールを開始します.", "Starting the uninstallation."}, QRect(8, 32, 253, 16),
                    60) {}

void TfmUninstallProgress::Run() {
    RunUninstall(cancel_, Context().option, *this, *Context().host);
}
