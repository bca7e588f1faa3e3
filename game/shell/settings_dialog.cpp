/*
 * Builds the settings dialog that the separate settings program shows. It has three fixed-size tab
 * pages laid out in dialog units measured from its font. Every text that depends on the language
 * is registered with texts.Keep, so ShowLanguage can relabel the whole dialog when the language
 * box changes. The key and network pages edit member copies that are read back only in done, which
 * saves them when the player starts. RunSettingsProgram then packs the choice and the globals the
 * dialog set into the exit status the game reads.
 */
#include "game/shell/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/graphics/texture_slots.h"
#include "game/input/key_slots.h"
#include "game/platform/child_program.h"
#include "game/platform/frame_fit.h"
#include "game/platform/picture.h"
#include "game/platform/shell_open.h"
#include "game/shell/settings_file.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"
#include "setup/wizard/qt_language.h"

namespace {

// The layout is given in dialog units, which the dialog's own font measures: across, a quarter of the
// average width of the Latin letters; down, an eighth of the font's height. Measured, not assumed, so
// that every text fits its control at the size the font really has.
class DialogUnits {
  public:
    // For example, if the 52 letters measure 312 px, across_ is 312 / 52 / 4 = 1.5 px per unit; a
    // font 16 px high gives down_ = 2.
    explicit DialogUnits(const QFont& font) {
        const QFontMetricsF metrics(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        across_ = metrics.horizontalAdvance(letters) / static_cast<double>(letters.size()) / 4;
        down_ = metrics.height() / 8;
    }

    // Each edge is the rounded position of a unit boundary, so rectangles that meet at a boundary
    // touch without a gap or an overlap. With across_ 1.5, units(0, 0, 4, 4) spans x 0 to 5,
    // because X(4) is 6.
    QRect operator()(int x, int y, int w, int h) const {
        return QRect(QPoint(X(x), Y(y)), QPoint(X(x + w) - 1, Y(y + h) - 1));
    }

  private:
    int X(int units) const { return static_cast<int>(std::lround(units * across_)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * down_)); }

    double across_;
    double down_;
};

// Any language other than English gets the Japanese text.
QString InDialogLanguage(const BilingualText& text, Language language) {
    return QString::fromUtf8(language == Language::English ? text.english : text.japanese);
}

template <typename Widget>
Widget* Place(Widget* widget, const QRect& rect) {
    widget->setGeometry(rect);
    return widget;
}

// Shows `text` in the label, its font made smaller, if need be, so that none of it is cut off.
void FitText(QLabel* label, const QString& text) {
    label->setText(text);
    QFont font = label->parentWidget()->font();
    // Shrinks one pixel at a time and stops at 8 px; text still too wide at 8 px stays cut. Each
    // call starts again from the page's font, so a shorter text in another language gets the full
    // size back.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > label->width()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    label->setFont(font);
}

QLabel* SunkenField(QWidget* parent, const QRect& rect, Qt::Alignment alignment) {
    // Shows "0" until the caller sets a value.
    auto* field = Place(new QLabel(QStringLiteral("0"), parent), rect);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

// The buttons as the key page names them, in the order of PlayerButton.
const BilingualText kButtonLabels[kButtons] = {{"決定", "OK"}, {"せり上げ", "Raise"}, {"せり下げ", "Lower"},
                                               {"下", "Down"}, {"左", "Left"},        {"右", "Right"},
                                               {"上", "Up"}};
constexpr BilingualText kPlayerName = {"プレイヤー%1", "Player %1"};
constexpr BilingualText kNoKeyLabel = {"なし", "None"};
constexpr BilingualText kNotice = {"お知らせ", "Notice"};
constexpr BilingualText kOnline = {"ネット対戦", "Online"};
// The network page's choices, in the order of NetworkRole.
const BilingualText kNetworkRoleLabels[] = {{"ひとりのパソコンで遊ぶ", "Play on this computer"},
                                            {"ホストになる", "Host a game"},
                                            {"参加する", "Join a game"}};

QString KeyLabel(int32_t slot, Language language) {
    const KeySlot* key = FindKeySlot(slot);
    // A slot FindKeySlot does not find is shown with the "none" text.
    if (key == nullptr) return InDialogLanguage(kNoKeyLabel, language);
    return QString::fromUtf8(language == Language::English ? key->english_label : key->label);
}

// The largest scale the primary screen holds a window of, within what the exit status can tell.
int LargestScaleOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen only ×1 is offered.
    if (screen == nullptr) return 1;
    const QRect area = screen->availableGeometry();
    // The available area is in device-independent units, so it is multiplied by the pixel ratio:
    // 1280×720 at ratio 2 is passed as 2560×1440.
    const double ratio = screen->devicePixelRatio();
    return std::min(kLargestChosenScale, LargestFrameScale(static_cast<int>(area.width() * ratio),
                                                           static_cast<int>(area.height() * ratio)));
}

QIcon GameIcon() {
    Picture picture;
    if (!LoadPicture("grp/icon.dds", picture)) return {};
    // Reads the picture as 4-byte premultiplied ARGB pixels. The QImage only wraps the picture's
    // buffer, so copy() makes the icon own its pixels before the picture goes away. A failed load
    // gives an empty icon.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(image.copy()));
}

// The manual lies in the game's data folder: beside the programs, or in the system's data folder for the
// game when it is installed as a package. The English one is a folder further in.
std::string ManualPath(Language language) {
    const char* page = language == Language::English ? "manual/en/index.html" : "manual/index.html";
    const FoundDataFolder data = FindDataFolder();
    // With no data folder found, the manual is looked for beside the programs.
    if (data.kind == DataFolder::Missing) return ProgramBesideUs(page);
    return std::filesystem::absolute(data.folder / page).string();
}

QLocale::Language QtLanguage(Language language) {
    return language == Language::English ? QLocale::English : QLocale::Japanese;
}

}  // namespace

