#pragma once
// What the install and uninstall need of the screen. The wizard's forms implement these; tests
// implement them with scripted answers.

#include <string>

enum class KButtons { Ok, OkCancel, YesNo };
enum class KAnswer { Ok, Cancel, Yes, No };
enum class KIcon { Default, Warning };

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

// Shows a message with only an OK button.
inline void ShowOk(KMessageHost& host, const std::string& text, const std::string& caption) {
    host.ShowMessage(text, caption, KButtons::Ok, KIcon::Default);
}
