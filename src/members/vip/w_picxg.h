#pragma once

#include "platform/windows.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QPushButton;

// "更改图片文件": a picture file chosen for the VIP customer whose number is the open parameter,
// stored as the customer's photo by "确定", which returns the stored bytes to the caller.
class w_picxg : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_picxg(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void chooseFile();
    void store();

    QPushButton *cb_1;  // 选择文件
    QLabel *p_1;        // the stored or the chosen picture
    QPushButton *cb_2;  // 确定
    QPushButton *cb_3;  // 取消

    QString i_bh;          // the customer's VIP number
    QByteArray m_chosen;   // the picture chosen and not stored yet
};