std::string DisplayModeText(const DisplayMode& mode) {
    // snprintf cuts a text longer than the 96-byte buffer instead of running past it.
    char text[96];
    std::snprintf(text, sizeof text, "%dx%d(%dHz)%s", mode.width, mode.height, mode.refresh_hz,
                  mode.format_name);
    return text;
}

// open_address is a member so the homepage and manual buttons call whatever opener it holds, the
// desktop's by default.
TSettingsDialog::TSettingsDialog(QWidget* parent) : QDialog(parent), open_address(OpenWithDesktop) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    setFont(font);
    const DialogUnits units(font);
    // The settings are read once. The keys and the language are copied into members the pages
    // edit; the scale and the network game go straight into their controls.
    const SavedSettings saved = LoadSettings();
    keys = saved.keys;
    language = saved.language;
    // Like every kept text, the title is applied by ShowLanguage at the end of the constructor and
    // again on each language change.
    texts.Keep([this] { setWindowTitle(Say({"ころころタウン　環境設定", "Korokoro Town Settings"})); });

    // Three pages: the dialog as it always was (with the scale and the language below it), the keys and
    // the network game.
    tabPages = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    // A margin of 4 dialog units on each side, turned into pixels.
    const QSize margin = units(0, 0, 4, 4).size();
    layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    layout->addWidget(tabPages);
    // The layout fixes the dialog at the pages' size plus the margins, so the dialog cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* page = new QWidget;
    page->setFixedSize(units(0, 0, 175, 201).size());
    tabPages->addTab(page, QString());
    auto* key_page = new QWidget;
    // The other two pages take the first page's pixel size, so changing tabs never changes the
    // dialog's size.
    key_page->setFixedSize(page->size());
    tabPages->addTab(key_page, QString());
    network_page = new QWidget;
    network_page->setFixedSize(page->size());
    tabPages->addTab(network_page, QString());
    texts.Keep([this] {
        tabPages->setTabText(0, Say({"基本設定", "General"}));
        tabPages->setTabText(1, Say({"キー設定", "Keys"}));
        tabPages->setTabText(2, Say(kOnline));
    });

    btStart = Place(new QPushButton(page), units(73, 5, 94, 53));
    // As the default button, it is the one Enter presses.
    static_cast<QPushButton*>(btStart)->setDefault(true);
    btQuit = Place(new QPushButton(page), units(73, 64, 94, 30));
    btHomepage = Place(new QPushButton(page), units(7, 102, 115, 30));
    btManual = Place(new QPushButton(page), units(126, 102, 42, 30));
    LabelButton(btStart, {"ゲーム開始", "Start Game"});
    LabelButton(btQuit, {"終了", "Quit"});
    LabelButton(btHomepage, {"青葉工房ホームページ", "Aoba Kobo Homepage"});
    LabelButton(btManual, {"説明書", "Manual"});

    auto* display_box = Place(new QGroupBox(page), units(7, 5, 58, 60));
    texts.Keep([this, display_box] { display_box->setTitle(Say({"表示モード", "Display"})); });
    // Push-like radio buttons: a pair of checkable buttons of which exactly one is down.
    rbWindow = Place(new QPushButton(page), units(12, 22, 48, 16));
    // The group is exclusive, so clicking the button that is already down leaves it down and
    // exactly one stays checked.
    rbFullScreen = Place(new QPushButton(page), units(12, 42, 48, 16));
    LabelButton(rbWindow, {"ｳｨﾝﾄﾞｳ", "Window"});
    LabelButton(rbFullScreen, {"ﾌﾙｽｸﾘｰﾝ", "Full Screen"});
    auto* display_mode = new QButtonGroup(this);
    for (QAbstractButton* button : {rbWindow, rbFullScreen}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        display_mode->addButton(button);
    }

    FitText(Place(new QLabel(page), units(7, 70, 47, 8)), QStringLiteral("DirectX Version"));
    // Shows the graphics version that RunSettingsProgram stores before it builds the dialog.
    lbVersion = SunkenField(page, units(55, 70, 10, 8), Qt::AlignRight);
    FittedLabel(page, units(8, 138, 23, 8), {"解像度", "Screen"})->setAlignment(Qt::AlignVCenter);
    lbMode = SunkenField(page, units(38, 136, 130, 13), Qt::AlignLeft);
    cbBgmInMemory = Place(new QCheckBox(page), units(8, 154, 160, 10));
    LabelButton(cbBgmInMemory, {"BGMをメモリ上に読み込んで再生する", "Play the music from memory"});
    FittedLabel(page, units(8, 170, 60, 8), {"ウィンドウの倍率", "Window scale"})
        ->setAlignment(Qt::AlignVCenter);
    cbScale = Place(new QComboBox(page), units(72, 168, 40, 13));
    const int largest_scale = LargestScaleOnScreen();
    for (int scale = 1; scale <= largest_scale; ++scale)
        cbScale->addItem(QStringLiteral("×%1").arg(scale), scale);
    // The saved scale is clamped to what this screen offers: a saved ×5 on a screen that holds ×3
    // selects index 2, ×3.
    cbScale->setCurrentIndex(std::clamp(saved.scale, 1, largest_scale) - 1);
    // Each language is named in itself, so that a player who cannot read the other finds their own.
    FittedLabel(page, units(8, 186, 60, 8), {"言語", "Language"})->setAlignment(Qt::AlignVCenter);
    cbLanguage = Place(new QComboBox(page), units(72, 184, 50, 13));
    cbLanguage->addItem(QStringLiteral("日本語"), static_cast<int>(Language::Japanese));
    cbLanguage->addItem(QStringLiteral("English"), static_cast<int>(Language::English));
    cbLanguage->setCurrentIndex(cbLanguage->findData(static_cast<int>(language)));
    // Both pages register their texts before ShowLanguage runs below, so a single ShowAll labels
    // them too.
    FillKeyPage(key_page);
    FillNetworkPage(saved.network);

    lbVersion->setText(QString::number(g_directx_version));
    setWindowIcon(GameIcon());
    DisplayMode desktop;
    // When the desktop mode cannot be read, the field keeps its "0".
    if (DesktopDisplayMode(desktop)) lbMode->setText(QString::fromStdString(DisplayModeText(desktop)));
    // The display buttons start from g_windowed as it stands when the dialog is made.
    ShowWindowedChoice();
    ShowKeys();
    ShowLanguage();

    // Both buttons go through the done override, which can refuse a start.
    connect(btStart, &QAbstractButton::clicked, this, [this] { done(1); });
    connect(btQuit, &QAbstractButton::clicked, this, [this] { done(2); });
    connect(btHomepage, &QAbstractButton::clicked, this, [this] { btHomepageClick(); });
    connect(btManual, &QAbstractButton::clicked, this, [this] { btManualClick(); });
    connect(rbWindow, &QAbstractButton::clicked, this, [this] {
        g_windowed = 1;
        ShowWindowedChoice();
    });
    connect(rbFullScreen, &QAbstractButton::clicked, this, [this] {
        g_windowed = 0;
        ShowWindowedChoice();
    });
    // activated fires only on the player's choice, not when the constructor sets the index.
    connect(cbLanguage, &QComboBox::activated, this, [this] {
        language = static_cast<Language>(cbLanguage->currentData().toInt());
        ShowLanguage();
    });
}

