#pragma once
// What the installer's forms share: the options record of the run, where the installer lives, where
// messages go, the folder picker and the built-in pictures. Made by the program's entry (or by a test)
// and handed to the forms.

#include <QString>
#include <string>

#include "setup/engine/installer_option.h"
#include "setup/engine/reporting.h"
#include "setup/engine/setup_language.h"

// Lets the user choose a folder; returns it, or empty when none was chosen.
using FolderPickerFunction = std::string (*)(const std::string& caption);

struct KSetupContext {
    // The installer's one options record for the whole run.
    KInstallerOption option;
    // The installer's own program path; the configuration, the source folder, setup.ins and the
    // information text are found beside it.
    std::string installer_path;
    // Where every message box goes: Qt boxes in the program, scripted answers in tests.
    KMessageHost* host = nullptr;
    FolderPickerFunction pick_folder = nullptr;
    // The built-in pictures: the default menu background and the button mask.
    QString default_back_picture = QStringLiteral(":/installer/SETUP_BACK.bmp");
    QString button_mask_picture = QStringLiteral(":/installer/SETUP_BTN.bmp");

    // The installer's folder with a trailing separator.
    std::string InstallerFolder() const;
    // The information text beside the installer (the English one in English), empty when there is none.
    std::string InformationTextFile() const;
    // The English edition's copy of a file of the installer's folder, kept in en/ under the same name:
    // its path when the installer speaks English and the copy is there, else empty.
    std::string EnglishEditionFile(const std::string& name) const;
};
