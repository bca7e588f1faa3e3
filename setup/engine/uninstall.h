#pragma once
// The uninstall: removes what the install log names, the folders that become empty, the shortcuts and
// the store key.

#include "setup/engine/installer_option.h"
#include "setup/engine/reporting.h"

// cancel is the progress page's flag: cleared here and looked at between steps. The outcome is the
// message shown.
void RunUninstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host);
