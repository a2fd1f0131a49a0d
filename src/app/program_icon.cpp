#include "app/program_icon.h"

#include <QApplication>

namespace program_icon {

QIcon icon()
{
    QIcon result;
    for (int size : {16, 32, 48, 256})
        result.addFile(QStringLiteral(":/app/tavrinel_%1.png").arg(size), QSize(size, size));
    return result;
}

void install()
{
    QApplication::setWindowIcon(icon());
}

} // namespace program_icon
