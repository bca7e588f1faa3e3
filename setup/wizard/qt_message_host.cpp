#include "setup/wizard/qt_message_host.h"

#include <QApplication>
#include <QMessageBox>

#include "setup/wizard/forms.h"

namespace {

QMessageBox::Icon BoxIcon(KIcon icon) {
    switch (icon) {
        case KIcon::Information:
            return QMessageBox::Information;
        case KIcon::Warning:
            return QMessageBox::Warning;
        case KIcon::Question:
            return QMessageBox::Question;
        case KIcon::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A path gives the box's line breaking no place to break. Left so, a long one pushes the box into
// breaking every line anywhere, even inside words and before 。; an invisible break opportunity after
// each separator keeps the usual rules in force.
QString WithBreakablePaths(const std::string& text) {
    return QString::fromStdString(text).replace(QChar('/'), QStringLiteral("/\u200B"));
}

}  // namespace

KAnswer KQtMessageHost::ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                                    KIcon icon) {
    // Qt's standard buttons, so they carry Qt's own Japanese texts and keys.
    QMessageBox::StandardButtons choices = QMessageBox::Ok;
    QMessageBox::StandardButton preset = QMessageBox::Ok;
    switch (buttons) {
        case KButtons::Ok:
            break;
        case KButtons::OkCancel:
            choices = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case KButtons::YesNo:
            choices = QMessageBox::Yes | QMessageBox::No;
            preset = QMessageBox::Yes;
            break;
        case KButtons::YesNoDefaultNo:
            choices = QMessageBox::Yes | QMessageBox::No;
            preset = QMessageBox::No;
            break;
    }
    QMessageBox box(BoxIcon(icon), QString::fromStdString(caption), WithBreakablePaths(text), choices,
                    QApplication::activeWindow());
    box.setDefaultButton(preset);
    // The boxes belong to the application, so they stay above the always-on-top progress pages.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setFont(FormFont());
    // Shown and raised first: above a progress page that is itself always on top.
    box.show();
    box.raise();
    switch (box.exec()) {
        case QMessageBox::Ok:
            return KAnswer::Ok;
        case QMessageBox::Cancel:
            return KAnswer::Cancel;
        case QMessageBox::Yes:
            return KAnswer::Yes;
        case QMessageBox::No:
            return KAnswer::No;
        default:
            // Closed without a button: the safe answer.
            return buttons == KButtons::Ok         ? KAnswer::Ok
                   : buttons == KButtons::OkCancel ? KAnswer::Cancel
                                                   : KAnswer::No;
    }
}

void KQtMessageHost::SetMinimized(bool minimized) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        window->setWindowState(minimized ? (window->windowState() | Qt::WindowMinimized)
                                         : (window->windowState() & ~Qt::WindowMinimized));
    }
}
