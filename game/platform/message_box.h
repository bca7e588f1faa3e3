#pragma once
// Message boxes owned by the main window (an OK button, a text and a title, both UTF-8).
// Everything goes through one replaceable handler so tests can read what would be shown.

using MessageBoxHandler = void (*)(const char* text, const char* title);

// Shows the message through the current handler and returns when it is dismissed.
void ShowMessageBox(const char* text, const char* title);

// Installs a handler; nullptr restores the real one: a modal message box over the main window, or, where
// no box can be seen (the dummy video driver, no display), the title and text on the error stream.
void SetMessageBoxHandler(MessageBoxHandler handler);
