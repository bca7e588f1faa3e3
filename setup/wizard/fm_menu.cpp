/*
 * The main menu is a picture with four button areas from the options: 0 runs the installed game, 1
 * installs, 2 removes and 3 exits. It also has a manual entry and a language choice. FormCreate
 * loads Setup.ini at construction, and ShowLanguage rebuilds the three looks. FormShow clamps the
 * areas, checks the installation and greys what cannot be used. Mouse moves swap highlights on the
 * canvas, while clicks, Enter and Escape go through ChooseButton. ChooseButton blinks the area and
 * runs the choice, guarded by busy_.
 */
#include "setup/wizard/fm_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <fstream>

#include "setup/engine/install.h"
#include "setup/engine/shared_texts.h"
#include "setup/engine/shell_ops.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_progress.h"
#include "setup/wizard/form_events.h"

namespace {

constexpr int kBorder = 2;
// The manual's entry: the row under the four picture buttons, in their lettering's size.
constexpr int kManualEntryTop = 4 * 30;
constexpr int kManualEntryHeight = 30;
constexpr int kManualLetteringPixels = 18;
// Each of the three blinks shows the normal look, then the highlighted one, for this long each:
// 450 ms in all.
constexpr int kBlinkMilliseconds = 75;
// The language choice sits in the picture's bottom-left corner, this far in.
constexpr int kLanguageMargin = 4;

bool CanRead(const std::string& path) {
    // Whether the file opens for reading is the only test; it is not parsed here.
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

}  // namespace

TfmMenu::TfmMenu(KSetupForms& forms) : forms_(forms) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Setup");
    setFont(FormFont());
    setFocusPolicy(Qt::StrongFocus);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(kBorder);
    imMain = new TImage(Panel1);
    imMain->move(kBorder, kBorder);
    imMain->OnMouseMove = [this](int x, int y) { imMainMouseMove(x, y); };
    imMain->OnMouseDown = [this] { imMainMouseDown(); };
    btManual = Letter(forms, new QPushButton(imMain), {"説明書", "Manual"});
    btManual->setFlat(true);
    btManual->setFocusPolicy(Qt::NoFocus);
    btManual->setCursor(Qt::PointingHandCursor);
    connect(btManual, &QPushButton::clicked, this, [this] { btManualClick(); });
    // Each language is named in itself, so that a user who cannot read the other finds their own.
    cbLanguage = new QComboBox(imMain);
    cbLanguage->addItem(QStringLiteral("日本語"), static_cast<int>(KSetupLanguage::Japanese));
    cbLanguage->addItem(QStringLiteral("English"), static_cast<int>(KSetupLanguage::English));
    cbLanguage->setFocusPolicy(Qt::NoFocus);
    connect(cbLanguage, &QComboBox::activated, this,
            [this] { forms_.UseLanguage(static_cast<KSetupLanguage>(cbLanguage->currentData().toInt())); });
    AttachFormHandlers(this, {[this] { FormShow(); }, [] { QCoreApplication::quit(); }, {}});
    FormCreate();
}

TfmMenu::~TfmMenu() {
    FormDestroy();
}

void TfmMenu::FormCreate() {
    configuration_missing_ = false;
    // Without Setup.ini nothing is loaded, and FormShow later reports the problem and closes the
    // menu.
    if (!CanRead(Context().InstallerFolder() + kSetupIniName)) {
        configuration_missing_ = true;
        return;
    }
    LoadSetupOptions(Context().option, Context().installer_path);
}

