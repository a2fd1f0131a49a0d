#pragma once

#include "platform/windows.h"

// The consumption bill print "消费帐单打印".
class w_syprint : public ResponseWindow {
    Q_OBJECT
public:
    w_syprint(const QString &cashPoint, const QString &billNumber, QWidget *parent = nullptr);
    void onOpen() override;

private:
    QString m_cashPoint;
    QString m_billNumber;
};
