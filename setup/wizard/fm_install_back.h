#pragma once
// fmInstallBack: the full-screen blue backdrop with the software's name, behind the install pages.

#include <QLabel>
#include <QWidget>

#include "setup/wizard/image_view.h"

class TfmInstallBack : public QWidget {
  public:
    TfmInstallBack();

    TImage* imBack;
    QLabel* lbTitleShadow;
    QLabel* lbTitle;

    void FormShow();

  protected:
    void showEvent(QShowEvent* event) override;
};
