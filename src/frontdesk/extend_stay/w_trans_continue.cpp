#include "frontdesk/extend_stay/w_trans_continue.h"

w_trans_continue::w_trans_continue(const char *windowName, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent)
{
    setFrameSheet(false);
}
