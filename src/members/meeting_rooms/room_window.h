#pragma once

#include "platform/money.h"
#include "platform/operation.h"
#include "platform/windows.h"

#include <QDateTime>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class nvo_color_editmask;
class uo_comctl_datetime;

// What the meeting-room operation windows share: opened for one room (the string parameter),
// fixed size and centred, a form of labelled fields framed by gb_1, the money boxes below it
// and the buttons 确定 (cb_1) and 退出 (cb_2, closes at once). Every message is an information box.
class RoomWindow : public SheetWindow {
    Q_OBJECT
protected:
    RoomWindow(const char *windowName, const QString &title, QWidget *parent);

    // sle_1 takes the room, sle_rs its capacity.
    void onOpen() override;

    QLineEdit *shownOnly(const char *name);
    QLineEdit *edit(const char *name);
    uo_comctl_datetime *datePicker(const char *name);
    nvo_color_editmask *timeBox(const char *name);
    // A whole-yuan box ("########"), with spin (step 10, minimum 0) unless display only.
    nvo_color_editmask *moneyBox(const char *name, bool displayOnly = false);

    // A field of the form with its label at the left.
    void addLine(const QString &caption, QWidget *field);
    // A date picker and its time box on one line.
    void addMoment(const QString &caption, uo_comctl_datetime *date, nvo_color_editmask *time);
    // A money box below the form, its caption before and "元" after it.
    void addMoney(const QString &caption, nvo_color_editmask *box);

    // A picker's date at the box's time, seconds 0 (no date 1900-01-01, no time 00:00).
    static QDateTime momentOf(uo_comctl_datetime *date, nvo_color_editmask *time);
    // A box's whole number as money; empty or no number gives 0.
    static Money moneyOf(const nvo_color_editmask *box);
    // Shows an amount exactly, its cents too when it has them.
    static void showMoney(nvo_color_editmask *box, Money amount);

    // Messages of the operations: information boxes.
    class Reporter final : public FailureReporter {
    public:
        void report(const QString &title, const QString &text) override;
    };
    Reporter *reporter() { return &m_reporter; }
    // The success message, then the board reloads.
    void announceDone(const QString &text);

    QLineEdit *sle_1;   // room name
    QLineEdit *sle_rs;  // capacity
    QGroupBox *gb_1;    // frames the form
    QPushButton *cb_1;  // 确定
    QPushButton *cb_2;  // 退出
    QHBoxLayout *outer; // gb_1 and the rows below it stand in its last column

private:
    QGridLayout *m_form;
    QGridLayout *m_money;
    int m_labels = 0;
    Reporter m_reporter;
};
