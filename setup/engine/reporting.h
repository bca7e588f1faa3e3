#pragma once
// What the install and uninstall need of the screen. The wizard's forms implement these; tests
// implement them with scripted answers.

#include <string>

#include "setup/engine/setup_language.h"

// YesNoDefaultNo: a question whose safe answer is No, so Enter alone does not say Yes.
enum class KButtons { Ok, OkCancel, YesNo, YesNoDefaultNo };
enum class KAnswer { Ok, Cancel, Yes, No };
enum class KIcon { Information, Warning, Question, Error };

// Modal message boxes owned by the application.
class KMessageHost {
  public:
    virtual ~KMessageHost() = default;
    // Shows text under caption with the given buttons and returns the one chosen.
    virtual KAnswer ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                                KIcon icon) = 0;
    // Minimises or restores the installer while a program it started runs.
    virtual void SetMinimized(bool minimized) = 0;
};

// A progress page: one status text and one bar.
class KProgressView {
  public:
    virtual ~KProgressView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetBarMaximum(int maximum) = 0;
    virtual void SetBarPosition(int position) = 0;
    // Lets pending window events run; this is where the page's Cancel button sets the cancel flag.
    virtual void ProcessPendingEvents() = 0;
};

// Messages with only an OK button, each under the caption and with the icon of its kind.
inline void ShowError(KMessageHost& host, const std::string& text) {
    host.ShowMessage(text, InSetupLanguage("エラー", "Error"), KButtons::Ok, KIcon::Error);
}
inline void ShowWarning(KMessageHost& host, const std::string& text) {
    host.ShowMessage(text, InSetupLanguage("警告", "Warning"), KButtons::Ok, KIcon::Warning);
}
inline void ShowSuccess(KMessageHost& host, const std::string& text) {
    host.ShowMessage(text, InSetupLanguage("成功", "Success"), KButtons::Ok, KIcon::Information);
}
