/*
 * Drives the staff window through its real controls against a test database and checks three
 * things after each action: what the form shows, which message boxes appeared, and which rows the
 * database holds. A test builds a Desk, adds and commits its employees, and only then opens a
 * Window from the frame menu, because the window reads its lists when it opens. Message boxes,
 * file dialogs and response windows are answered by the desk, so an answer or handler has to be
 * registered before the click that needs it. The desk and the window work on one Transaction,
 * which lets the fault sweeps break the window's own saves.
 */
#include "back_office_desk.h"

#include "fault_sweep.h"
#include "hotel/photos.h"
#include "hr/payroll/names.h"
#include "other_pc.h"
#include "picture_bytes.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/paths.h"
#include "uikit/nvo_color_edits.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The staff window from 人事工资: the list with the current employee's photo, add, modify and
// delete, what a refusal leaves, and the photo window that "修改照片" opens in modify mode.
namespace {

// The desk's fixed clock. The date fields must show this day when the window opens, so the
// expected dates do not depend on when the tests run.
const QDateTime kNow(QDate(2026, 12, 21), QTime(9, 0));
const QString kPhotoWindow = QString::fromLatin1(names::w_rspicxg);
// Grey stands apart from the red and blue test pictures, so one pixel tells whether the box shows
// the placeholder, a stored photo or a newly chosen one.
const QColor kPlaceholderColour(Qt::gray);

// A photo column value of a fixture row: none (null), an empty value, or a picture.
enum class Photo { Null, Empty, Red };

// Inserts without committing, so several employees can go into one transaction; the caller commits
// before the window opens. The flag column is not set, so a later flag of "1" can only come from a
// stored photo.
bool addEmployee(Transaction &t, const QString &number, const QString &name, Photo photo = Photo::Null,
                 const QString &department = QStringLiteral("客房部"), const QString &post = QStringLiteral("服务员"))
{
    // QByteArray("") is empty but not null and is bound as a value of zero bytes, while the
    // QVariant made from the type alone is null and is bound as NULL. Writing QByteArray() for
    // Empty would blur the two cases.
    const QVariant bytes = photo == Photo::Red     ? QVariant(pictureBytes("BMP", Qt::red))
                           : photo == Photo::Empty ? QVariant(QByteArray(""))
                                                   : QVariant(QMetaType::fromType<QByteArray>());
    return t.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, bm, zw, photo) VALUES (?, ?, ?, ?, ?)"),
                     {number, name, department, post, bytes});
}

// Departments and posts, in this table order (not the sorted one).
bool addNames(Transaction &t, const QStringList &departments, const QStringList &posts)
{
    // Stops at the first refused insert and leaves the rows before it in the open transaction; the
    // caller decides about the commit.
    for (const QString &name : departments) {
        if (!t.execute(QStringLiteral("INSERT INTO u_rsbm (bmmc) VALUES (?)"), {name}))
            return false;
    }
    for (const QString &name : posts) {
        if (!t.execute(QStringLiteral("INSERT INTO u_rszw (zw) VALUES (?)"), {name}))
            return false;
    }
    return true;
}

// The order differs from the expected 餐饮部, 客房部, 销售部, so a list that just copies the table fails.
// That expected order also differs from plain code point order, which would put 客房部 first and 餐饮部
// last, so a simple string comparison fails as well.
const QStringList kDepartments{QStringLiteral("销售部"), QStringLiteral("餐饮部"), QStringLiteral("客房部")};
const QStringList kPosts{QStringLiteral("经理"), QStringLiteral("服务员"), QStringLiteral("厨师")};

// Reads the pixel in the middle of the picture, which is enough for pictures of one colour. An
// empty box gives an invalid QColor, which equals the QColor() that the tests use for "nothing
// shown".
QColor shownColour(const QLabel *box)
{
    const QPixmap shown = box->pixmap();
    if (shown.isNull())
        return {};
    return shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
}

