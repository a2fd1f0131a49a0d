#pragma once

#include "hotel/photos.h"
#include "platform/windows.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QPushButton;
class Transaction;

namespace photos {

// "更改图片文件": a picture file chosen for the row whose key is the open parameter, stored
// as its photo by "确定", which returns the stored bytes to the caller. The window shows the
// stored photo (none when there is none) until a file is chosen.
class PhotoWindow : public ResponseWindow {
    Q_OBJECT
public:
    using Connection = Transaction &(*)();
    PhotoWindow(const QString &windowName, Album album, Connection connection, QWidget *parent = nullptr);
    void onOpen() override;

private:
    void chooseFile();
    void store();

    QPushButton *cb_1;  // 选择文件
    QLabel *p_1;        // the stored or the chosen picture
    QPushButton *cb_2;  // 确定
    QPushButton *cb_3;  // 取消

    const Album m_album;
    const Connection m_connection;
    QString i_bh;         // the key of the row
    QByteArray m_chosen;  // the picture chosen and not stored yet
};

} // namespace photos
