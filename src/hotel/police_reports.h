#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The guest-report files handed to the local police registration system, which picks them up
// from their folder. One record per file, one value per line, GBK text with CR LF line ends, no
// header; a file of the same name is replaced.
// - At check-in, one file per person: the guest "<guest number>.TXT", a companion
//   "<guest number><NN>.TXT", NN its member number in the group (bh, as the check-out record
//   names it), or for one without, its place (01..09, then 10, 11, ...). A domestic person (nationality
//   exactly "中国") gets the 18-line layout "CI", everybody else the 26-line layout "JI".
// - At check-out, three lines "<number>C.TXT": "CC"/"JC", the number, the time stamp.
// The time stamp is the PC clock's "yyyymmddhhmm", taken once for all files of one call.
//
// Files are written only while the switch g_gajk (per-PC setting `gajk`) is 1: the report
// functions (here and in police_reports_data.h) check it themselves, so callers simply call
// them after their commit. Nothing here shows a message: a file that cannot be written is
// returned as a failure text for the caller to show, and the other files are still written.
namespace police_reports {

// One person of a report, as read; a missing value is empty text.
struct Person {
    QString name;            // 姓名 / xm
    bool male = false;       // 性别 1 / xb "男"
    QString ethnicGroup;     // 民族 / mz
    QString birth;           // 出生日期 / birth, as text
    QString documentType;    // 证件类型 / zjlx
    QString documentNumber;  // 证件号码 / zjhm
    QString address;         // 住址 / dz
    QString nationality;     // gb
    QString familyName;      // ex, in Latin letters
    QString givenName;       // em, in Latin letters
    QString visaUntil;       // qzyxq
    QString room;            // the room the person stays in
};

// The persons of one check-in: the guest and the companions registered under the guest's
// number, in the order the database returns them.
struct Party {
    QString guestNumber;  // 客人编号
    Person guest;
    QList<Person> companions;
};

// A person leaving: the number of the record (the guest number, or for a group member the
// guest number followed by the member's number) and the nationality.
struct Leaving {
    QString number;
    QString nationality;
};

// Police codes; any text outside the tables, or none, gives the last code.
QString ethnicGroupCode(const QString &ethnicGroup);  // 汉族 HA, 土家族 TJ, 苗族 MH, 白族 BA, 藏族 ZA, 回族 HU; ZZ
QString documentCode(const QString &documentType);    // 身份证 11, 护照 93, 军官证 90, 驾驶证 94; 99
// For a 身份证 the first six characters of the number, else empty.
QString areaCode(const QString &documentType, const QString &documentNumber);
bool isDomestic(const QString &nationality);

// "yyyymmddhhmm" (24-hour clock).
QString stamp(const QDateTime &pcTime);
// The person number of the n-th companion (n from 1): the guest number and n, two digits at least.
QString companionNumber(const QString &guestNumber, int n);
// The person number of a group member's check-out record: the guest number followed directly by
// its number in the group (bh) as stored ("3" gives ...3, "03" ...03).
QString memberNumber(const QString &guestNumber, const QString &bh);

QStringList checkInLines(const Person &person, const QString &personNumber, const QString &stamp);
QStringList checkOutLines(const Leaving &leaving, const QString &stamp);
// Each line in GBK followed by CR LF.
QByteArray fileBytes(const QStringList &lines);

enum class Record { CheckIn, CheckOut };
// The name of the file of `number`; empty when `number` is empty or holds anything but ASCII
// letters, digits and '-' (a number never reaches a path unchecked).
QString fileName(const QString &number, Record record);

// Whether report files are written on this PC (g_gajk is 1).
bool enabled();
// The folder of the files: the per-PC setting `gajkdir` (relative to the program folder), by
// default "police" in the program folder. A missing folder is created readable by its owner
// only; an existing one is left as it is.
QString folder();

// What one call wrote.
struct Written {
    QStringList files;     // full names of the files written, in order
    QStringList failures;  // one text per file (or read) that failed
    bool ok() const { return failures.isEmpty(); }
    QString failureText() const { return failures.join(QLatin1Char('\n')); }
};

// Writes the check-in files of the party: the guest's, then each companion's. Nothing while the
// switch is off.
Written writeCheckIn(const Party &party);
// Writes one check-out file per person leaving. Nothing while the switch is off.
Written writeCheckOut(const QList<Leaving> &leaving);

} // namespace police_reports
