#pragma once
// fmInstallInfo: the information text that may come with the installer, shown before the folder page.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class TfmInstallInfo : public QDialog {
  public:
    TfmInstallInfo();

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

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    bool leaving_ = true;
};
