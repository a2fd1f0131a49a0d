/*
 * Gathers the values of a committed check-in, gives each its place on a fixed grid and paints
 * them, one print job per room. printForms drives the flow: readForms builds all forms up front,
 * then each room gets its question, its print time and a call to printForm, which paints what
 * layout returns. A read failure therefore ends the run before the first question, while a print
 * failure costs only its own room. layout uses neither database nor printer and depends on the
 * form alone.
 */
#include "frontdesk/check_in/checkin_voucher.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dw_print.h"
#include "platform/messagebox.h"
#include "platform/row.h"
#include "platform/transaction.h"

#include <QFont>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

namespace checkin_voucher {
namespace {

constexpr int kLeft = 1200;   // x of the left column
constexpr int kTop = 700;     // y of line 0
constexpr int kLine = 300;    // distance of two lines
constexpr int kFontHeight = 150;
constexpr int kFontWeight = 160;

// An unknown code gives an empty text, which layout drops, so its place on the paper stays blank.
QString paymentText(int payment)
{
    switch (payment) {
    case 1:
        return QStringLiteral("现金");
    case 2:
        return QStringLiteral("挂帐");
    default:
        return {};
    }
}

Guest guestOf(const Row &row)
{
    Guest guest;
    guest.name = row.text(QStringLiteral("姓名"));
    guest.nationality = row.text(QStringLiteral("gb"));
    guest.male = row.text(QStringLiteral("性别")) == QLatin1String("1");
    guest.birth = row.dateTime(QStringLiteral("出生日期"));
    guest.documentType = row.text(QStringLiteral("证件类型"));
    guest.documentNumber = row.text(QStringLiteral("证件号码"));
    guest.payment = int(row.integer(QStringLiteral("付费方式")));
    guest.registeredBy = row.text(QStringLiteral("登记处理服务员"));
    return guest;
}

QFont formFont()
{
    QFont font(QStringLiteral("system"));
    // The hint steers font matching to a fixed-width family where no font named "system" is
    // installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kFontHeight);  // in the painter's units: thousandths of an inch
    // 160 lies between Qt's named weights Thin (100) and ExtraLight (200), hence the cast.
    font.setWeight(static_cast<QFont::Weight>(kFontWeight));
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace

QList<Placed> layout(const Form &form)
{
    QList<Placed> placed;
    const auto put = [&placed](int x, int line, const QString &text) {
        if (!text.isEmpty())
            placed << Placed{x, kTop + line * kLine, text};
    };
    if (form.guest) {
        const Guest &guest = *form.guest;
        put(kLeft, 0, guest.name);
        put(3200, 0, guest.nationality);
        put(5400, 0, guest.male ? QStringLiteral("男") : QStringLiteral("女"));
        if (guest.birth.isValid()) {
            put(5900, 1, guest.birth.toString(QStringLiteral("yyyy")));
            put(6300, 1, guest.birth.toString(QStringLiteral("MM")));
            put(6550, 1, guest.birth.toString(QStringLiteral("dd")));
        }
        put(kLeft, 2, guest.documentType);
        put(3300, 2, guest.documentNumber);
    }
    if (form.checkedInAt.isValid()) {
        put(4300, 6, form.checkedInAt.toString(QStringLiteral("yyyy")));
        put(4700, 6, form.checkedInAt.toString(QStringLiteral("MM")));
        put(5300, 6, form.checkedInAt.toString(QStringLiteral("dd")));
    }
    // Checked apart from the date because the two come from different clocks. A form fresh from
    // readForms has no print time yet, and its hour and minute are left out.
    if (form.printedAt.isValid()) {
        put(5600, 6, form.printedAt.toString(QStringLiteral("HH")));
        put(5900, 6, form.printedAt.toString(QStringLiteral("mm")));
    }
    const Room &room = form.room;
    put(3200, 8, room.type);
    put(5400, 8, room.room.trimmed());
    // The price covers the whole stay, so it is divided by the days: 600 for 3 days gives 200. The
    // check also keeps a zero out of the divisor.
    if (room.days >= 1)
        put(3200, 9, check_in::plainAmount(room.price.times(1, room.days)));
    // A stored 0 is printed as 0; only an unknown discount leaves the place blank.
    if (room.discount)
        put(5400, 9, QString::number(*room.discount));
    if (form.guest)
        put(kLeft, 10, paymentText(form.guest->payment));
    put(kLeft, 11, check_in::plainAmount(room.deposit));
    if (form.guest)
        put(3200, 12, form.guest->registeredBy);
    put(5400, 12, form.loggedIn);
    return placed;
}

QString question(const QString &room)
{
    return QStringLiteral("是否开始打印[%1]入住单").arg(room);
}

QString notPrintedText(const QString &room)
{
    return QStringLiteral("[%1]入住单未能打印，请检查打印机!").arg(room);
}

std::optional<QList<Form>> readForms(Transaction &t, const check_in::CheckedIn &done, const QString &loggedIn,
                                     QString &failure)
{
    const auto account = t.selectOne(QStringLiteral("SELECT 姓名, gb, 性别, 出生日期, 证件类型, 证件号码, 付费方式, "
                                                    "登记处理服务员 FROM 客人信息表 WHERE 客人编号 = ?"),
                                     {done.guest});
    // Only -1 stops the reading. An account that is not found passes this check and leaves the
    // form without a guest.
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取客人资料出错，入住单未打印!"));
        return std::nullopt;
    }
    // The left join keeps a stay whose room has no row in 客房信息表: its type is then null, but its
    // discount still reaches the form.
    const QList<Row> stays = t.select(QStringLiteral("SELECT s.房间名称, s.折扣, r.规格名称 FROM 客房客人入住表 s "
                                                     "LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                                                     "WHERE s.客人编号 = ?"),
                                      {done.guest});
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取入住房间出错，入住单未打印!"));
        return std::nullopt;
    }
    // Keys are trimmed here and again at the lookup, so padding in a room name does not prevent a
    // match. If a room comes back twice, the later row replaces the earlier.
    QHash<QString, Row> stayOf;
    for (const Row &stay : stays)
        stayOf.insert(stay.text(QStringLiteral("房间名称")).trimmed(), stay);

    QList<Form> forms;
    for (const check_in::CheckedInRoom &checkedIn : done.rooms) {
        Form form;
        if (account)
            form.guest = guestOf(*account);
        form.room.room = checkedIn.room;
        form.room.days = checkedIn.days;
        form.room.price = checkedIn.price;
        form.room.deposit = checkedIn.deposit;
        const auto stay = stayOf.constFind(checkedIn.room.trimmed());
        // A room without a stay row still gets its form, with an empty type and no discount.
        if (stay != stayOf.constEnd()) {
            form.room.type = stay->text(QStringLiteral("规格名称"));
            if (!stay->isNull(QStringLiteral("折扣")))
                form.room.discount = int(stay->integer(QStringLiteral("折扣")));
        }
        form.checkedInAt = done.at;
        form.loggedIn = loggedIn;
        forms << form;
    }
    return forms;
}

// The painter works inside the printer's job: the job is begun first and ended last, on the
// failure path too.
bool printForm(const Form &form, dw::Printer &printer)
{
    dw::PrintJob job;  // no job name; positions count from the corner of the printable area
    job.marginsMm = QMarginsF(0, 0, 0, 0);
    QPagedPaintDevice *device = printer.begin(job);
    if (!device)
        return false;
    QPainter painter;
    if (!painter.begin(device)) {
        // The job is already open at this point and has to be closed even though nothing was
        // painted.
        printer.end();
        return false;
    }
    // After scaling, one painter unit is a thousandth of an inch whatever the resolution: at 600
    // dpi the factor is 0.6, so x 1200 falls on device pixel 720.
    painter.scale(device->logicalDpiX() / 1000.0, device->logicalDpiY() / 1000.0);
    painter.setFont(formFont());
    painter.setPen(Qt::black);
    // The empty rectangle serves only as the top left anchor; TextDontClip lets the text run past
    // it.
    for (const Placed &value : layout(form))
        painter.drawText(QRectF(value.x, value.y, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, value.text);
    // Ended before the printer and kept in a variable, so that printer.end() runs even when
    // painting failed.
    const bool painted = painter.end();
    return printer.end() && painted;
}

QStringList printForms(const check_in::CheckedIn &done)
{
    QString failure;
    const auto forms = readForms(db::sqlca(), done, session::current().g_temp_real, failure);
    if (!forms) {
        msg::messageBox(kFailureTitle, failure, msg::Icon::StopSign);
        return {};
    }
    QStringList printed;
    for (Form form : *forms) {
        const QString &room = form.room.room;
        // The 2 preselects No, the second button. Any answer other than 1 (Yes) skips the room
        // without a message.
        if (msg::messageBox(kQuestionTitle, question(room), msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
            continue;
        // Taken after the answer, so time spent waiting on the question does not make the printed
        // time too early.
        form.printedAt = pcNow().time();
        if (printForm(form, dw::currentPrinter()))
            printed << room;
        else
            msg::messageBox(kFailureTitle, notPrintedText(room), msg::Icon::StopSign);
    }
    return printed;
}

} // namespace checkin_voucher
