#pragma once
// Qt's own dialogs and standard buttons (the folder picker, OK, Cancel, Yes, No) speak the program's
// language: Japanese through Qt's Japanese translations, English as Qt itself is written. The installer
// and the game's settings dialog both switch them here, whatever the desktop's language.

#include <QLocale>

// Makes `language` (Japanese or English) that of Qt's own texts from now on, in place of the one before.
// False when Japanese was asked for and its translations are not installed on the machine (the standard
// texts then stay English).
bool LoadQtTexts(QLocale::Language language);