QString TSettingsDialog::Say(const BilingualText& text) const {
    return InDialogLanguage(text, language);
}

void TSettingsDialog::LabelButton(QAbstractButton* button, const BilingualText& text) {
    // The text is captured by value, because callers pass temporaries that are gone by the time
    // the language changes.
    texts.Keep([this, button, text] { button->setText(Say(text)); });
}

QLabel* TSettingsDialog::FittedLabel(QWidget* page, const QRect& rect, const BilingualText& text) {
    auto* label = Place(new QLabel(page), rect);
    texts.Keep([this, label, text] { FitText(label, Say(text)); });
    return label;
}

void TSettingsDialog::ShowLanguage() {
    texts.ShowAll();
    // The manual path is worked out again because the English manual lies in another folder.
    manual_path = ManualPath(language);
    LoadQtTexts(QtLanguage(language));
}

void TSettingsDialog::FillKeyPage(QWidget* page) {
    const DialogUnits units(font());
    auto* players = new QButtonGroup(this);
    for (int player = 0; player < kPlayers; ++player) {
        // The player buttons sit side by side, 41 units apart, starting 7 units in.
        rbPlayers[player] = Place(new QPushButton(page), units(7 + player * 41, 5, 40, 15));
        texts.Keep([this, player] { rbPlayers[player]->setText(Say(kPlayerName).arg(player + 1)); });
        rbPlayers[player]->setCheckable(true);
        players->addButton(rbPlayers[player]);
        connect(rbPlayers[player], &QAbstractButton::clicked, this, [this, player] {
            shown_player = player;
            ShowKeys();
        });
    }
    FittedLabel(page, units(8, 26, 48, 8), {"ボタン", "Button"});
    FittedLabel(page, units(62, 26, 50, 8), {"キー1", "Key 1"});
    FittedLabel(page, units(117, 26, 50, 8), {"キー2", "Key 2"});
    for (int button = 0; button < kButtons; ++button) {
        // One row per button, 16 units apart: the seventh button's row is at 133.
        const int y = 37 + button * 16;
        FittedLabel(page, units(8, y + 2, 50, 8), kButtonLabels[button]);
        for (int which = 0; which < kKeysPerButton; ++which) {
            QComboBox* box = Place(new QComboBox(page), units(60 + which * 55, y, 52, 13));
            // The first item is kNoKey, followed by one item per key slot. Every item text starts
            // empty and is filled by the kept text below, in the current language.
            box->addItem(QString(), kNoKey);
            for (const KeySlot& key : KeySlots()) box->addItem(QString(), key.slot);
            texts.Keep([this, box] {
                for (int item = 0; item < box->count(); ++item)
                    box->setItemText(item, KeyLabel(box->itemData(item).toInt(), language));
            });
            box->setMaxVisibleItems(16);
            cbKeys[button][which] = box;
            connect(box, &QComboBox::activated, this, [this, button, which] { cbKeyChange(button, which); });
        }
    }
    FittedLabel(page, units(8, 152, 160, 8),
                {"矢印キーは4人のプレイヤーに共通です", "The arrow keys are shared by all four players"});
    btDefaultKeys = Place(new QPushButton(page), units(87, 165, 80, 15));
    LabelButton(btDefaultKeys, {"標準の設定に戻す", "Restore Defaults"});
    // Restoring the defaults replaces the bindings of every player, not only the one shown.
    connect(btDefaultKeys, &QAbstractButton::clicked, this, [this] {
        keys = DefaultKeyBindings();
        ShowKeys();
    });
}

