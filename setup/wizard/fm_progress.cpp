#include "setup/wizard/fm_progress.h"

#include <QApplication>

#include "setup/engine/install.h"
#include "setup/engine/shell_ops.h"
#include "setup/engine/uninstall.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/form_events.h"

KProgressPage::KProgressPage(KSetupForms& forms, int width, int height, QRect status,
                             const char* first_status, QRect bar, int cancel_top)
    : forms_(forms) {
    SetUpPage(this, "進行状況", width, height, true);
    lbStatus = new QLabel(QString::fromUtf8(first_status), this);
    QFont bold = FormFont();
    bold.setBold(true);
    lbStatus->setFont(bold);
    lbStatus->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbStatus->setGeometry(status);
    pbBar = new QProgressBar(this);
    pbBar->setGeometry(bar);
    pbBar->setRange(0, 100);
    pbBar->setTextVisible(false);
    btCancel = new QPushButton("キャンセル", this);
    btCancel->setGeometry(100, cancel_top, 77, 21);
    tmStart = new QTimer(this);
    tmStart->setSingleShot(true);
    tmStart->setInterval(500);
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(tmStart, &QTimer::timeout, this, [this] { tmStartTimer(); });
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
    QApplication::processEvents();
}

TfmInstallProgress::TfmInstallProgress(KSetupForms& forms)
    : KProgressPage(forms, 280, 130, QRect(12, 12, 249, 33), "インストールを開始します.",
                    QRect(8, 48, 253, 16), 76) {}

void TfmInstallProgress::Run() {
    RunInstall(cancel_, Context().option, *this, *Context().host);
}

void TfmInstallProgress::FormClose() {
    if (IsSoftInstalled(Context().option) && !Context().option.after_open.empty()) {
        OpenWithShell(*Context().host, Context().InstallerFolder() + Context().option.after_open, "", 0,
                      false);
    }
    KProgressPage::FormClose();
    forms_.fmInstallBack->hide();
}

TfmUninstallProgress::TfmUninstallProgress(KSetupForms& forms)
    : KProgressPage(forms, 279, 117, QRect(8, 12, 253, 12), "アンインストールを開始します.",
                    QRect(8, 32, 253, 16), 60) {}

void TfmUninstallProgress::Run() {
    RunUninstall(cancel_, Context().option, *this, *Context().host);
}