void TfmMenu::ComposePictures() {
    QImage background;
    std::string ins = Context().EnglishEditionFile("setup.ins");
    // An empty answer from EnglishEditionFile falls back to setup.ins in the installer's folder.
    if (ins.empty()) ins = Context().InstallerFolder() + "setup.ins";
    if (CanRead(ins)) {
        background.load(QString::fromStdString(ins), "JPEG");
        // A picture smaller than the 120-pixel mask area is reported and dropped in favour of the
        // default.
        if (background.width() < kButtonMaskSize || background.height() < kButtonMaskSize) {
            ShowError(*Context().host,
                      InSetupLanguage("setup.insの大きさが小さすぎる.", "setup.ins is too small."));
            background = QImage();
        }
    }
    // A failed JPEG load also leaves background null, so the default picture is used.
    if (background.isNull()) background.load(Context().default_back_picture);
    const std::string english_mask = Context().EnglishEditionFile("SETUP_BTN.bmp");
    QImage mask(english_mask.empty() ? Context().button_mask_picture : QString::fromStdString(english_mask));
    pictures_ = ComposeMenuPictures(background, mask, Context().option.button_colour);

    imMain->resize(pictures_.normal.size());
    // Lettered in the buttons' colour, lighter under the pointer as they are.
    const std::uint32_t colour = Context().option.button_colour;
    // The button colour is 0x00BBGGRR, so red comes from the low byte.
    const QColor lettering(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    btManual->setGeometry(0, kManualEntryTop, kButtonMaskSize, kManualEntryHeight);
    btManual->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                           " font-size: %2px; font-weight: bold; text-align: left;"
                                           " padding-left: 4px; }"
                                           " QPushButton:hover { color: %3; }")
                                .arg(lettering.name())
                                .arg(kManualLetteringPixels)
                                .arg(lettering.lighter(150).name()));
    cbLanguage->adjustSize();
    // Moved after adjustSize, so its font-dependent height is known when it is placed in the
    // bottom-left corner.
    cbLanguage->move(kLanguageMargin, pictures_.normal.height() - kLanguageMargin - cbLanguage->height());
    // The panel adds its frame on every side, and the window is fixed to the panel's size.
    Panel1->resize(pictures_.normal.width() + 2 * kBorder, pictures_.normal.height() + 2 * kBorder);
    setFixedSize(Panel1->size());
    CentreOnScreen(this);
}

void TfmMenu::ShowLanguage() {
    // The language is looked up by its enum value, so the box follows a change made anywhere.
    cbLanguage->setCurrentIndex(cbLanguage->findData(static_cast<int>(g_setup_language)));
    // Without a configuration there is nothing to compose; FormShow reports the problem instead.
    if (configuration_missing_) return;
    ComposePictures();
    // A visible menu is refreshed at once, because the new looks reach the canvas only in
    // FormShow.
    if (isVisible()) FormShow();
}

void TfmMenu::FormShow() {
    if (configuration_missing_) {
        ShowError(*Context().host, InSetupLanguage("Setup.iniが見つかりません.", "Setup.ini was not found."));
        // The close is queued, so it runs after FormShow returns rather than inside the show. The
        // menu's close handler then quits the application.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    const int width = pictures_.normal.width();
    const int height = pictures_.normal.height();
    // Clamping happens once per showing. An area still empty afterwards lies wholly outside the
    // picture: left -10 and right -2 both become 0. The break reports it only once.
    for (KButtonArea& area : Context().option.button_areas) {
        area.left = std::clamp(area.left, 0, width);
        area.right = std::clamp(area.right, 0, width);
        area.top = std::clamp(area.top, 0, height);
        area.bottom = std::clamp(area.bottom, 0, height);
    }
    for (const KButtonArea& area : Context().option.button_areas) {
        if (area.left >= area.right || area.top >= area.bottom) {
            ShowError(*Context().host, InSetupLanguage("完全に画面の外にあるボタンがあります.",
                                                       "A button lies wholly outside the picture."));
            break;
        }
    }
    // Starts from a fresh copy of the normal look, so greying from an earlier showing does not
    // remain.
    imMain->canvas = pictures_.normal.copy();
    installed_ = IsSoftInstalled(Context().option);
    // Only the first three areas can be unavailable, because exit always is.
    for (int i = 0; i < 3; ++i) {
        if (!ButtonAvailable(i)) CopyArea(pictures_.unavailable, i);
    }
    imMain->update();
    // -1 means nothing is highlighted, which matches the fresh canvas.
    highlighted_ = -1;
    busy_ = false;
}

void TfmMenu::FormDestroy() {
    pictures_ = KMenuPictures{};
}

void TfmMenu::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        // Escape chooses exit. Enter chooses run when the game is installed and install when it is
        // not, always the available one of the two.
        ChooseButton(3);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ChooseButton(installed_ ? 0 : 1);
    }
}

void TfmMenu::imMainMouseMove(int x, int y) {
    if (busy_) return;
    int hit = -1;
    // Unavailable areas never hit, and where areas overlap the later one wins, since the loop
    // keeps the last hit.
    for (int i = 0; i < 4; ++i) {
        const KButtonArea& area = Context().option.button_areas[i];
        if (ButtonAvailable(i) && area.left <= x && x < area.right && area.top <= y && y < area.bottom)
            hit = i;
    }
    // Only a change repaints: the old area gets its normal look back and the new one its
    // highlight.
    if (hit != highlighted_) {
        if (highlighted_ >= 0) CopyArea(pictures_.normal, highlighted_);
        if (hit >= 0) CopyArea(pictures_.highlighted, hit);
        imMain->update();
    }
    highlighted_ = hit;
}