void TSettingsDialog::ShowKeys() {
    rbPlayers[shown_player]->setChecked(true);
    for (int button = 0; button < kButtons; ++button) {
        for (int which = 0; which < kKeysPerButton; ++which) {
            QComboBox* box = cbKeys[button][which];
            // A bound slot that is not among the box's items shows as the first item, no key.
            box->setCurrentIndex(std::max(0, box->findData(keys.key_slots[shown_player][button][which])));
        }
    }
}

void TSettingsDialog::cbKeyChange(int button, int which) {
    const int32_t slot = cbKeys[button][which]->currentData().toInt();
    PlayerButtonRef clash;
    // BindKey can refuse a key held by another button and reports that holder in clash. Refused or
    // not, ShowKeys below resets every box from keys, so a refused choice is undone on screen.
    if (!BindKey(keys, {shown_player, button}, which, slot, clash)) {
        QMessageBox::warning(this, Say({"キー設定", "Keys"}),
                             Say({"「%1」は%2の「%3」に使われています。\n別のキーを選んでください。",
                                  "%1 is already %2's %3 key.\nPlease choose another key."})
                                 .arg(KeyLabel(slot, language), Say(kPlayerName).arg(clash.player + 1),
                                      Say(kButtonLabels[clash.button])));
    }
    ShowKeys();
}

