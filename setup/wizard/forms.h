#pragma once
// The installer's forms: created together at start-up, in a fixed order. Each form is handed the set
// and reaches the shared context and the other forms through it. Their texts follow the installer's
// language, which the menu can switch.

#include <QFont>
#include <QString>
#include <QWidget>

#include "setup/engine/setup_language.h"
#include "setup/wizard/installer_state.h"
#include "setup/wizard/relabelling.h"

// The text in the installer's language now.
QString Say(const BilingualText& text);

// The buttons the pages share.
inline constexpr BilingualText kBackButton = {"< 戻る(&P)", "< &Back"};
inline constexpr BilingualText kNextButton = {"次へ(&N) >", "&Next >"};
inline constexpr BilingualText kCancelButton = {"キャンセル", "Cancel"};

class TfmMenu;
class TfmBrouse;
class TfmInstallReadyMsg;
class TfmInstallProgress;
class TfmUninstallProgress;
class TfmInstallBack;
class TfmInstallInfo;

class KSetupForms {
  public:
    // Creates every form, the menu first, in the installer's language; the options record starts afresh.
    // The menu reads the configuration while it is created.
    explicit KSetupForms(KSetupContext& setup_context);
    ~KSetupForms();
    KSetupForms(const KSetupForms&) = delete;
    KSetupForms& operator=(const KSetupForms&) = delete;

    // Makes the installer speak `language`: the forms' texts, the menu's pictures and Qt's own texts.
    void UseLanguage(KSetupLanguage language);

    KSetupContext& context;
    // Every form's texts, shown again when the language changes.
    Relabelling texts;
    TfmMenu* fmMenu = nullptr;
    TfmBrouse* fmBrouse = nullptr;
    TfmInstallReadyMsg* fmInstallReadyMsg = nullptr;
    TfmInstallProgress* fmInstallProgress = nullptr;
    TfmUninstallProgress* fmUninstallProgress = nullptr;
    TfmInstallBack* fmInstallBack = nullptr;
    TfmInstallInfo* fmInstallInfo = nullptr;
};

// The forms' font and the fixed-pitch one of the size labels, both 12 pixels.
QFont FormFont();
QFont FixedFont();

// A page with a title bar and only a close box (always on top when asked), sized as its window
// would be with a classic frame, so the controls keep their places.
void SetUpPage(KSetupForms& forms, QWidget* form, const BilingualText& caption, int width, int height,
               bool stays_on_top);

class QPushButton;
QPushButton* AddButton(KSetupForms& forms, QWidget* form, const BilingualText& text, int left, int top,
                       int width, int height);

// Keeps the widget's text (a label's, a button's) in the installer's language.
template <typename Widget>
Widget* Letter(KSetupForms& forms, Widget* widget, const BilingualText& text) {
    forms.texts.Keep([widget, text] { widget->setText(Say(text)); });
    return widget;
}

// The line above a page's row of buttons.
void AddBevel(QWidget* form, int left, int top, int width);

// Places form in the middle of the screen.
void CentreOnScreen(QWidget* form);

// Shows form above the others and gives it the keyboard.
void ShowForm(QWidget* form);
