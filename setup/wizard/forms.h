#pragma once
// The installer's forms: created together at start-up, in a fixed order. Each form is handed the set
// and reaches the shared context and the other forms through it.

#include <QFont>
#include <QWidget>

#include "setup/wizard/installer_state.h"

class TfmMenu;
class TfmBrouse;
class TfmInstallReadyMsg;
class TfmInstallProgress;
class TfmUninstallProgress;
class TfmInstallBack;
class TfmInstallInfo;

class KSetupForms {
  public:
    // Creates every form, the menu first; the options record starts afresh. The menu reads the
    // configuration while it is created.
    explicit KSetupForms(KSetupContext& setup_context);
    ~KSetupForms();
    KSetupForms(const KSetupForms&) = delete;
    KSetupForms& operator=(const KSetupForms&) = delete;

    KSetupContext& context;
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
void SetUpPage(QWidget* form, const char* caption, int width, int height, bool stays_on_top);

class QPushButton;
QPushButton* AddButton(QWidget* form, const char* text, int left, int top, int width, int height);

// The line above a page's row of buttons.
void AddBevel(QWidget* form, int left, int top, int width);

// Places form in the middle of the screen.
void CentreOnScreen(QWidget* form);

// Shows form above the others and gives it the keyboard.
void ShowForm(QWidget* form);
