/*
 * Styles windows from one sheet that is read at the first apply() with skins on and kept until
 * reload(). The switch in log.ini is asked again at each apply().
 */
#include "platform/skin.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"

#include <QFile>
#include <QWidget>
#include <optional>

namespace skin {
namespace {
std::optional<QString> &cachedSheet()
{
    // No value means not loaded yet; an empty string means loaded with nothing to apply, so a
    // missing file is not tried again before reload().
    static std::optional<QString> sheet;
    return sheet;
}

QString loadSheet()
{
    QString file;
    if (registry::get(kSkinKey, kSkinValue, file) != 1 || file.trimmed().isEmpty())
        return {};
    QFile sheet(paths::inProgramFolder(file.trimmed()));
    if (!sheet.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(sheet.readAll());
}
} // namespace

bool enabled()
{
    return ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"))
        == QLatin1String("1");
}

void apply(QWidget *window)
{
    if (!window || !enabled())
        return;
    if (!cachedSheet())
        cachedSheet() = loadSheet();
    if (!cachedSheet()->isEmpty())
        window->setStyleSheet(*cachedSheet());
}

void reload()
{
    cachedSheet().reset();
}

} // namespace skin
