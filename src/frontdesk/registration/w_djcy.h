#pragma once

#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/group_members_data.h"
#include "platform/windows.h"

#include <QHash>
#include <QPointer>

class QPushButton;
namespace dw {
class DataWindow;
}

// "登记成员资料": the member list of a registration (the members of a group, or a guest's
// companions, u_krxxtt), one row each: name, sex, document type and number, ethnic group, birth
// date, address, nationality (jd_gbb), visa's end and the Latin names; the room is left to
// check-in. A modal window opened with one of:
// - the rows of a registration not saved yet (group_members::Draft, as a QObject): 确定 puts the
//   rows back there and the registration's save stores them with the guest;
// - the number of a stored guest (a string): 确定 stores what was added, corrected and taken
//   out, in one transaction; a failure is reported and the list stays as edited.
// Opened with neither, it shows an empty list that only closes. 增加 adds a row (with the home
// country), 删除 takes out the current row after a question, a document scan fills the current
// row (a new one when there is none), 取消 drops the changes.
class w_djcy : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_djcy(QWidget *parent = nullptr);
    void onOpen() override;

private:
    int addMember();     // cb_1
    void removeMember(); // cb_2
    void confirm();      // cb_3
    void scan(registration::DocumentScan kind);
    void showMembers(const QVector<group_members::Member> &members);
    group_members::Member memberOf(int row) const;

    dw::DataWindow *dw_1;  // the members over d_djcy
    QPushButton *cb_1;     // 增加
    QPushButton *cb_2;     // 删除
    QPushButton *cb_3;     // 确定
    QPushButton *cb_4;     // 取消
    QPushButton *cb_5;     // 身份证扫描一代
    QPushButton *cb_6;     // 身份证扫描二代
    QPushButton *cb_7;     // 驾照扫描
    QPushButton *cb_8;     // 护照扫描

    QPointer<group_members::Draft> m_draft;  // a registration not saved yet
    QString m_guestNumber;                   // otherwise the stored guest
    QHash<qint64, group_members::Member> m_stored;  // the stored guest's members as read, by u_id
    QList<qint64> m_storedOrder;
    QString m_homeCountry;
};
