#pragma once

#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/lock_settings.h"
#include "platform/windows.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class nvo_color_editmask;

namespace door_cards {
class LockServer;
}

// The lock server's test window (title "门卡接口测试"): opened with a guest number
// (card_window_parm.h, with rooms when the opener names any), it first writes the cards of that
// guest's check-in basket rooms (only those named, when some are); its buttons then write, renew
// and cancel the card of a typed room and period. It is shown, since only 退出 closes it; that
// returns the basket rooms still without a card in the same form.
class w_mkxt : public ResponseWindow {
    Q_OBJECT
public:
    w_mkxt();

    void onOpen() override;

public slots:
    // The run started by the open event: here the basket's cards.
    virtual void ue_1();

protected:
    // A window built the same way under another name.
    explicit w_mkxt(const QString &windowName);
    // This installation's lock server, or nullptr after telling why there is none.
    door_cards::LockServer *lockServer();
    // Closes, returning the parameter form with the rooms left without a card.
    void closeLeaving(const QStringList &roomsLeft);

    QLabel *st_1 = nullptr;                 // label of sle_1
    QLineEdit *sle_1 = nullptr;             // room (房间名称)
    QLabel *st_2 = nullptr;                 // label of em_1
    nvo_color_editmask *em_1 = nullptr;     // start of the card
    QLabel *st_3 = nullptr;                 // label of em_2
    nvo_color_editmask *em_2 = nullptr;     // end of the card
    QPushButton *cb_1 = nullptr;            // 开房发卡: write a new card
    QPushButton *cb_4 = nullptr;            // 续房写卡: renew a room's card
    QPushButton *cb_2 = nullptr;            // 退房销卡: cancel the card on the encoder
    QPushButton *cb_3 = nullptr;            // 退出

    door_cards::CardWindowParm m_parm;      // what the window was opened with
    door_cards::ServerLogin m_login;        // the lock server's login (i_server, i_user, i_pass)
    QStringList m_roomsLeft;                // basket rooms without a card yet

private:
    void build();
    // The trimmed room typed, or empty after "请输入房间号!".
    QString typedRoom();
    void writeCard();   // cb_1
    void renewCard();   // cb_4
    void cancelCard();  // cb_2
};
