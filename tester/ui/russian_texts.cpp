/*
 * Loads Qt's Russian message file into the application once and makes Russian the default locale;
 * later calls return the first call's result.
 */
#include "ui/russian_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool InstallRussianTexts() {
    static QTranslator* translator = nullptr;
    static bool loaded = false;
    if (translator != nullptr) return loaded;
    translator = new QTranslator(QCoreApplication::instance());
    loaded = translator->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) QCoreApplication::installTranslator(translator);
    // Set even when the load failed, as the locale does not depend on the translation file.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return loaded;
}

}  // namespace ui
