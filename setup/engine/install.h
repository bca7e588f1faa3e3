#pragma once
// The install: listing the source tree, then copying it into the install folder with its log, the
// shortcuts and the store values that mark the software as installed.

#include "setup/engine/installer_option.h"
#include "setup/engine/reporting.h"

// Lists the source tree afresh into option (folders, files, total size). Refuses, with a warning, when
// the software is already installed; returns whether it listed.
bool PrepareInstall(KInstallerOption& option, KMessageHost& host);

// Installs into option.install_folder, reporting on view and asking through host. cancel is the progress
// page's flag: cleared here, looked at between steps and blocks. The outcome is the message shown.
void RunInstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host);

// The text the install log holds for the given list: one line per entry, CR LF after each.
std::string InstallLogText(const std::vector<std::string>& files);
