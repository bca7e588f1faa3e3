#pragma once
// fmInstallInfo: the information text that may come with the installer, shown before the folder page.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "setup/wizard/forms.h"

class TfmInstallInfo : public QDialog {
  public:
    explicit TfmInstallInfo(KSetupForms& forms);

    QLabel* lbInfo;
    QPlainTextEdit* mmInfo;
    QPushButton* btBefore;
    QPushButton* btNext;
    QPushButton* btCancel;

    void FormShow();
    void FormClose();
    void btBeforeClick();
    void btNextClick();
    void btCancelClick();

  private:
    KSetupContext& Context() { return forms_.context; }

    KSetupForms& forms_;
    bool leaving_ = true;
};
