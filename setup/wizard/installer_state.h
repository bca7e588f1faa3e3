#pragma once
// What every form of the installer shares: the options record, where the installer lives, the message
// host and the folder picker. Plain globals, set up by the program's entry (or by a test) before the
// forms are created.

#include <QString>
#include <string>

#include "setup/engine/installer_option.h"
#include "setup/engine/reporting.h"

// The installer's one options record for the whole run.
extern KInstallerOption InstallerOption;

// The installer's own program path; the configuration, the source folder, setup.ins and the
// information text are found beside it.
extern std::string InstallerPath;

// Where every message box goes: Qt boxes in the program, scripted answers in tests.
extern KMessageHost* MessageHost;

// Lets the user choose a folder; returns it, or empty when none was chosen.
using FolderPickerFunction = std::string (*)(const std::string& caption);
extern FolderPickerFunction PickFolder;

// The built-in pictures: the default menu background and the button mask.
extern QString DefaultBackPicture;
extern QString ButtonMaskPicture;

// The installer's folder with a trailing separator.
std::string InstallerFolder();

// The information text beside the installer, empty when there is none.
std::string InformationTextFile();
