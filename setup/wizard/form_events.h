#pragma once
// The event glue the installer's forms share: a form's handlers are attached to its Qt events here,
// in one place, instead of in overrides repeated in every form.

#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

// Calls handler for every event of the given type that reaches target, before target sees it.
// The handler returns true when it took the event, so that target does not see it at all.
void HookEvent(QObject* target, QEvent::Type type, std::function<bool(QEvent* event)> handler);

// A form's handlers. Any may be empty.
struct KFormHandlers {
    std::function<void()> form_show;   // the form is shown (not merely brought back from minimised)
    std::function<void()> form_close;  // the form is closing, by its buttons or its close box
    std::function<void()> escape;      // Escape, which presses a page's Cancel
};

void AttachFormHandlers(QWidget* form, KFormHandlers handlers);