QStringList items(const QComboBox *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

// A file of `bytes` in `folder`; its path.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A picture file of exactly `size` bytes: a small bitmap and bytes after it that no reader takes.
QByteArray pictureOfSize(qsizetype size)
{
    QByteArray bytes = pictureBytes("BMP", Qt::blue);
    bytes.append(QByteArray(size - bytes.size(), '\x5a'));
    return bytes;
}

// The desk with the staff menu, the names of kDepartments and kPosts, the placeholder picture
// and the employees the test adds before it opens the window.
struct Desk : back_office::Desk {
    // The placeholder and the names must be there before a window opens. `ready` stays false when
    // the base desk did not start or when an insert or the commit failed, which is why the tests
    // check it first.
    Desk() : back_office::Desk(kNow, {7})
    {
        if (!isReady())
            return;
        settings.writeProgramFile(photos::kPlaceholderFile, pictureBytes("BMP", kPlaceholderColour));
        ready = addNames(t(), kDepartments, kPosts) && t().commit();
    }
    bool ready = false;

    // Every column the form writes of the employee, "|" between them; "none" when not there.
    QString stored(const QString &number)
    {
        const auto row = t().selectOne(QStringLiteral("SELECT bh, xm, xb, sfz, xl, bm, zw, jtzz, jtdh, lxdh, bz, csrq, rzsj "
                                                      "FROM u_rsygxx WHERE bh = ?"),
                                       {number});
        if (!row)
            return QStringLiteral("none");
        QStringList values;
        for (const char *column : {"bh", "xm", "xb", "sfz", "xl", "bm", "zw", "jtzz", "jtdh", "lxdh", "bz"})
            values << row->text(QString::fromLatin1(column));
        // Dates are written with their time, so a stray time of day in a stored date would show
        // up. A missing date becomes the word "null", which keeps it apart from an empty text.
        for (const char *column : {"csrq", "rzsj"}) {
            const QDateTime when = row->dateTime(QString::fromLatin1(column));
            values << (when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("null"));
        }
        return values.join(QLatin1Char('|'));
    }
    int employees() { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_rsygxx")).toInt(); }
    // A NULL photo and one of zero bytes both come back as an empty array, so a test that needs
    // NULL must ask the scalar itself with isNull().
    QByteArray photo(const QString &number)
    {
        return database.scalar(QStringLiteral("SELECT photo FROM u_rsygxx WHERE bh = ?"), {number}).toByteArray();
    }
    // A NULL flag comes back as an empty string, which the tests read as "no photo was stored
    // through the photo window".
    QString flag(const QString &number)
    {
        return database.scalar(QStringLiteral("SELECT pic_flag FROM u_rsygxx WHERE bh = ?"), {number}).toString();
    }
};

// The window as the operator opens it from the frame menu.
struct Window {
    // `where` is the place in the test that made the call. The helpers below take it as a default
    // argument and pass it on, so it is the caller's place that is handed down and not a line in
    // here.
    explicit Window(const driver::Where &where = driver::Where::current())
        : w(frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_员工档案管理"), names::w_rsygxx, where))
    {
    }
    // A QPointer turns null when the window is destroyed. The helpers dereference it without a
    // check, so a test verifies `w` right after opening.
    QPointer<SheetWindow> w;

    // Looks a control up by its object name. The type defaults to QLineEdit because most fields
    // are text; for a list, date or button the caller has to name the type.
    template <typename T = QLineEdit>
    T *c(const char *name) const
    {
        return driver::child<T>(*w, QString::fromLatin1(name));
    }
    QString text(const char *name) const { return c<QLineEdit>(name)->text(); }
    // Clears first, because typing alone would add to the text that modify mode has filled in.
    // With an empty `text` the field simply ends up empty.
    bool retype(const char *name, const QString &text, const driver::Where &where = driver::Where::current()) const
    {
        c<QLineEdit>(name)->clear();
        return driver::type(c<QLineEdit>(name), text, where);
    }
    // Empties the mask and moves the cursor to its start, so that the digits fill it from the
    // first place: "19800506" becomes 1980-05-06. With no digits the field is left without a date,
    // which replaces the day it shows at opening.
    bool typeDate(const char *name, const QString &digits, const driver::Where &where = driver::Where::current()) const
    {
        auto *field = c<nvo_color_editmask>(name);
        field->setText(QString());
        QTest::keyClick(field, Qt::Key_Home);
        return driver::type(field, digits, where);
    }
    bool choose(const char *name, const QString &item, const driver::Where &where = driver::Where::current()) const
    {
        return driver::choose(c<QComboBox>(name), item, where);
    }
    // True speaks for the click and not for its effect: clicking "修改照片" in browse mode succeeds
    // here although no window opens, and so does a save that is refused.
    bool click(const char *name, const driver::Where &where = driver::Where::current()) const
    {
        return driver::click(*w, QString::fromLatin1(name), where);
    }
    dw::DataWindow *list() const { return c<dw::DataWindow>("dw_1"); }
    // Finds the row by employee number and not by position, so the tests do not depend on how the
    // list is sorted or on rows added since.
    bool goTo(const QString &number) const { return list()->setRow(frame_drive::rowOf(list(), QStringLiteral("bh"), number)); }
    QColor photo() const { return shownColour(c<QLabel>("p_1")); }
    QString current(const char *list) const { return c<QComboBox>(list)->currentText(); }

    // The mode as the buttons and the list show it: "browse", "add", "modify".
    QString mode() const
    {
        const bool add = c<QPushButton>("cb_2")->isEnabled(), change = c<QPushButton>("cb_5")->isEnabled(),
                   save = c<QPushButton>("cb_3")->isEnabled(), rows = list()->isEnabled();
        if (add && change && !save && rows)
            return QStringLiteral("browse");
        if (add && !change && save && !rows)
            return QStringLiteral("add");
        if (!add && change && save && !rows)
            return QStringLiteral("modify");
        return QStringLiteral("mixed");
    }
};

} // namespace

// QTest runs the private slots one after another and feeds a slot from the `_data` slot of the
// same name, once per row. Desk and Window are local to a run, so no run sees another's employees,
// messages or queued answers.
class PayrollStaffTest : public QObject {
    Q_OBJECT
private slots:
    // The department and post lists hold the names sorted, the first one shown, whatever the
    // table order; the dates show the PC's day; nothing is typed into the form.
    void opensWithSortedListsAndTheDay()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        Window v;
        QVERIFY(v.w);
        QCOMPARE(v.w->windowTitle(), QStringLiteral("员工档案管理"));
        // An MDI child's parent widget is its QMdiSubWindow. Its geometry is in the area's
        // viewport coordinates, so the check means that the whole window, frame included, opens
        // within the visible area.
        auto *sub = qobject_cast<QMdiSubWindow *>(v.w->parentWidget());
        QVERIFY(sub && sub->mdiArea());
        QVERIFY(sub->mdiArea()->rect().contains(sub->geometry()));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QCOMPARE(items(v.c<QComboBox>("ddlb_bm")), (QStringList{"餐饮部", "客房部", "销售部"}));
        QCOMPARE(v.current("ddlb_bm"), QStringLiteral("餐饮部"));
        QCOMPARE(items(v.c<QComboBox>("ddlb_zw")), (QStringList{"厨师", "服务员", "经理"}));
        QCOMPARE(v.current("ddlb_zw"), QStringLiteral("厨师"));
        QCOMPARE(items(v.c<QComboBox>("ddlb_xl")), (QStringList{"小学", "初中", "中专", "大专", "本科", "硕士", "博士"}));
        // Sex and education start with nothing chosen, unlike department and post. That is what
        // allows them to be saved empty.
        QCOMPARE(v.current("ddlb_xb"), QString());
        QCOMPARE(v.current("ddlb_xl"), QString());
        QCOMPARE(v.c<nvo_color_editmask>("em_1")->date(), kNow.date());
        QCOMPARE(v.c<nvo_color_editmask>("em_2")->date(), kNow.date());
        QCOMPARE(v.list()->rowCount(), 0);
    }

    // The photo of the current row: a stored picture as it is, the program folder's zp.bmp for
    // a null photo (an empty box when the file is missing), an empty box for an empty photo;
    // add mode shows the placeholder. Moving the row fills no field.
    void theCurrentRowShowsItsPhoto_data()
    {
        QTest::addColumn<int>("photo");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<QColor>("shown");
        // The last column is the expected colour in the box; QColor() stands for an empty box.
        QTest::newRow("a picture") << int(Photo::Red) << true << QColor(Qt::red);
        QTest::newRow("null") << int(Photo::Null) << true << kPlaceholderColour;
        QTest::newRow("null, no zp.bmp") << int(Photo::Null) << false << QColor();
        QTest::newRow("empty") << int(Photo::Empty) << true << QColor();
    }
    void theCurrentRowShowsItsPhoto()
    {
        QFETCH(int, photo);
        QFETCH(bool, placeholder);
        QFETCH(QColor, shown);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        // Must happen before the window opens. The removal is verified, because with the file
        // still there the row would test the ordinary null case.
        if (!placeholder)
            QVERIFY(QFile::remove(QDir(paths::programFolder()).filePath(photos::kPlaceholderFile)));
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三"), Photo(photo)));
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E02"), QStringLiteral("李四"), Photo::Red));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        QCOMPARE(v.list()->rowCount(), 2);
        // Going to E02 first puts red into the box. The check on E01 then needs a real change of
        // row, and for a null or empty photo a red left over from E02 would fail it.
        QVERIFY(v.goTo(QStringLiteral("E02")));
        QCOMPARE(v.photo(), QColor(Qt::red));
        QVERIFY(v.goTo(QStringLiteral("E01")));
        QCOMPARE(v.photo(), shown);
        QCOMPARE(v.text("sle_bh"), QString());
        QCOMPARE(v.text("sle_xm"), QString());
        // Add mode has no employee yet, so the photo of the row left behind must give way to the
        // placeholder. When the file is missing the box is empty here too.
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.photo(), placeholder ? kPlaceholderColour : QColor());
    }

    // Add saves the form (texts trimmed, sex and education as the lists show them, empty when
    // none is chosen; a date that is none stores none); the form's text fields are emptied, the
    // lists and dates keep what they show. After modify, the number field stays disabled until
    // add.
    void addAndModifySaveTheForm_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("education");
        QTest::addColumn<QString>("birthTyped");
        QTest::addColumn<QString>("birthStored");
        QTest::newRow("every field") << "女" << "本科" << "19800506" << "1980-05-06 00:00:00";
        // "null" is the word Desk::stored writes for a missing date, so this row expects NULL in
        // the column and not the day the field showed at opening.
        QTest::newRow("no sex, education or birth date") << "" << "" << "" << "null";
    }
    void addAndModifySaveTheForm()
    {
        QFETCH(QString, sex);
        QFETCH(QString, education);
        QFETCH(QString, birthTyped);
        QFETCH(QString, birthStored);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.mode(), QStringLiteral("add"));
        // Only the spaces at the ends may go. " 王 五 " is expected as "王 五", so a save that removed
        // all spaces would fail.
        QVERIFY(v.retype("sle_bh", QStringLiteral("  E07 ")));
        QVERIFY(v.retype("sle_xm", QStringLiteral(" 王 五 ")));
        if (!sex.isEmpty())
            QVERIFY(v.choose("ddlb_xb", sex));
        if (!education.isEmpty())
            QVERIFY(v.choose("ddlb_xl", education));
        // Typed even when the text is empty, because the field already holds the PC's day. Without
        // emptying it, 2026-12-21 would be saved as the birth date.
        QVERIFY(v.typeDate("em_1", birthTyped));
        QVERIFY(v.typeDate("em_2", QStringLiteral("20200301")));
        QVERIFY(v.choose("ddlb_bm", QStringLiteral("客房部")));
        QVERIFY(v.choose("ddlb_zw", QStringLiteral("经理")));
        // Spaces stand in front, behind or on both sides in the different fields, so trimming has
        // to work at both ends and for these fields too, not only for number and name.
        const std::pair<const char *, QString> typed[] = {{"sle_sfz", QStringLiteral(" 430102198005060011 ")},
                                                          {"sle_lxdh", QStringLiteral(" 13900001111")},
                                                          {"sle_jtzz", QStringLiteral(" 芙蓉路2号 ")},
                                                          {"sle_jtdh", QStringLiteral("0731-1234 ")},
                                                          {"sle_bz", QStringLiteral(" 试用 ")}};
        for (const auto &[name, text] : typed)
            QVERIFY(v.retype(name, text));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成员工信息成功!")});
        QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
        // One arg() call fills the three places in a single pass. For the first row the start
        // reads "E07|王 五|女|430102198005060011|本科|客房部|经理"; in the second row sex and education
        // leave two bars with nothing between them.
        QCOMPARE(desk.stored(QStringLiteral("E07")),
                 QStringLiteral("E07|王 五|%1|430102198005060011|%2|客房部|经理|芙蓉路2号|0731-1234|13900001111|试用|%3|"
                                "2020-03-01 00:00:00")
                     .arg(sex, education, birthStored));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QVERIFY(v.c("sle_bh")->isEnabled());
        for (const char *name : {"sle_bh", "sle_xm", "sle_sfz", "sle_lxdh", "sle_jtzz", "sle_jtdh", "sle_bz"})
            QCOMPARE(v.text(name), QString());
        // Department, sex and date are what was chosen for E07, not the values from opening. This
        // tells "kept" from "reset": a reset list would show 餐饮部 again and a reset date the desk's
        // day.
        QCOMPARE(v.current("ddlb_bm"), QStringLiteral("客房部"));
        QCOMPARE(v.current("ddlb_xb"), sex);
        QCOMPARE(v.c<nvo_color_editmask>("em_2")->date(), QDate(2020, 3, 1));
        // The list was read again after the save, as the window opened with no employees.
        QCOMPARE(v.list()->rowCount(), 1);

        // Modify fills the form from the row; the number stays as it is.
        desk.messages.clear();
        // The saved employee is the only row and therefore the current one. The messages were
        // cleared just before, so the text checked after the second save can only come from that
        // save.
        QVERIFY(v.click("cb_5"));
        QCOMPARE(v.mode(), QStringLiteral("modify"));
        QVERIFY(!v.c("sle_bh")->isEnabled());
        QCOMPARE(v.text("sle_bh"), QStringLiteral("E07"));
        QCOMPARE(v.text("sle_xm"), QStringLiteral("王 五"));
        QCOMPARE(v.text("sle_jtdh"), QStringLiteral("0731-1234"));
        QCOMPARE(v.current("ddlb_xb"), sex);
        QCOMPARE(v.current("ddlb_xl"), education);
        // For "null" the text does not parse and gives an invalid QDate, which is also what a
        // field without a date returns. The same comparison therefore covers both rows.
        QCOMPARE(v.c<nvo_color_editmask>("em_1")->date(), QDate::fromString(birthStored.left(10), Qt::ISODate));
        // Only name and department change. The comparison after the save covers the first seven
        // columns, so losing sex, identity number, education or post on the way through the form
        // would show.
        QVERIFY(v.retype("sle_xm", QStringLiteral("王五")));
        QVERIFY(v.choose("ddlb_bm", QStringLiteral("餐饮部")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("修改员工信息成功!")});
        QCOMPARE(desk.stored(QStringLiteral("E07")).section(QLatin1Char('|'), 0, 6),
                 QStringLiteral("E07|王五|%1|430102198005060011|%2|餐饮部|经理").arg(sex, education));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QVERIFY(!v.c("sle_bh")->isEnabled());
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.c("sle_bh")->isEnabled());
        // Still one row: modify changed E07 in place and did not add a second employee.
        QCOMPARE(desk.employees(), 1);
    }

    // A department, post, sex or education the lists do not hold shows as it is stored and is
    // saved back unchanged.
    void modifyKeepsValuesTheListsDoNotHold()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(desk.t().execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, xb, xl, bm, zw) VALUES "
                                                "('E01', '张三', '未知', '大学', '旧部门', '旧职务')")));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        // With a single employee the current row needs no goTo. The four values are in none of the
        // lists, so a form that only selected matching items would show something else or nothing,
        // and the save would overwrite the row with it.
        QVERIFY(v.click("cb_5"));
        QCOMPARE(v.current("ddlb_bm"), QStringLiteral("旧部门"));
        QCOMPARE(v.current("ddlb_zw"), QStringLiteral("旧职务"));
        QCOMPARE(v.current("ddlb_xb"), QStringLiteral("未知"));
        QCOMPARE(v.current("ddlb_xl"), QStringLiteral("大学"));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("修改员工信息成功!")});
        // The two bars after 未知 are the identity number, which was never set and stays empty.
        QCOMPARE(desk.stored(QStringLiteral("E01")).section(QLatin1Char('|'), 0, 6), QStringLiteral("E01|张三|未知||大学|旧部门|旧职务"));
    }

    // The save checks number, name, department and post in this order and stops at the first
    // empty one: its message under "提示", the focus on its field, the mode and everything
    // typed kept, nothing written. A number of spaces is empty; with no departments or posts
    // in their tables the save cannot pass.
    void emptyFieldsStopTheSave_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("departments");
        QTest::addColumn<bool>("posts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Here the name is empty as well, so the message about the number shows that the number is
        // checked first. In the same way "no departments" also empties the posts, and the
        // department's message must come before the post's.
        QTest::newRow("no number") << "" << "" << true << true << "请输入编号!" << "sle_bh";
        QTest::newRow("a number of spaces") << "   " << "张三" << true << true << "请输入编号!" << "sle_bh";
        QTest::newRow("no name") << "E01" << " " << true << true << "请输入姓名!" << "sle_xm";
        QTest::newRow("no departments") << "E01" << "张三" << false << false << "请输入部门!" << "ddlb_bm";
        QTest::newRow("no posts") << "E01" << "张三" << true << false << "请输入职务!" << "ddlb_zw";
    }
    void emptyFieldsStopTheSave()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, departments);
        QFETCH(bool, posts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        if (!departments)
            QVERIFY(desk.t().execute(QStringLiteral("DELETE FROM u_rsbm")));
        if (!posts)
            QVERIFY(desk.t().execute(QStringLiteral("DELETE FROM u_rszw")));
        // Committed before the window opens, since the department and post lists are filled at
        // that moment. A list that was already loaded would still offer its names and the save
        // would pass.
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.retype("sle_bh", number));
        QVERIFY(v.retype("sle_xm", name));
        QVERIFY(v.retype("sle_bz", QStringLiteral("备注")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{message});
        QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
        // QWidget::focusWidget() gives the child that last received the focus within the window,
        // even when the window is not the active one, so the check does not need a window manager
        // that activates it.
        QCOMPARE(v.w->focusWidget(), v.c<QWidget>(focus.toLatin1().constData()));
        QCOMPARE(v.mode(), QStringLiteral("add"));
        // Compared with the text as typed: "   " must still stand in the field. Testing for an
        // empty number must not write the trimmed text back.
        QCOMPARE(v.text("sle_bh"), number);
        QCOMPARE(v.text("sle_xm"), name);
        QCOMPARE(v.text("sle_bz"), QStringLiteral("备注"));
        QCOMPARE(desk.employees(), 0);
    }

    // A save the database refuses (a number another row holds, an employee another PC deleted
    // meanwhile) shows why under "错误" and keeps the mode and the form for another try.
    void aRefusedSaveKeepsTheForm_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("refusal");  // empty: the database's own text
        // The spaces matter: " E01 " collides with E01 only when the value is trimmed before it
        // reaches the database. Untrimmed it would be a different number and the insert would go
        // through.
        QTest::newRow("number held, spaces around") << true << "";
        QTest::newRow("employee gone") << false << "该员工已被删除，修改未保存！";
    }
    void aRefusedSaveKeepsTheForm()
    {
        QFETCH(bool, adding);
        QFETCH(QString, refusal);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三")));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        // The employee is deleted only after "修改" has loaded him into the form. Deleted earlier,
        // he could not be brought into modify mode, and the case of an update that finds no row
        // would not arise.
        QVERIFY(v.click(adding ? "cb_2" : "cb_5"));
        if (adding)
            QVERIFY(v.retype("sle_bh", QStringLiteral(" E01 ")));
        else
            QVERIFY(desk.t().execute(QStringLiteral("DELETE FROM u_rsygxx")) && desk.t().commit());
        QVERIFY(v.retype("sle_xm", QStringLiteral("李四")));
        QVERIFY(v.retype("sle_jtzz", QStringLiteral("解放路1号")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        // The text of the unique violation belongs to the database and differs between the
        // backends, so only the words "unique" or "duplicate" are looked for, in either case of
        // letters.
        if (refusal.isEmpty())
            QVERIFY2(desk.messages.last().text.contains(QStringLiteral("unique"), Qt::CaseInsensitive)
                         || desk.messages.last().text.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive),
                     qPrintable(desk.messages.last().text));
        else
            QCOMPARE(desk.messages.last().text, refusal);
        QCOMPARE(v.mode(), adding ? QStringLiteral("add") : QStringLiteral("modify"));
        // The field keeps its spaces: trimming applies to the value that is saved, not to what the
        // operator sees.
        QCOMPARE(v.text("sle_bh"), adding ? QStringLiteral(" E01 ") : QStringLiteral("E01"));
        QCOMPARE(v.text("sle_xm"), QStringLiteral("李四"));
        QCOMPARE(v.text("sle_jtzz"), QStringLiteral("解放路1号"));
        QCOMPARE(desk.employees(), adding ? 1 : 0);
        // The row that holds the number must keep its own name; a save that replaced the existing
        // row would leave 李四 there.
        if (adding)
            QCOMPARE(desk.stored(QStringLiteral("E01")).section(QLatin1Char('|'), 1, 1), QStringLiteral("张三"));
    }

    // A fault at the insert or at its commit: rolled back, told under "错误" with the database's
    // text, the form kept; the save then succeeds once. The same for a delete.
    void everySaveAndDeleteIsOneOperation()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三")));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.retype("sle_bh", QStringLiteral("E02")));
        QVERIFY(v.retype("sle_xm", QStringLiteral("李四")));
        // Builds the check that the sweep calls after a failed attempt. `field` and `value` are
        // captured by copy because they are parameters of this outer lambda and are gone once it
        // returns; `desk` and `v` live as long as the test and are taken by reference.
        const auto toldAndKept = [&](const char *field, const QString &value) {
            return [&, field, value](const QString &where) {
                const bool ok = desk.messages.count() == 1 && desk.messages.last().title == QStringLiteral("错误")
                                && desk.messages.last().text.contains(Transaction::kInjectedFault)
                                && v.text(field) == value;
                if (!ok)
                    qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
                return ok;
            };
        };
        // The action is repeated while faults are injected, so it clears the messages itself;
        // otherwise the count of one would fail from the second attempt on. The form is filled
        // only once, before the sweep, so each retry works with what the failed attempt left in
        // it.
        const faults::Result saved = faults::sweep(
            desk.t(),
            [&] {
                desk.messages.clear();
                v.click("cb_3");
            },
            toldAndKept("sle_xm", QStringLiteral("李四")));
        QVERIFY2(saved.ok, qPrintable(saved.problem));
        // One statement means that the save has a single point besides the commit where it can
        // fail. If the save gains a statement, this number has to change with it.
        QCOMPARE(saved.statements, 1);
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成员工信息成功!")});
        // E01 and a single E02: the failed attempts left no row behind, and the last one inserted
        // once.
        QCOMPARE(desk.employees(), 2);

        QVERIFY(v.goTo(QStringLiteral("E02")));
        // The action queues its answer and goes to E02 again on each attempt, because the question
        // uses up the answer and the delete reads the list again, which may move the current row.
        const faults::Result deleted = faults::sweep(
            desk.t(),
            [&] {
                desk.messages.clear();
                desk.messages.answer(1);
                v.goTo(QStringLiteral("E02"));
                v.click("cb_6");
            },
            [&](const QString &where) {
                // Two boxes are expected in this order: the question, then the error. Both rows
                // must still be listed, so a failed delete must not take the employee off the
                // screen.
                const QList<msg::Box> &boxes = desk.messages.boxes();
                const bool ok = boxes.size() == 2 && boxes[1].title == QStringLiteral("错误")
                                && boxes[1].text.contains(Transaction::kInjectedFault) && v.list()->rowCount() == 2;
                if (!ok)
                    qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
                return ok;
            });
        QVERIFY2(deleted.ok, qPrintable(deleted.problem));
        QCOMPARE(deleted.statements, 1);
        QCOMPARE(desk.stored(QStringLiteral("E02")), QStringLiteral("none"));
    }

    // Delete asks about the current row's employee, No being the default; either answer reads
    // the list again (showing what another PC added); Yes deletes that employee alone, his
    // payroll rows stay; the mode stays.
    void deleteAsksFirst()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三")));
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E02"), QStringLiteral("李四")));
        // A payroll row for E02, which has to outlive the employee.
        QVERIFY(desk.t().execute(QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, hj) VALUES ('2026', '12', 'E02', '李四', 100)")));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.goTo(QStringLiteral("E02")));
        // Added after the window has read its list, so E03 can only appear there when the list is
        // read again.
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E03"), QStringLiteral("王五")) && desk.t().commit());
        // No answer is queued, so the question ends with its default, button 2, which is No. All
        // three employees remain, while the list grows from two rows to three because it was read
        // again.
        QVERIFY(v.click("cb_6"));
        QCOMPARE(desk.messages.count(), 1);
        const msg::Box asked = desk.messages.last();
        QCOMPARE(asked.title, QStringLiteral("询问:"));
        QCOMPARE(asked.text, QStringLiteral("确认删除李四的记录,并同时进行保存吗?"));
        QCOMPARE(asked.buttons, msg::Buttons::YesNo);
        QCOMPARE(asked.defaultButton, 2);
        QCOMPARE(desk.employees(), 3);
        QCOMPARE(v.list()->rowCount(), 3);

        // The list was read again after the first question, so E02 is made current once more.
        // Modify mode is entered first to show that a delete leaves the mode alone, even when the
        // deleted employee is the one in the form.
        QVERIFY(v.goTo(QStringLiteral("E02")));
        QVERIFY(v.click("cb_5"));
        desk.messages.answer(1);
        QVERIFY(v.click("cb_6"));
        QCOMPARE(desk.employees(), 2);
        QCOMPARE(v.list()->rowCount(), 2);
        QCOMPARE(v.mode(), QStringLiteral("modify"));
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_rsgzb WHERE ygbh = 'E02'")).toInt(), 1);
    }

    // Two PCs adding one number at once: the second save waits for the first and is refused by
    // the database, its form kept.
    void twoPcsAddingOneNumber()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        // The test needs two transactions that write at the same time. QSKIP leaves the function
        // at this point, so nothing after it runs on the other backend.
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.retype("sle_bh", QStringLiteral("E01")));
        QVERIFY(v.retype("sle_xm", QStringLiteral("李四")));
        // The other PC inserts E01 and holds its transaction open. PostgreSQL makes a second
        // insert of the same unique key wait until the first transaction ends, and refuses it once
        // the first has committed.
        OtherPc other(desk.database.connectionSpec(), [](Operation &op) {
            return op.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, bm, zw) VALUES ('E01', '别的PC', '客房部', '经理')"), {},
                              QStringLiteral("fail"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        // The form was filled before the other PC took the number, so this click runs straight
        // into the open insert. It returns only when the save is over, and finish() then tells
        // whether the save really waited.
        QVERIFY(v.click("cb_3"));
        QVERIFY2(other.finish(), "the save did not wait for the other PC");
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(v.mode(), QStringLiteral("add"));
        QCOMPARE(v.text("sle_xm"), QStringLiteral("李四"));
        // The read goes through the desk's transaction. PostgreSQL refuses statements in a
        // transaction that has failed, so this also shows that the window rolled back after the
        // refusal.
        QCOMPARE(desk.stored(QStringLiteral("E01")).section(QLatin1Char('|'), 1, 1), QStringLiteral("别的PC"));
    }

    // "修改照片" opens the photo window only in modify mode, for the employee being modified.
    void changePhotoOnlyInModifyMode()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三"), Photo::Red));
        QVERIFY(desk.t().commit());
        Window v;
        QVERIFY(v.w);
        // The first click is in browse mode, the second in add mode. Neither may open the photo
        // window, although the current row has a photo.
        QVERIFY(v.click("cb_1"));
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.click("cb_1"));
        QCOMPARE(desk.responses.opened(), QStringList());
        // Saves a new employee to come back to browse mode by way of add. Department and post need
        // no choice, since their lists already show the first name.
        QVERIFY(v.retype("sle_bh", QStringLiteral("E02")));
        QVERIFY(v.retype("sle_xm", QStringLiteral("李四")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QVERIFY(v.click("cb_1"));
        QCOMPARE(desk.responses.opened(), QStringList());
        // Drops the message of the save above, so that the count of zero at the end speaks for
        // opening the photo window alone.
        desk.messages.clear();
        // Back to E01, who has the red photo; the new E02 has none, so red in the photo window
        // shows that it was opened for the right employee.
        QVERIFY(v.goTo(QStringLiteral("E01")));
        QVERIFY(v.click("cb_5"));
        QString title;
        QColor shown;
        // Title and colour are copied out and compared after the click. A failed QCOMPARE only
        // returns from the function it stands in, so inside the handler it would not end the test.
        desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            title = window.windowTitle();
            shown = shownColour(driver::child<QLabel>(window, QStringLiteral("p_1")));
        });
        QVERIFY(v.click("cb_1"));
        QCOMPARE(desk.responses.opened(), QStringList{kPhotoWindow});
        QCOMPARE(title, QStringLiteral("更改图片文件"));
        QCOMPARE(shown, QColor(Qt::red));
        QCOMPARE(v.mode(), QStringLiteral("modify"));
        QCOMPARE(desk.messages.count(), 0);
    }

    // A chosen picture file is stored byte for byte with the flag, whatever its size, and shown
    // in the staff window, which stays in modify mode; a file that is empty, no picture, or has
    // another extension than a picture's is refused with a message and nothing is stored.
    void aChosenFileIsStoredOrRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");  // empty: stored
        QTest::newRow("32,765 bytes") << "a.bmp" << pictureOfSize(32765) << "";
        // The capital extension must be accepted like the small one.
        QTest::newRow("32,766 bytes") << "b.BMP" << pictureOfSize(32766) << "";
        // The file dialog's filter does not offer .png, but a path with that extension can still
        // be given to it and is stored.
        QTest::newRow("a png, as every photo takes") << "c.png" << pictureBytes("PNG", Qt::blue) << "";
        // Extension and first bytes look like a GIF, but it cannot be read as a picture. The .txt
        // row is the opposite, a good picture under a wrong extension, so both the content and the
        // name have to pass.
        QTest::newRow("no picture") << "note.gif" << QByteArray("GIF89a, but text") << photos::kNotAPicture;
        QTest::newRow("empty") << "empty.jpg" << QByteArray("") << photos::kUnreadable;
        QTest::newRow("a picture named .txt") << "photo.txt" << pictureBytes("BMP", Qt::blue) << photos::kNotAPicture;
    }
    void aChosenFileIsStoredOrRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三")));
        QVERIFY(desk.t().commit());
        QTemporaryDir folder;
        const QString path = writeFile(folder, file, bytes);
        // For the row with the empty file an empty path is let through, as there are no bytes that
        // could have been lost.
        QVERIFY(!path.isEmpty() || bytes.isEmpty());
        Window v;
        QVERIFY(v.w);
        QCOMPARE(v.photo(), kPlaceholderColour);
        QVERIFY(v.click("cb_5"));
        bool closed = false;
        // The handler plays the operator: the path is queued before "cb_1" opens the file dialog,
        // then "cb_2" confirms. A failed QVERIFY in here only leaves the handler, but `closed`
        // then stays false and the check after the click ends the test.
        desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            desk.files.answer(folder.filePath(file));
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            closed = window.closeRequested();
        });
        QVERIFY(v.click("cb_1"));
        // Holds for the refused files as well: with nothing pending, "确定" just closes the window.
        QVERIFY(closed);
        QCOMPARE(desk.files.titles(), QStringList{QStringLiteral("选择照片文件")});
        QCOMPARE(desk.files.filters(),
                 QStringList{QStringLiteral("BMP files(*.bmp);;JPEG files(*.jpeg);;JPG files(*.jpg);;GIF files(*.gif)")});
        QCOMPARE(v.mode(), QStringLiteral("modify"));
        if (refusal.isEmpty()) {
            QCOMPARE(desk.messages.count(), 0);
            // All bytes are compared, filler included, so a photo that was cut short or encoded
            // anew would fail.
            QCOMPARE(desk.photo(QStringLiteral("E01")), bytes);
            QCOMPARE(desk.flag(QStringLiteral("E01")), QStringLiteral("1"));
            // The staff window shows the new photo at once, without a change of row and without
            // leaving modify mode.
            QCOMPARE(v.photo(), QColor(Qt::blue));
        } else {
            QCOMPARE(desk.messages.texts(), QStringList{refusal});
            // Asked directly with isNull(), because Desk::photo would give the same empty array
            // for a stored value of zero bytes.
            QVERIFY(desk.database.scalar(QStringLiteral("SELECT photo FROM u_rsygxx")).isNull());
            QCOMPARE(desk.flag(QStringLiteral("E01")), QString());
            QCOMPARE(v.photo(), kPlaceholderColour);
        }
    }

    // "取消" after a choice and "确定" before any store nothing; a fault at the store or its
    // commit is told under "错误信息:" with the window open and the picture pending, and "确定"
    // then stores photo and flag in one operation.
    void cancelStoresNothingAndAFailedStoreStaysOpen()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(addEmployee(desk.t(), QStringLiteral("E01"), QStringLiteral("张三"), Photo::Red));
        QVERIFY(desk.t().commit());
        QTemporaryDir folder;
        const QByteArray chosen = pictureBytes("BMP", Qt::blue);
        const QString path = writeFile(folder, QStringLiteral("blue.bmp"), chosen);
        Window v;
        QVERIFY(v.w);
        QVERIFY(v.click("cb_5"));
        // Two handlers for the two clicks below, used in the order they are registered: the first
        // chooses a file and cancels, the second confirms without having chosen.
        desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            desk.files.answer(path);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QVERIFY(driver::click(window, QStringLiteral("cb_3")));
            QVERIFY(window.closeRequested());
        });
        desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            QVERIFY(window.closeRequested());
        });
        QVERIFY(v.click("cb_1"));
        QVERIFY(v.click("cb_1"));
        // Checked after both openings. The red photo must be unchanged and the flag still unset; a
        // "确定" that wrote back the photo it was shown would be caught by the flag.
        QCOMPARE(desk.photo(QStringLiteral("E01")), pictureBytes("BMP", Qt::red));
        QCOMPARE(desk.flag(QStringLiteral("E01")), QString());
        QCOMPARE(v.photo(), QColor(Qt::red));

        desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            desk.files.answer(path);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            // The sweep runs inside the handler, while the photo window is open. The file is
            // chosen once before it and only "确定" is repeated, so the final success shows that the
            // picture stayed pending through the failed attempts.
            const faults::Result swept = faults::sweep(
                desk.t(),
                [&] {
                    desk.messages.clear();
                    driver::click(window, QStringLiteral("cb_2"));
                },
                [&](const QString &where) {
                    // The window must not have asked to close after a failure, or the operator
                    // would lose the choice. Only after the sweep, when the store has gone
                    // through, is the request to close expected.
                    const bool ok = desk.messages.count() == 1 && desk.messages.last().title == QStringLiteral("错误信息:")
                                    && desk.messages.last().text.contains(Transaction::kInjectedFault)
                                    && !window.closeRequested();
                    if (!ok)
                        qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
                    return ok;
                });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            // Photo and flag go out in a single statement, so no fault can leave one stored
            // without the other.
            QCOMPARE(swept.statements, 1);
            QVERIFY(window.closeRequested());
        });
        QVERIFY(v.click("cb_1"));
        QCOMPARE(desk.photo(QStringLiteral("E01")), chosen);
        QCOMPARE(desk.flag(QStringLiteral("E01")), QStringLiteral("1"));
        QCOMPARE(v.photo(), QColor(Qt::blue));
    }
};

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// declared in a source file, so the generated .moc has to be included after it, or the test would
// not link.
QTEST_MAIN(PayrollStaffTest)
#include "tst_payroll_staff.moc"
