/*
 * Puts the installer's messages on screen as Qt message boxes, and minimizes or restores every
 * visible top-level window.
 */
#pragma once
// The installer's message boxes on screen.

#include "setup/engine/reporting.h"

class KQtMessageHost : public KMessageHost {
  public:
    KAnswer ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                        KIcon icon) override;
    void SetMinimized(bool minimized) override;
};