void TSettingsDialog::FillNetworkPage(const NetworkChoice& saved) {
    const DialogUnits units(font());
    auto* roles_box = Place(new QGroupBox(network_page), units(7, 5, 161, 66));
    texts.Keep([this, roles_box] { roles_box->setTitle(Say({"遊び方", "How to play"})); });
    auto* roles = new QButtonGroup(this);
    // The three role buttons follow the order of NetworkRole, so an index and a role convert
    // directly.
    for (int role = 0; role < 3; ++role) {
        rbNetworkRoles[role] = Place(new QRadioButton(network_page), units(14, 21 + role * 16, 148, 12));
        LabelButton(rbNetworkRoles[role], kNetworkRoleLabels[role]);
        roles->addButton(rbNetworkRoles[role]);
        // toggled fires for the button going up as well as the one going down, so a switch runs
        // ShowNetworkRole twice, with the same result.
        connect(rbNetworkRoles[role], &QAbstractButton::toggled, this, [this] { ShowNetworkRole(); });
    }

    FittedLabel(network_page, units(8, 82, 60, 8), {"ポート", "Port"})->setAlignment(Qt::AlignVCenter);
    sbNetworkPort = Place(new QSpinBox(network_page), units(72, 80, 40, 13));
    // QSpinBox clamps a saved port outside 1 to 65535 into that range.
    sbNetworkPort->setRange(1, 65535);
    sbNetworkPort->setValue(saved.port);
    FittedLabel(network_page, units(8, 98, 60, 8), {"ホストのアドレス", "Host address"})
        ->setAlignment(Qt::AlignVCenter);
    edHostAddress =
        Place(new QLineEdit(QString::fromStdString(saved.address), network_page), units(72, 96, 96, 13));
    FittedLabel(network_page, units(8, 116, 162, 8),
                {"ホストのアドレスとポートを参加する人に伝えてください。",
                 "Tell the people who join your address and port."});
    rbNetworkRoles[static_cast<int>(saved.role)]->setChecked(true);
    ShowNetworkRole();
}

void TSettingsDialog::ShowNetworkRole() {
    const NetworkRole role = Network().role;
    // Hosting and joining both use the port; only joining uses the address.
    sbNetworkPort->setEnabled(role != NetworkRole::None);
    edHostAddress->setEnabled(role == NetworkRole::Join);
}

NetworkChoice TSettingsDialog::Network() const {
    NetworkChoice choice;
    for (int role = 0; role < 3; ++role) {
        if (rbNetworkRoles[role]->isChecked()) choice.role = static_cast<NetworkRole>(role);
    }
    // The spin box range keeps the value within uint16_t.
    choice.port = static_cast<uint16_t>(sbNetworkPort->value());
    const std::string address = edHostAddress->text().trimmed().toStdString();
    // An address IsHostAddress refuses is left out of the choice, so it is never saved.
    if (IsHostAddress(address)) choice.address = address;
    return choice;
}

