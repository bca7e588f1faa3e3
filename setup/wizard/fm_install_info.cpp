#include "setup/wizard/fm_install_info.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "setup/engine/text_file.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/forms.h"
#include "setup/wizard/installer_state.h"

TfmInstallInfo::TfmInstallInfo() {
    SetUpPage(this, "インフォメーション", 360, 240, false);
    lbInfo = new QLabel(this);
    lbInfo->move(24, 8);
    mmInfo = new QPlainTextEdit(this);
    mmInfo->setGeometry(20, 44, 309, 117);
    mmInfo->setReadOnly(true);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = mmInfo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    mmInfo->setPalette(palette);
    AddBevel(this, 4, 172, 345);
    btBefore = AddButton(this, "< 戻る(&P)", 92, 184, 81, 21);
    btNext = AddButton(this, "次へ(&N) >", 172, 184, 83, 21);
    btCancel = AddButton(this, "キャンセル", 268, 184, 75, 21);
    btNext->setDefault(true);
    connect(btBefore, &QPushButton::clicked, this, [this] { btBeforeClick(); });
    connect(btNext, &QPushButton::clicked, this, [this] { btNextClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    CentreOnScreen(this);
}

void TfmInstallInfo::FormShow() {
    lbInfo->setText("インストールを開始します.\n他のアプリケーションをすべて終了させてください.");
    lbInfo->adjustSize();
    std::vector<std::string> lines;
    ReadTextLines(InformationTextFile(), lines);
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    mmInfo->setPlainText(text.join('\n'));
    leaving_ = true;
}

void TfmInstallInfo::FormClose() {
    if (!leaving_) {
        ShowForm(fmBrouse);
    } else {
        ShowForm(fmMenu);
        fmInstallBack->hide();
    }
}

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

void TfmInstallInfo::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfmInstallInfo::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TfmInstallInfo::reject() {
    btCancelClick();
}
