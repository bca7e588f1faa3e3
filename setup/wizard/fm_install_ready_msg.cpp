/*
 * A small always-on-top notice, centred on screen. Its bold text follows the chosen language
 * through the shared texts.
 */
#include "setup/wizard/fm_install_ready_msg.h"

#include "setup/wizard/forms.h"

TfmInstallReadyMsg::TfmInstallReadyMsg(KSetupForms& forms) {
    SetUpPage(forms, this, {"状況", "Status"}, 248, 84, true);
    // A notice: nothing to close or minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    StaticText1 = new QLabel(this);
    QFont bold = FormFont();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->move(24, 20);
    // Kept so the text is replaced and the label resized at each language change.
    forms.texts.Keep([this] {
        StaticText1->setText(Say({"インストールの準備をしています.", "Getting ready to install..."}));
        StaticText1->adjustSize();
    });
    CentreOnScreen(this);
}
