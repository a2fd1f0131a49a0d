/*
 * Shows a row's photo and lets the user replace it. Opening reads the stored photo, choosing a
 * file only keeps its bytes in m_chosen, and 确定 writes them to the database. The key arrives with
 * the open message, so onOpen() has to run before anything is stored.
 */
#include "hotel/photo_window.h"

#include "hotel/photo_view.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace photos {
namespace {

QPushButton *button(QWidget *window, const char *name, const QString &caption, const QRect &place)
{
    auto *b = ui::make<QPushButton>(window, name, place);
    b->setText(caption);
    return b;
}

} // namespace

PhotoWindow::PhotoWindow(const QString &windowName, Album album, Connection connection, QWidget *parent)
    : ResponseWindow(windowName, parent), m_album(std::move(album)), m_connection(connection)
{
    setWindowTitle(QStringLiteral("更改图片文件"));
    setFixedSize(units::toPixelsX(1700), units::toPixelsY(1480));

    cb_1 = button(this, "cb_1", QStringLiteral("选择文件"), units::rect(37, 24, 400, 100));
    p_1 = ui::make<QLabel>(this, "p_1", units::rect(37, 156, 1097, 1268));
    p_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    cb_2 = button(this, "cb_2", QStringLiteral("确定"), units::rect(1226, 156, 400, 100));
    cb_3 = button(this, "cb_3", QStringLiteral("取消"), units::rect(1226, 296, 400, 100));

    ui::setTabOrder({cb_1, cb_2, cb_3});

    connect(cb_1, &QPushButton::clicked, this, &PhotoWindow::chooseFile);
    connect(cb_2, &QPushButton::clicked, this, &PhotoWindow::store);
    connect(cb_3, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void PhotoWindow::onOpen()
{
    i_bh = message().stringParm;
    // A choice left from an earlier opening must not be written to the row opened now.
    m_chosen.clear();
    // The stored photo, or nothing: no placeholder here.
    const auto stored = read(m_connection(), m_album, i_bh);
    // A failed read shows the same empty box as a row without a photo.
    photos::show(p_1, stored.value_or(QByteArray()));
}

void PhotoWindow::chooseFile()
{
    QString path;
    // Any result but 1 leaves the window and the pending picture as they were.
    if (files::getFileOpenName(QStringLiteral("选择照片文件"), path, QStringLiteral("BMP,JPG,GIF"),
                               QStringLiteral("BMP files(*.bmp),*.bmp,JPEG files(*.jpeg),*.jpeg,JPG files(*.jpg),*.jpg,"
                                              "GIF files(*.gif),*.gif"),
                               this)
        != 1)
        return;
    // The wait cursor covers reading and decoding, and is taken back before a message box can
    // open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Chosen chosen = readPictureFile(path);
    QApplication::restoreOverrideCursor();
    // A file that cannot be shown is not taken: a picture chosen before stays pending.
    if (!chosen.refusal.isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), chosen.refusal, msg::Icon::Exclamation);
        return;
    }
    // The file's own bytes are kept, not the scaled picture on screen, so the photo is stored at
    // full size.
    m_chosen = chosen.bytes;
    photos::show(p_1, m_chosen);
}

void PhotoWindow::store()
{
    // With nothing chosen, 确定 closes without touching the database.
    if (m_chosen.isEmpty()) {
        closeLater();
        return;
    }
    // The photo and its flag in one statement and one tested commit; a failure keeps the window
    // open with the picture pending, to be stored again.
    InformationBoxReporter reporter;
    // The connection is asked for at each save, not kept from the time the window was built.
    Operation op(m_connection(), QStringLiteral("错误信息:"), &reporter);
    // The qualifier is needed: inside this class a plain store() names the member function.
    if (!photos::store(op, m_album, i_bh, m_chosen) || !op.commit())
        return;
    closeWithReturn(m_chosen);
}

} // namespace photos
