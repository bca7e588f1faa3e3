/*
 * Switches the language of Qt's own texts between Japanese and English. Each call first removes
 * and deletes the translator the previous call installed, then sets the default locale. For
 * Japanese it loads Qt's qtbase translations from Qt's translation folder into a new translator
 * owned by the application.
 */
#include "setup/wizard/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translator in use; owned by the application, as it must outlive every dialog.
QTranslator* g_translator = nullptr;

}  // namespace

bool LoadQtTexts(QLocale::Language language) {
    if (g_translator != nullptr) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    const bool japanese = language == QLocale::Japanese;
    const QLocale locale = japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                    : QLocale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(locale);
    // English needs no translator, because Qt's texts are already English, so the call succeeds
    // with none installed.
    if (!japanese) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    g_translator = translator;
    return QCoreApplication::installTranslator(translator);
}
