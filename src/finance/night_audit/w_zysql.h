#pragma once

#include "platform/windows.h"

// "执行SQL": one statement run by the night auditor.
class w_zysql : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_zysql(QWidget *parent = nullptr);
    void onOpen() override;
};
