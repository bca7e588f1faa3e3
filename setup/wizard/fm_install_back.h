#pragma once
// fmInstallBack: the full-screen blue backdrop with the software's name, behind the install pages.

#include <QLabel>
#include <QWidget>

#include "setup/wizard/forms.h"
#include "setup/wizard/image_view.h"

class TfmInstallBack : public QWidget {
  public:
    explicit TfmInstallBack(KSetupForms& forms);

    TImage* imBack;
    QLabel* lbTitleShadow;
    QLabel* lbTitle;

    void FormShow();

  private:
    KSetupForms& forms_;
};
