#include "setup/wizard/qt_message_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "setup/wizard/forms.h"

KAnswer KQtMessageHost::ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                                    KIcon icon) {
    QMessageBox box(icon == KIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The boxes belong to the application, so they stay above the always-on-top progress pages.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setFont(FormFont());
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (buttons) {
        case KButtons::Ok:
            first = box.addButton("OK", QMessageBox::AcceptRole);
            break;
        case KButtons::OkCancel:
            first = box.addButton("OK", QMessageBox::AcceptRole);
            second = box.addButton("キャンセル", QMessageBox::RejectRole);
            break;
        case KButtons::YesNo:
            first = box.addButton("はい(&Y)", QMessageBox::YesRole);
            second = box.addButton("いいえ(&N)", QMessageBox::NoRole);
            break;
    }
    box.setDefaultButton(first);
    box.setEscapeButton(second != nullptr ? second : first);
    // Shown and raised first: above a progress page that is itself always on top.
    box.show();
    box.raise();
    box.exec();
    bool chose_first = box.clickedButton() == first;
    switch (buttons) {
        case KButtons::Ok:
            return KAnswer::Ok;
        case KButtons::OkCancel:
            return chose_first ? KAnswer::Ok : KAnswer::Cancel;
        case KButtons::YesNo:
            return chose_first ? KAnswer::Yes : KAnswer::No;
    }
    return KAnswer::Ok;
}

void KQtMessageHost::SetMinimized(bool minimized) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        window->setWindowState(minimized ? (window->windowState() | Qt::WindowMinimized)
                                         : (window->windowState() & ~Qt::WindowMinimized));
    }
}
