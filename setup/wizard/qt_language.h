#pragma once
// The installer speaks Japanese whatever the desktop's language: Qt's own dialogs and standard buttons
// (the folder picker, OK, Cancel, Yes, No) take Qt's Japanese translations.

// Installs the translations into the running application; false when they are not installed on the
// machine (the standard texts then stay English).
bool LoadQtJapanese();
