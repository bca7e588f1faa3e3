#pragma once
// fmBrouse: the install folder page, with the folder picker, the needed and free space, and the checks
// that must pass before the install starts.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TfmBrouse : public QDialog {
  public:
    TfmBrouse();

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

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void UpdateSpaceDisplay();

    int space_code_ = 0;
    bool leaving_ = true;
};
