#pragma once

#include "platform/windows.h"

// "收支帐录入": one line of the income and expense book.
class w_szlr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_szlr(QWidget *parent = nullptr);
    void onOpen() override;
};
