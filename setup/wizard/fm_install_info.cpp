/*
 * The information page sits between the menu and the folder page when the installer has an
 * information text. Each showing fills the read-only box from the context's InformationTextFile.
 * Next clears leaving_ and closes, which FormClose turns into the folder page. Back, Cancel and
 * closing the window leave leaving_ set, so they return to the menu and hide the backdrop.
 */
#include "setup/wizard/fm_install_info.h"

#include "setup/engine/text_file.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/form_events.h"

TfmInstallInfo::TfmInstallInfo(KSetupForms& forms) : forms_(forms) {
    SetUpPage(forms, this, {"インフォメーション", "Information"}, 360, 240, false);
    lbInfo = new QLabel(this);
    lbInfo->move(24, 8);
    mmInfo = new QPlainTextEdit(this);
    mmInfo->setGeometry(20, 44, 309, 117);
    mmInfo->setReadOnly(true);
    // Lines break between words and where Japanese allows, never inside a word.
    mmInfo->setWordWrapMode(QTextOption::WordWrap);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = mmInfo->palette();
    // The text area gets the button background instead of the usual edit background.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    mmInfo->setPalette(palette);
    AddBevel(this, 4, 172, 345);
    btBefore = AddButton(forms, this, kBackButton, 92, 184, 81, 21);
    btNext = AddButton(forms, this, kNextButton, 172, 184, 83, 21);
    btCancel = AddButton(forms, this, kCancelButton, 268, 184, 75, 21);
    btNext->setDefault(true);
    connect(btBefore, &QPushButton::clicked, this, [this] { btBeforeClick(); });
    connect(btNext, &QPushButton::clicked, this, [this] { btNextClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    AttachFormHandlers(this, {[this] { FormShow(); }, [this] { FormClose(); }, [this] { btCancelClick(); }});
    CentreOnScreen(this);
}

void TfmInstallInfo::FormShow() {
    lbInfo->setText(Say({"インストールを開始します.\n他のアプリケーションをすべて終了させてください.",
                         "The installation is about to begin.\nPlease close all other applications."}));
    lbInfo->adjustSize();
    std::vector<std::string> lines;
    ReadTextLines(Context().InformationTextFile(), lines);
    // The lines read from the file are rejoined with '\n' into one text.
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    mmInfo->setPlainText(text.join('\n'));
    // Reset on each showing, so any close counts as leaving unless Next was pressed.
    leaving_ = true;
}

void TfmInstallInfo::FormClose() {
    // Only Next clears leaving_, so only Next moves on to the folder page.
    if (!leaving_) {
        ShowForm(forms_.fmBrouse);
    } else {
        ShowForm(forms_.fmMenu);
        forms_.fmInstallBack->hide();
    }
}

// Back leads to the menu, the page before this one, the same way Cancel does.
void TfmInstallInfo::btBeforeClick() {
    close();
}

void TfmInstallInfo::btNextClick() {
    leaving_ = false;
    close();
}

void TfmInstallInfo::btCancelClick() {
    close();
}