// Returns true, after moving to the network page, focusing the address and showing a message, only
// when Join is chosen with an address that is empty or refused.
bool TSettingsDialog::RefusesHostAddress() {
    if (Network().role != NetworkRole::Join) return false;
    const QString address = edHostAddress->text().trimmed();
    if (IsHostAddress(address.toStdString())) return false;
    tabPages->setCurrentWidget(network_page);
    edHostAddress->setFocus();
    QMessageBox::warning(
        this, Say(kOnline),
        address.isEmpty()
            ? Say({"参加するホストのアドレスを入れてください。",
                   "Please enter the address of the host to join."})
            : Say({"「%1」はホストのアドレスになりません。\n名前か、192.168.0.2 "
                   "のような数字のアドレスを入れて"
                   "ください。",
                   "\"%1\" is not the address of a host.\nPlease enter a name or a numeric address such as "
                   "192.168.0.2."})
                  .arg(address));
    return true;
}

void TSettingsDialog::ShowWindowedChoice() {
    (g_windowed != 0 ? rbWindow : rbFullScreen)->setChecked(true);
}

void TSettingsDialog::btHomepageClick() {
    // When the address cannot be opened, a notice shows it.
    if (open_address(KORO_HOMEPAGE_URL)) return;
    QMessageBox::information(this, Say(kNotice),
                             Say({"青葉工房のホームページへの\nアクセスに失敗しました。\nURL=%1",
                                  "Aoba Kobo's homepage\ncould not be reached.\nURL=%1"})
                                 .arg(QStringLiteral(KORO_HOMEPAGE_URL)));
}

void TSettingsDialog::btManualClick() {
    const QString path = QString::fromStdString(manual_path);
    // Checking for the file first gives a missing manual its own message, apart from a failure to
    // open it.
    if (!QFileInfo(path).isFile()) {
        QMessageBox::information(
            this, Say(kNotice),
            Say({"説明書が見つかりません。\n%1", "The manual was not found.\n%1"}).arg(path));
        return;
    }
    if (open_address(manual_path.c_str())) return;
    QMessageBox::information(
        this, Say(kNotice),
        Say({"説明書を開けませんでした。\n%1", "The manual could not be opened.\n%1"}).arg(path));
}

void TSettingsDialog::done(int result) {
    // A join without a host to join is no start: the dialog stays open.
    if (result == 1 && RefusesHostAddress()) return;
    // However the dialog ends, the music choice is taken; closing it counts as "終了".
    g_bgm_in_memory = cbBgmInMemory->isChecked() ? 1 : 0;
    // Starting the game takes the scale, and keeps it, the keys and the network game for the next start.
    if (result == 1) {
        // The scale comes from the combo box's item data, not its index.
        g_window_scale = cbScale->currentData().toInt();
        // A failed save only warns; the game still starts with the choices made here.
        if (!SaveSettings({keys, g_window_scale, language, Network()})) {
            QMessageBox::warning(
                this, Say(kNotice),
                Say({"設定を保存できませんでした。\n%1", "The settings could not be saved.\n%1"})
                    .arg(QString::fromStdString(SettingsFilePath())));
        }
    }
    // Any other result, such as 0 when the dialog is closed or Escape is pressed, becomes 2.
    QDialog::done(result == 1 ? 1 : 2);
}

int RunSettingsDialog() {
    TSettingsDialog dialog;
    // exec returns 1 only for a start that done accepted.
    return dialog.exec() == 1 ? 1 : 2;
}

int RunSettingsProgram() {
    // Set before the dialog is built, because the constructor shows it.
    g_directx_version = PlatformGraphicsVersion();
    const int choice = RunSettingsDialog();
    // On a start this packs in g_windowed, the check box and g_window_scale. For example, a
    // window, the box ticked and ×2 give 0x40 | 0x02 | (1 << 3) = 74. A quit gives 0 whatever the
    // globals hold.
    return SettingsExitStatus(choice, g_windowed, g_bgm_in_memory, g_window_scale);
}
