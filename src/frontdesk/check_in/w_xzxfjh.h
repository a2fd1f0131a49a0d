#pragma once

#include "frontdesk/check_in/companion_rooms_data.h"
#include "platform/windows.h"

#include <optional>

class QPushButton;
namespace dw {
class DataWindow;
}

// The companion room dialog (response window, no title text), opened with a guest number as its
// string parameter: the guest and the companions registered under the number, each with the
// room recorded for it, which the operator may change to any room the number stays in now.
// 确定 records the rooms in one operation (companion_rooms::assignRooms), hands the guest's room
// on in g_xzfjh (handover::pickCompanionRoom) and closes; when it fails the message is shown and
// the dialog stays open with the choices. 退出 closes and changes nothing.
class w_xzxfjh : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzxfjh(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();  // cb_1

    dw::DataWindow *dw_1;  // the persons over d_xzfjh: xm (姓名), fjjh (房间号, one of the rooms)
    QPushButton *cb_1;     // "确定"
    QPushButton *cb_2;     // "退出"

    QString i_bh;                    // the guest number received
    companion_rooms::Party m_party;  // as read when the dialog opened
    bool m_readable = false;         // false when the party could not be read: 确定 records nothing
};

namespace companion_rooms {

// companion_rooms_data.h's roomForReport with the operator placing the party in w_xzxfjh: after
// the dialog the guest's room is the one confirmed, or after 退出 the one recorded before.
std::optional<QString> roomForReport(const QString &guest);

} // namespace companion_rooms
