#pragma once
// fmInstallReadyMsg: the notice shown while the source folder is listed.

#include <QLabel>
#include <QWidget>

class KSetupForms;

class TfmInstallReadyMsg : public QWidget {
  public:
    explicit TfmInstallReadyMsg(KSetupForms& forms);

    QLabel* StaticText1;
};
