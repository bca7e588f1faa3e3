#include "setup/wizard/fm_install_ready_msg.h"

#include "setup/wizard/forms.h"

TfmInstallReadyMsg::TfmInstallReadyMsg() {
    SetUpPage(this, "状況", 248, 84, true);
    // A notice: nothing to close or minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    StaticText1 = new QLabel("インストールの準備をしています.", this);
    QFont bold = FormFont();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->move(24, 20);
    StaticText1->adjustSize();
    CentreOnScreen(this);
}
