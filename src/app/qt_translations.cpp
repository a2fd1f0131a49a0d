#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace qt_translations {

QString folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool install(const QString &language)
{
    static QPointer<QTranslator> installed;  // owned by the application object
    delete installed.data();  // a translator leaves the application's list when it is deleted
    const QString catalogue = language == QLatin1String("c") ? QStringLiteral("qtbase_zh_CN") : QStringLiteral("qtbase_en");
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(catalogue, folder())) {
        qWarning("Qt catalogue %s not found in %s: dialog buttons stay English", qPrintable(catalogue), qPrintable(folder()));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace qt_translations
