#pragma once
// fmBrouse: the install folder page, with the folder picker, the needed and free space, and the checks
// that must pass before the install starts.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/wizard/forms.h"

class TfmBrouse : public QDialog {
  public:
    explicit TfmBrouse(KSetupForms& forms);

    QLabel* StaticText1;
    QLabel* edDstFolderNameLabel;
    QLineEdit* edDstFolderName;
    QPushButton* btBrouse;
    QLabel* lbNeedSize;
    QLabel* lbFreeSize;
    QPushButton* btBefore;
    QPushButton* btNext;
    QPushButton* btCancel;

    void FormShow();
    void FormClose();
    void btBrouseClick();
    void edDstFolderNameExit();
    void btNextClick();
    void btBeforeClick();
    void btCancelClick();

    // 0 enough space, 1 not enough, 2 not writable or no file system.
    int SpaceCode() const { return space_code_; }

  private:
    KSetupContext& Context() { return forms_.context; }
    void UpdateSpaceDisplay();

    KSetupForms& forms_;

    int space_code_ = 0;
    bool leaving_ = true;
};
