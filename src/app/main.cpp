#include "app/embedded_database.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/transaction.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORVA"));
    QApplication::setApplicationName(QStringLiteral("VESTRAL"));
    paths::setProgramFolder(QDir::currentPath());

    QString error;
    if (!app::openEmbeddedDatabase(db::sqlca(), &error)) {
        qWarning("database: %s", qPrintable(error));
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("数据库连接失败"));
        return 1;
    }

    QMainWindow frame;
    frame.setObjectName(QStringLiteral("w_main"));
    frame.setWindowTitle(QStringLiteral("酒店客房管理系统"));
    frame.setCentralWidget(new QLabel(QDir::toNativeSeparators(app::embeddedDatabaseFile()), &frame));
    frame.resize(1024, 700);
    frame.show();
    const int result = application.exec();
    db::sqlca().disconnect();
    return result;
}
