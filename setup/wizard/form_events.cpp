/*
 * Attaches handlers to a Qt object's events through small filter objects, one per hooked event
 * type, instead of overriding each form's event methods.
 */
#include "setup/wizard/form_events.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace {

class KEventHook : public QObject {
  public:
    KEventHook(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(target), type_(type), handler_(std::move(handler)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == type_ && handler_(event);
    }

  private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> handler_;
};

}  // namespace

void HookEvent(QObject* target, QEvent::Type type, std::function<bool(QEvent* event)> handler) {
    new KEventHook(target, type, std::move(handler));
}

void AttachFormHandlers(QWidget* form, KFormHandlers handlers) {
    if (handlers.form_show) {
        HookEvent(form, QEvent::Show, [show = std::move(handlers.form_show)](QEvent* event) {
            // Spontaneous shows, which come from the window system, are skipped. Returning false
            // still lets the form handle the show itself.
            if (!event->spontaneous()) show();
            return false;
        });
    }
    if (handlers.form_close) {
        HookEvent(form, QEvent::Close, [close = std::move(handlers.form_close)](QEvent* /*event*/) {
            close();
            // The event is passed on, so the form's own close handling still runs.
            return false;
        });
    }
    if (handlers.escape) {
        HookEvent(form, QEvent::KeyPress, [escape = std::move(handlers.escape)](QEvent* event) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Only a bare Escape counts. Taking it stops the form from also handling Escape
            // itself.
            if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
            escape();
            return true;
        });
    }
}