void TfmMenu::imMainMouseDown() {
    // A click outside every available area passes -1, which ChooseButton ignores.
    ChooseButton(highlighted_);
}

bool TfmMenu::ButtonAvailable(int i) const {
    if (i == 3) return true;
    // Before install only install (1) is available; after install, everything but install. Exit
    // (3) is always available.
    return installed_ ? i != 1 : i == 1;
}

void TfmMenu::ChooseButton(int i) {
    // Blinking lets events through; a second choice arriving then must wait for this one.
    if (i < 0 || busy_) return;
    busy_ = true;
    // The blink runs before the action and ends on the highlighted look.
    Blink(i);
    switch (i) {
        case 0:
            if (installed_) {
                // The game speaks the language the installer was left in.
                OpenWithShell(*Context().host, InstalledPath(Context().option),
                              InSetupLanguage("--lang ja", "--lang en"), 0, false);
                close();
            } else {
                ShowWarning(*Context().host, std::string(NotInstalledText()) +
                                                 InSetupLanguage("\nインストールを行ってください.",
                                                                 "\nPlease install it first."));
            }
            break;
        case 1:
            if (installed_) {
                ShowWarning(*Context().host, AlreadyInstalledText());
                break;
            }
            ShowForm(forms_.fmInstallBack);
            ShowForm(forms_.fmInstallReadyMsg);
            // Lets the backdrop and the notice paint before PrepareInstall blocks this thread.
            QApplication::processEvents();
            // On failure both are hidden and the menu stays in front.
            if (!PrepareInstall(Context().option, *Context().host)) {
                forms_.fmInstallReadyMsg->hide();
                forms_.fmInstallBack->hide();
                break;
            }
            forms_.fmInstallReadyMsg->hide();
            hide();
            // The information page comes first when there is one; otherwise the folder page opens
            // directly.
            if (!Context().InformationTextFile().empty()) {
                ShowForm(forms_.fmInstallInfo);
            } else {
                ShowForm(forms_.fmBrouse);
            }
            break;
        case 2:
            if (!installed_) {
                ShowWarning(*Context().host, NotInstalledText());
                break;
            }
            if (Context().host->ShowMessage(InSetupLanguage("ソフトを削除してよろしいですか？",
                                                            "Remove the software from this computer?"),
                                            ConfirmCaption(), KButtons::YesNo,
                                            KIcon::Question) == KAnswer::Yes) {
                hide();
                ShowForm(forms_.fmUninstallProgress);
            }
            break;
        case 3:
            close();
            break;
        default:
            break;
    }
    // Cleared on every path, including after close, so the menu accepts choices again when shown
    // anew.
    busy_ = false;
}

void TfmMenu::btManualClick() {
    // A click arriving during a menu choice's blink finds busy_ set and opens nothing.
    if (busy_) return;
    busy_ = true;
    OpenWithShell(
        *Context().host,
        Context().option.source_root + InSetupLanguage("/manual/index.html", "/manual/en/index.html"), "", 0,
        false);
    busy_ = false;
}

QRect TfmMenu::Area(int i) const {
    const KButtonArea& area = Context().option.button_areas[i];
    // KButtonArea's right and bottom are exclusive, while QRect's two-point form is inclusive, so
    // one is subtracted. Left 10 and right 20 give a width of 10.
    return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

void TfmMenu::CopyArea(const QImage& from, int i) {
    QRect area = Area(i);
    // An area clamped wholly outside the picture is empty and draws nothing.
    if (area.isEmpty()) return;
    QPainter painter(&imMain->canvas);
    // The same rectangle is copied from the source look to the canvas, so each look must share the
    // canvas's coordinates.
    painter.drawImage(area.topLeft(), from, area);
}

void TfmMenu::Blink(int i) {
    for (int n = 0; n < 3; ++n) {
        for (const QImage* look : {&pictures_.normal, &pictures_.highlighted}) {
            CopyArea(*look, i);
            // repaint, unlike update, paints at once, so each blink step is seen before the sleep.
            imMain->repaint();
            QApplication::processEvents();
            // The sleep blocks this thread, while processEvents above lets input through; that is
            // why ChooseButton checks busy_.
            QThread::msleep(kBlinkMilliseconds);
        }
    }
}

void TfmMenu::keyPressEvent(QKeyEvent* event) {
    // Every key goes to FormKeyDown; keys other than Escape and Enter do nothing.
    FormKeyDown(event->key());
}
