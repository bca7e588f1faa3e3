#include "setup/wizard/fm_brouse.h"

#include <QApplication>

#include "setup/engine/paths.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/fm_progress.h"
#include "setup/wizard/folder_check.h"
#include "setup/wizard/form_events.h"

TfmBrouse::TfmBrouse(KSetupForms& forms) : forms_(forms) {
    SetUpPage(this, "インストール先", 360, 240, false);
    StaticText1 = new QLabel("インストール先を指定して[開始]をクリックしてください.", this);
    QFont bold = FormFont();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setGeometry(24, 20, 301, 16);
    edDstFolderName = new QLineEdit(this);
    edDstFolderName->setGeometry(20, 84, 253, 20);
    edDstFolderNameLabel = new QLabel("インストール先フォルダ名", this);
    edDstFolderNameLabel->adjustSize();
    edDstFolderNameLabel->move(20, 84 - 3 - edDstFolderNameLabel->height());
    edDstFolderNameLabel->setBuddy(edDstFolderName);
    btBrouse = AddButton(this, "参照...(&B)", 272, 84, 61, 21);
    lbNeedSize = new QLabel("必要容量：", this);
    lbNeedSize->setFont(FixedFont());
    lbNeedSize->move(48, 120);
    lbFreeSize = new QLabel("空き容量：", this);
    lbFreeSize->setFont(FixedFont());
    lbFreeSize->move(48, 140);
    AddBevel(this, 4, 172, 345);
    btBefore = AddButton(this, "< 戻る(&P)", 92, 184, 81, 21);
    btNext = AddButton(this, "開始(&S)", 172, 184, 83, 21);
    btCancel = AddButton(this, "キャンセル", 268, 184, 75, 21);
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
    edDstFolderName->setText(QString::fromStdString(Context().option.install_folder));
    UpdateSpaceDisplay();
    leaving_ = true;
}

void TfmBrouse::FormClose() {
    if (!leaving_ && !Context().InformationTextFile().empty()) {
        ShowForm(forms_.fmInstallInfo);
    } else {
        ShowForm(forms_.fmMenu);
        forms_.fmInstallBack->hide();
    }
}

void TfmBrouse::btBrouseClick() {
    std::string chosen = Context().pick_folder("インストール先を選択してください.");
    if (chosen.empty()) return;
    Context().option.install_folder = AddTrailingSeparator(chosen) + Context().option.folder_name;
    edDstFolderName->setText(QString::fromStdString(Context().option.install_folder));
    UpdateSpaceDisplay();
}

void TfmBrouse::edDstFolderNameExit() {
    Context().option.install_folder = edDstFolderName->text().toStdString();
    UpdateSpaceDisplay();
}

void TfmBrouse::btNextClick() {
    // A button pressed by its shortcut leaves the edit without taking the focus from it.
    if (edDstFolderName->text().toStdString() != Context().option.install_folder) edDstFolderNameExit();
    if (space_code_ == 1) {
        ShowError(*Context().host, "ディスクの空き容量が足りません.");
    } else if (space_code_ == 2) {
        ShowError(*Context().host, "書込み不可能なドライブか有効なドライブではありません.");
    } else if (PassesPathCheck(Context().option.install_folder)) {
        hide();
        ShowForm(forms_.fmInstallProgress);
    } else {
        ShowError(*Context().host, "有効なパスではありません..");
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
    std::int64_t free_bytes = FreeBytesFor(Context().option.install_folder);
    std::uint64_t total = Context().option.total_size;
    space_code_ = ::SpaceCode(free_bytes, total);
    QPalette palette = QApplication::palette();
    if (space_code_ != 0) palette.setColor(QPalette::WindowText, Qt::red);
    lbNeedSize->setPalette(palette);
    lbFreeSize->setPalette(palette);
    lbFreeSize->setText(QString::fromStdString("空き容量：  " + GroupedNumber(free_bytes / 1024) + " KB"));
    lbNeedSize->setText(QString::fromStdString(
        "必要容量：  " + GroupedNumber(static_cast<std::int64_t>(total / 1024)) + " KB"));
    lbFreeSize->adjustSize();
    lbNeedSize->adjustSize();
}
