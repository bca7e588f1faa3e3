/*
 * The install folder page shows the folder, the space needed and the free space, and lets the user
 * browse for a folder or type one. Every change goes into the context's option.install_folder and
 * then through UpdateSpaceDisplay. That stores the space code btNextClick checks before starting.
 * leaving_ decides where FormClose goes. Back clears it, returning to the information page when
 * one exists. Every other close goes to the menu and hides the backdrop.
 */
#include "setup/wizard/fm_brouse.h"

#include <QApplication>

#include "setup/engine/paths.h"
#include "setup/engine/shared_texts.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/fm_progress.h"
#include "setup/wizard/folder_check.h"
#include "setup/wizard/form_events.h"

TfmBrouse::TfmBrouse(KSetupForms& forms) : forms_(forms) {
    SetUpPage(forms, this, {"インストール先", "Install Folder"}, 360, 240, false);
    StaticText1 = Letter(forms, new QLabel(this),
                         {"インストール先を指定して[開始]をクリックしてください.",
                          "Choose the folder to install into and click [Start]."});
    QFont bold = FormFont();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setGeometry(24, 20, 301, 16);
    edDstFolderName = new QLineEdit(this);
    edDstFolderName->setGeometry(20, 84, 253, 20);
    edDstFolderNameLabel = new QLabel(this);
    // Kept so the label is reworded and moved whenever the language changes. Its position depends
    // on its new height, which places it 3 pixels above the edit box.
    forms.texts.Keep([this] {
        edDstFolderNameLabel->setText(Say({"インストール先フォルダ名", "Install folder"}));
        edDstFolderNameLabel->adjustSize();
        edDstFolderNameLabel->move(20, 84 - 3 - edDstFolderNameLabel->height());
    });
    edDstFolderNameLabel->setBuddy(edDstFolderName);
    btBrouse = AddButton(forms, this, {"参照...(&B)", "&Browse..."}, 272, 84, 61, 21);
    lbNeedSize = new QLabel(this);
    lbNeedSize->setFont(FixedFont());
    lbNeedSize->move(48, 120);
    lbFreeSize = new QLabel(this);
    lbFreeSize->setFont(FixedFont());
    lbFreeSize->move(48, 140);
    AddBevel(this, 4, 172, 345);
    btBefore = AddButton(forms, this, kBackButton, 92, 184, 81, 21);
    btNext = AddButton(forms, this, {"開始(&S)", "&Start"}, 172, 184, 83, 21);
    btCancel = AddButton(forms, this, kCancelButton, 268, 184, 75, 21);
    btNext->setDefault(true);
    // Every exit from the box counts, also one that changed nothing: the free space may have.
    HookEvent(edDstFolderName, QEvent::FocusOut, [this](QEvent* /*event*/) {
        edDstFolderNameExit();
        return false;
    });
    connect(btBrouse, &QPushButton::clicked, this, [this] { btBrouseClick(); });
    connect(btBefore, &QPushButton::clicked, this, [this] { btBeforeClick(); });
    connect(btNext, &QPushButton::clicked, this, [this] { btNextClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    AttachFormHandlers(this, {[this] { FormShow(); }, [this] { FormClose(); }, [this] { btCancelClick(); }});
    CentreOnScreen(this);
}

void TfmBrouse::FormShow() {
    // Each showing reloads the box from the option and recomputes the space, since the disk may
    // have changed in the meantime.
    edDstFolderName->setText(QString::fromStdString(Context().option.install_folder));
    UpdateSpaceDisplay();
    // Set on each showing, so only a Back press since then sends FormClose to the information
    // page.
    leaving_ = true;
}

void TfmBrouse::FormClose() {
    // Back returns to the information page only when there is one. Without one it goes to the
    // menu, like Cancel.
    if (!leaving_ && !Context().InformationTextFile().empty()) {
        ShowForm(forms_.fmInstallInfo);
    } else {
        ShowForm(forms_.fmMenu);
        forms_.fmInstallBack->hide();
    }
}

void TfmBrouse::btBrouseClick() {
    std::string chosen = Context().pick_folder(
        InSetupLanguage("インストール先を選択してください.", "Please choose the folder to install into."));
    // An empty choice leaves the folder and the display unchanged.
    if (chosen.empty()) return;
    // The picked folder becomes the parent, and the option's folder_name is joined under it.
    Context().option.install_folder = AddTrailingSeparator(chosen) + Context().option.folder_name;
    edDstFolderName->setText(QString::fromStdString(Context().option.install_folder));
    UpdateSpaceDisplay();
}

void TfmBrouse::edDstFolderNameExit() {
    // The typed text is stored as it is; btNextClick checks it later.
    Context().option.install_folder = edDstFolderName->text().toStdString();
    UpdateSpaceDisplay();
}

void TfmBrouse::btNextClick() {
    // A button pressed by its shortcut leaves the edit without taking the focus from it.
    if (edDstFolderName->text().toStdString() != Context().option.install_folder) edDstFolderNameExit();
    // The code tested here is the one from the last update, which the line above refreshed if the
    // text had changed.
    if (space_code_ == 1) {
        ShowError(*Context().host, InSetupLanguage("ディスクの空き容量が足りません.",
                                                   "There is not enough free space on the disk."));
    } else if (space_code_ == 2) {
        ShowError(*Context().host, InSetupLanguage("書込み不可能なドライブか有効なドライブではありません.",
                                                   "The drive cannot be written or is not a valid drive."));
    } else if (PassesPathCheck(Context().option.install_folder)) {
        hide();
        ShowForm(forms_.fmInstallProgress);
    } else {
        ShowError(*Context().host, InvalidPathText());
    }
}

void TfmBrouse::btBeforeClick() {
    leaving_ = false;
    close();
}

void TfmBrouse::btCancelClick() {
    close();
}

void TfmBrouse::UpdateSpaceDisplay() {
    // Sizes are shown in whole kilobytes, rounded down. For example 1,500,000 bytes becomes 1464
    // before grouping.
    std::int64_t free_bytes = FreeBytesFor(Context().option.install_folder);
    std::uint64_t total = Context().option.total_size;
    space_code_ = ::SpaceCode(free_bytes, total);
    // Both labels start from the application palette, so red left from an earlier shortfall clears
    // once the space suffices.
    QPalette palette = QApplication::palette();
    if (space_code_ != 0) palette.setColor(QPalette::WindowText, Qt::red);
    lbNeedSize->setPalette(palette);
    lbFreeSize->setPalette(palette);
    lbFreeSize->setText(Say({"空き容量：  ", "Free space:   "}) +
                        QString::fromStdString(GroupedNumber(free_bytes / 1024) + " KB"));
    lbNeedSize->setText(
        Say({"必要容量：  ", "Space needed: "}) +
        QString::fromStdString(GroupedNumber(static_cast<std::int64_t>(total / 1024)) + " KB"));
    // Resized after the text changes, so a longer number is not cut.
    lbFreeSize->adjustSize();
    lbNeedSize->adjustSize();
}
