#pragma once
// The screen of the install and uninstall as a test sees it: every message, status and bar value is
// recorded, questions are answered from a script, and hooks run whenever a message is shown or events
// would be processed.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "setup/engine/reporting.h"

struct ShownMessage {
    std::string text;
    std::string caption;
    KButtons buttons;
    KIcon icon;
};

// The message boxes alone, as the installer's forms use them.
class ScriptedMessageHost : public KMessageHost {
  public:
    KAnswer ShowMessage(const std::string& text, const std::string& caption, KButtons buttons,
                        KIcon icon) override {
        messages.push_back({text, caption, buttons, icon});
        if (on_message) on_message(messages.back());
        if (!answers.empty()) {
            KAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // Unscripted, the box's default button is pressed.
        if (buttons == KButtons::YesNoDefaultNo) return KAnswer::No;
        return buttons == KButtons::YesNo ? KAnswer::Yes : KAnswer::Ok;
    }
    void SetMinimized(bool minimized) override { minimize_calls.push_back(minimized); }

    // The captions of the messages shown, in order.
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (const ShownMessage& m : messages) out.push_back(m.caption);
        return out;
    }
    bool Shown(const std::string& text) const {
        for (const ShownMessage& m : messages) {
            if (m.text == text) return true;
        }
        return false;
    }

    std::vector<ShownMessage> messages;
    std::deque<KAnswer> answers;
    std::vector<bool> minimize_calls;
    std::function<void(const ShownMessage&)> on_message;
};

// The message boxes and the progress page.
class ScriptedUi : public ScriptedMessageHost, public KProgressView {
  public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetBarMaximum(int maximum) override { bar_maximum = maximum; }
    void SetBarPosition(int position) override {
        EXPECT_LE(position, bar_maximum);
        bar_position = position;
    }
    void ProcessPendingEvents() override {
        if (on_events) on_events();
    }

    std::vector<std::string> statuses;
    int bar_maximum = 0;
    int bar_position = 0;
    std::function<void()> on_events;
};
