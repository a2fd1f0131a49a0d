#pragma once

#include "platform/windows.h"

class QLabel;
class QPushButton;
namespace dw {
class DataWindow;
}

// "过房费处理": the night's room fees posted for the stays in house (room_fees_data.h). dw_1
// lists the stays with the fee of one night, which the operator may correct or drop before
// posting; dw_2 lists, read-only, what was posted since the window opened, which a cancel takes
// back. Every press is one transaction; a failed one leaves both lists as they were.
class w_gffcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gffcl(QWidget *parent = nullptr);
    void onOpen() override;

    QLabel *st_1 = nullptr;
    dw::DataWindow *dw_1 = nullptr;
    dw::DataWindow *dw_2 = nullptr;
    QPushButton *cb_1 = nullptr;
    QPushButton *cb_4 = nullptr;
    QPushButton *cb_5 = nullptr;
    QPushButton *cb_2 = nullptr;
    QPushButton *cb_3 = nullptr;

private:
    void ue_1();
    void postAll();
    void postCurrent();
    void dropCurrent();
    void cancelPosted();
    // Posts the rows of dw_1 given (1-based) once the operator agreed; nothing for none. Stays
    // that left since the list was read are skipped and named after the commit.
    void postRows(const QList<int> &rows, const QString &room);
    // The right of the night audit, asked again before a write; false (said) without it.
    bool mayWrite();
};
