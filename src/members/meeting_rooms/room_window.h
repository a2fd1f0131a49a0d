#pragma once

#include "members/meeting_rooms/rental_data.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/windows.h"

#include <QDateTime>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class nvo_color_editmask;
class uo_comctl_datetime;

// What the meeting-room operation windows share: opened for one room (the string parameter),
// fixed size and centred, the form of the booking or of a rental framed by gb_1, the money boxes
// below it and the buttons 确定 (cb_1) and 退出 (cb_2, closes at once). Every message is an
// information box.
class RoomWindow : public SheetWindow {
    Q_OBJECT
protected:
    // The booking's form asks for the booker first; a rental's for the customer first and the
    // renter's identity document too.
    enum class Form { Booking, Rental };
    RoomWindow(const char *windowName, const QString &title, Form form, QWidget *parent);

    // sle_1 takes the room, sle_rs its capacity.
    void onOpen() override;

    // A whole-yuan box ("########"), with spin (step 10, minimum 0) unless display only.
    nvo_color_editmask *moneyBox(const char *name, bool displayOnly = false);

    // A money box below the form, its caption before and "元" after it, next in the Tab order.
    struct MoneyLabels {
        QLabel *caption;
        QLabel *unit;
    };
    MoneyLabels addMoney(const QString &caption, nvo_color_editmask *box);
    // Last in the Tab order: 确定, 退出.
    void endTabOrder();

    // The meeting's start and end: a picker's date at its box's time, seconds 0 (no date
    // 1900-01-01, no time 00:00).
    QDateTime start() const;
    QDateTime end() const;
    // The rental a rental's form describes.
    room_rental::Rental typedRental(Money deposit, Money amount) const;
    // A box's whole number as money; empty or no number gives 0.
    static Money moneyOf(const nvo_color_editmask *box);

    // Where the operations tell their failures.
    FailureReporter *reporter() { return &m_reporter; }
    // The success message, then the board reloads.
    void announceDone(const QString &text);

    QGroupBox *gb_1;             // frames the form
    QLineEdit *sle_1;            // room name
    QLineEdit *sle_rs;           // capacity
    QLineEdit *sle_khmc;         // customer
    QLineEdit *sle_ydr;          // who books, or the renter
    QLineEdit *sle_dh;           // his telephone
    QLineEdit *sle_zjmc = nullptr;  // kind of identity document (a rental's)
    QLineEdit *sle_zjhm = nullptr;  // its number
    uo_comctl_datetime *uo_1;    // start date
    nvo_color_editmask *em_1;    // start time
    uo_comctl_datetime *uo_2;    // end date
    nvo_color_editmask *em_2;    // end time
    QLineEdit *sle_bz;           // note
    QPushButton *cb_1;  // 确定
    QPushButton *cb_2;  // 退出
    QHBoxLayout *outer; // gb_1 and the rows below it stand in its last column

private:
    QLineEdit *edit(const char *name);
    nvo_color_editmask *timeBox(const char *name);
    void addLine(const QString &caption, QWidget *field);
    void addMoment(const QString &caption, uo_comctl_datetime *date, nvo_color_editmask *time);

    QWidget *m_lastInTabOrder;
    QGridLayout *m_form;
    QGridLayout *m_money;
    int m_labels = 0;
    InformationBoxReporter m_reporter;
};
