#include "platform/ui_font.h"

#include <QApplication>
#include <QFontMetrics>

namespace ui {

QStringList designFaces()
{
    return {QStringLiteral("Arial"),  QStringLiteral("宋体"),          QStringLiteral("SimSun"),
            QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("楷体_GB2312"),
            QStringLiteral("幼圆"),
            QStringLiteral("system"), QStringLiteral("Sans Serif")};
}

QFont uiFont()
{
    QFont font(QString::fromLatin1(kUiFontFamily));
    font.setPointSize(kUiFontPoints);
    // Whole-pixel glyph widths on every screen, whatever the desktop's own hinting: what the
    // windows measure to fit their texts is what the screen draws.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int dateTimeWidth(const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("2028-08-28 08:08:08")) + 1;
}

void useUiFont()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;  // no fonts without a GUI
    for (const QString &face : designFaces())
        QFont::insertSubstitution(face, QString::fromLatin1(kUiFontFamily));
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setFont(uiFont());  // also drops the fonts the style gives some classes
    else
        QGuiApplication::setFont(uiFont());
}

} // namespace ui
