#pragma once
// fmInstallProgress and fmUninstallProgress: a status text, a bar and Cancel while the install or the
// uninstall runs. Closing the page (Cancel or the close box) sets the cancel flag that the running
// operation looks at, and brings the menu back at once.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "setup/engine/reporting.h"
#include "setup/wizard/forms.h"

class KProgressPage : public QDialog, public KProgressView {
  public:
    QLabel* lbStatus;
    QProgressBar* pbBar;
    QPushButton* btCancel;
    QTimer* tmStart;

    void FormShow();
    void btCancelClick();
    // Runs the operation once the page has had time to appear.
    void tmStartTimer();
    virtual void FormClose();

    void SetStatus(const std::string& text) override;
    void SetBarMaximum(int maximum) override;
    void SetBarPosition(int position) override;
    void ProcessPendingEvents() override;

  protected:
    // status and bar are the places of lbStatus and pbBar, cancel_top the top of btCancel.
    KProgressPage(KSetupForms& forms, int width, int height, QRect status, const BilingualText& first_status,
                  QRect bar, int cancel_top);
    virtual void Run() = 0;
    KSetupContext& Context() { return forms_.context; }

    KSetupForms& forms_;
    bool cancel_ = false;
};

class TfmInstallProgress : public KProgressPage {
  public:
    explicit TfmInstallProgress(KSetupForms& forms);
    void FormClose() override;

  protected:
    void Run() override;
};

class TfmUninstallProgress : public KProgressPage {
  public:
    explicit TfmUninstallProgress(KSetupForms& forms);

  protected:
    void Run() override;
};
