#pragma once
// The texts that both the engine and the wizard's pages show, in the installer's language.

#include "setup/engine/setup_language.h"

inline const char* ConfirmCaption() {
    return InSetupLanguage("確認", "Confirm");
}

inline const char* InvalidPathText() {
    return InSetupLanguage("有効なパスではありません..", "This is not a valid path.");
}

inline const char* NotInstalledText() {
    return InSetupLanguage("ソフトがインストールされていません.", "The software is not installed.");
}

inline const char* AlreadyInstalledText() {
    return InSetupLanguage(
        "ソフトは既にインストールされています.\n再インストールはアンインストールしてから行ってください.",
        "The software is already installed.\nTo install it again, uninstall it first.");
}
