#pragma once
// fmInstallReadyMsg: the notice shown while the source folder is listed.

#include <QLabel>
#include <QWidget>

class TfmInstallReadyMsg : public QWidget {
  public:
    TfmInstallReadyMsg();

    QLabel* StaticText1;
};
