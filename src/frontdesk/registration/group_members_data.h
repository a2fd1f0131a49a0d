#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Operation;
class Transaction;

// The persons registered under one guest number (u_krxxtt, krbh the guest's 客人编号): the members
// of a group, or a walk-in guest's companions. bh numbers them within the guest number in two
// digits ("01", "02", … "10", …) as they are stored; fjh, the room, is written at check-in and
// never here.
namespace group_members {

struct Member {
    std::optional<qint64> id;  // u_id; none until stored
    QString number;            // bh; empty until stored
    QString name;              // xm
    QString sex;               // xb: 男 / 女
    QString documentType;      // zjlx
    QString documentNumber;    // zjhm
    QString ethnicGroup;       // mz
    QString birth;             // birth, as typed ("yyyy-MM-dd" from a scan)
    QString address;           // dz
    QString nationality;       // gb
    QString visaValidUntil;    // qzyxq, as typed
    QString familyName;        // ex
    QString givenName;         // em

    // Nothing typed: only the number and the preset nationality, if anything. Such a row is
    // never stored.
    bool isBlank() const;
    // The same texts (blanks at both ends not counted), number and key aside.
    bool sameTexts(const Member &other) const;
};

inline const QStringList kSexes{QStringLiteral("男"), QStringLiteral("女")};
inline const QStringList kDocumentTypes{QStringLiteral("身份证"), QStringLiteral("驾驶证"), QStringLiteral("学生证"),
                                        QStringLiteral("护照"), QStringLiteral("其他")};

// The member number `n` (from 1): "01", "09", "10", "123".
QString numberOf(int n);

// The members of a guest number ordered by bh (then u_id); nothing when the read failed.
std::optional<QVector<Member>> read(Transaction &t, const QString &guestNumber);

// Step: inserts the members under the guest number, numbered on from the highest bh the guest
// number has (01 for the first), in their order; blank members are left out. The guest's account
// row is held while they are numbered, so members added on two PCs at once get distinct numbers.
bool insert(Operation &op, const QString &guestNumber, const QVector<Member> &members);
QString insertFailedText(const QString &name);

// A stored member as read and as corrected (its id the stored one's).
struct Correction {
    Member stored;
    Member corrected;
};
// What the member list changed of a stored guest's members.
struct Changes {
    QVector<qint64> removed;          // u_id of the members taken out
    QVector<Correction> corrected;    // stored members whose texts were corrected
    QVector<Member> added;            // new members, in the list's order
    bool isEmpty() const { return removed.isEmpty() && corrected.isEmpty() && added.isEmpty(); }
};
// Step: deletes, updates (the corrected columns only) and inserts, each member by its u_id
// within the guest number. A corrected member that another PC removed meanwhile fails the
// operation; one removed twice is gone either way.
bool apply(Operation &op, const QString &guestNumber, const Changes &changes);

inline const QString kSaveFailed = QStringLiteral("保存数据不成功!");
inline const QString kChangedElsewhere = QStringLiteral("保存数据不成功!\n成员资料已被其他操作改变，请重新打开。");
// The action of the member list of a stored guest: the changes in one transaction, committed.
// A failure has been reported ("保存数据不成功!" under "错误："); nothing is stored then.
bool save(const QString &guestNumber, const Changes &changes);

// The members of a registration not saved yet: its window keeps them and hands this to the
// member list, which puts back what the operator confirmed. The registration's save stores them
// with the guest.
class Draft : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QVector<Member> members;
    QString guestNumber;  // the number the registration shows, for the names of scanned portraits
};

} // namespace group_members
