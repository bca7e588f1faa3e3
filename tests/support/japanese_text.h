#pragma once
// Whether a text on screen still has Japanese in it: a kana, a kanji or a full-width sign. For the
// English edition's dialogs, which must have none.

#include <QString>

inline bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    }
    return false;
}
