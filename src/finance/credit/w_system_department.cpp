/*
 * Lists the credit units and shows one of them in four fields, with adding, changing and deleting
 * done through the credit_units functions. There are two modes, browsing and adding, and no member
 * stores which one is on: adding() reads it from cb_3, which startAdding() disables and refresh()
 * enables again. Handlers set m_choosed first and then call refresh(), which reads the list again
 * and fills the fields from that row.
 */
#include "finance/credit/w_system_department.h"

#include "finance/credit/credit_units_data.h"
#include "finance/credit/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace credit_units;

w_system_department::w_system_department(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_system_department), parent)
{
    setWindowTitle(QStringLiteral("签单单位设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2359), units::toPixelsY(1520));

    st_2 = ui::label(this, "st_2", QStringLiteral("单位名称"), units::rect(37, 44, 250, 60));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(300, 32, 1150, 84));
    sle_1->setLimit(kNameBytes);
    st_1 = ui::label(this, "st_1", QStringLiteral("简   称"), units::rect(1480, 44, 200, 60));
    sle_3 = ui::make<nvo_color_singlelineedit>(this, "sle_3", units::rect(1690, 32, 620, 84));
    st_3 = ui::label(this, "st_3", QStringLiteral("主  管  人"), units::rect(37, 148, 250, 60));
    sle_2 = ui::make<nvo_color_singlelineedit>(this, "sle_2", units::rect(300, 136, 680, 84));
    sle_2->setLimit(kHeadBytes);
    st_4 = ui::label(this, "st_4", QStringLiteral("说    明"), units::rect(1010, 148, 220, 60));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", units::rect(1240, 136, 1070, 160));
    // A plain text edit would otherwise take Tab as text and keep the keyboard from moving on to
    // the buttons.
    mle_1->setTabChangesFocus(true);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::limitCharacters(mle_1, kNoteCharacters);
    st_2->setBuddy(sle_1);
    st_1->setBuddy(sle_3);
    st_3->setBuddy(sle_2);
    st_4->setBuddy(mle_1);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 312, 2273, 164));
    // Four-character captions need the wider faces.
    const auto button = [this](const char *name, const QString &caption, int x, int width) {
        auto *cb = ui::named(new uo_commandbutton(caption, this), name);
        cb->place(x, 352, width, 96);
        // Qt lets Enter in a dialog press an auto-default button; with this off, Enter in a field
        // does not set off one of these actions.
        cb->setAutoDefault(false);
        return cb;
    };
    cb_2 = button("cb_2", QStringLiteral("刷新(&R)"), 60, 300);
    cb_3 = button("cb_3", QStringLiteral("新增单位(&A)"), 390, 390);
    cb_4 = button("cb_4", QStringLiteral("删除单位(&D)"), 810, 390);
    cb_5 = button("cb_5", QStringLiteral("确定存盘(&Y)"), 1230, 390);
    cb_6 = button("cb_6", QStringLiteral("放弃(&N)"), 1650, 300);
    cb_7 = button("cb_7", QStringLiteral("关闭(&Q)"), 1980, 300);

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setGeometry(units::rect(37, 500, 2273, 916));
    dw_1->setDataObject(dw_system_department());
    dw_1->setReadOnly(true);
    // The window's own click replaces the list's: a heading click does not sort.
    dw_1->setSortOnClick(false);
    dw_1->setCellForeground([](int, const QString &column) -> std::optional<QColor> {
        if (column == QStringLiteral("depname"))
            return QColor(Qt::blue);
        return std::nullopt;
    });

    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();

    ui::setTabOrder({sle_1, sle_3, sle_2, mle_1, cb_2, cb_3, cb_4, cb_5, cb_6, cb_7, dw_1});

    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) { pick(row); });
    // A heading has no row, so 0 is passed and pick() turns it into row 1.
    connect(dw_1, &dw::DataWindow::headerClicked, this, [this] { pick(0); });
    connect(cb_2, &QPushButton::clicked, this, &w_system_department::refresh);
    connect(cb_3, &QPushButton::clicked, this, &w_system_department::startAdding);
    connect(cb_4, &QPushButton::clicked, this, &w_system_department::deleteShown);
    connect(cb_5, &QPushButton::clicked, this, &w_system_department::save);
    // Giving up goes to row 1, not to the row shown before. It also ends adding, because refresh()
    // enables cb_3.
    connect(cb_6, &QPushButton::clicked, this, [this] {
        m_choosed = 1;
        refresh();
    });
    connect(cb_7, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_system_department::onOpen()
{
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlca());
    m_choosed = 1;
    // The click runs refresh() through its connection, so the transaction object and m_choosed
    // must be set before it.
    cb_2->click();
}

bool w_system_department::adding() const
{
    // cb_3 doubles as the mode flag. Disabling it for another reason would make save() insert a
    // unit instead of changing one.
    return !cb_3->isEnabled();
}

void w_system_department::setFieldsEnabled(bool enabled)
{
    for (QWidget *field : {static_cast<QWidget *>(sle_1), static_cast<QWidget *>(sle_2), static_cast<QWidget *>(sle_3),
                           static_cast<QWidget *>(mle_1)})
        field->setEnabled(enabled);
}

void w_system_department::refresh()
{
    // Enabling cb_3 ends adding mode before the list is read, so what was typed for a new unit is
    // dropped here.
    cb_3->setEnabled(true);
    cb_4->setEnabled(true);
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    mle_1->clear();
    sle_1->setFocus();
    const int rows = dw_1->retrieve();
    // The fields were emptied above, so a list too short for m_choosed leaves them blank: with
    // m_choosed 3 and 2 rows, nothing is filled in.
    if (rows < m_choosed)
        return;
    const dw::DataStore &list = dw_1->store();
    sle_1->setText(text::trimSpaces(list.itemString(m_choosed, QStringLiteral("depname"))));
    sle_2->setText(text::trimSpaces(list.itemString(m_choosed, QStringLiteral("person"))));
    mle_1->setPlainText(text::trimSpaces(list.itemString(m_choosed, QStringLiteral("read"))));
    sle_3->setText(text::trimSpaces(list.itemString(m_choosed, QStringLiteral("简称"))));
    setFieldsEnabled(false);
}

void w_system_department::pick(int row)
{
    // Rows count from 1: pick(4) shows row 4, pick(0) shows row 1. A click on the list while
    // adding also abandons the new unit, through refresh().
    m_choosed = row >= 1 ? row : 1;
    refresh();
}

void w_system_department::startAdding()
{
    // This row only changes the list on screen. save() takes the unit from the fields, not from
    // the row, and refresh() reads the list again.
    dw_1->store().insertRow(0);
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    mle_1->clear();
    // This line switches adding() to true. Deleting is disabled with it because the fields no
    // longer show a stored unit.
    cb_3->setEnabled(false);
    cb_4->setEnabled(false);
    setFieldsEnabled(true);
    sle_1->setFocus();
}

void w_system_department::save()
{
    // The order follows the members of Unit, not the numbers of the fields: sle_3, the short name,
    // comes before sle_2, the person in charge.
    const Unit typed{sle_1->text(), sle_3->text(), sle_2->text(), mle_1->toPlainText()};
    if (adding()) {
        if (text::trimSpaces(typed.name).isEmpty()) {
            msg::messageBox(kNoticeTitle, kNameMissing);
            return;
        }
        const QString failure = addUnit(typed);
        if (!failure.isEmpty()) {
            // Still adding: what was typed stays for a correction or a retry.
            msg::messageBox(kErrorTitle, failure);
            return;
        }
        // startAdding() left m_choosed alone, so after a successful add the fields return to the
        // row shown before, not to the new unit.
        refresh();
        return;
    }
    // From here on a shown unit is written back. Its name is what finds the record, so a name the
    // database does not know is refused before any update.
    if (!exists(db::sqlca(), typed.name)) {
        msg::messageBox(kNoticeTitle, kNameUnchangeable);
        return;
    }
    if (text::trimSpaces(typed.name).isEmpty()) {
        refresh();
        return;
    }
    const QString failure = changeUnit(typed);
    if (failure.isEmpty())
        msg::messageBox(kDoneTitle, kChanged);
    else
        msg::messageBox(kErrorTitle, failure);
    // Runs after success and failure alike, so the fields show what the database holds and not a
    // change that was turned down.
    refresh();
}

void w_system_department::deleteShown()
{
    const QString name = text::trimSpaces(sle_1->text());
    if (name.isEmpty())
        return;
    if (!exists(db::sqlca(), name)) {
        msg::messageBox(kErrorTitle, kNotFoundForDelete);
        return;
    }
    // Any answer but 1 leaves the unit in place.
    if (msg::messageBox(kNoticeTitle, deleteQuestion(name), msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    const QString failure = credit_units::deleteUnit(name);
    if (!failure.isEmpty())
        msg::messageBox(kNoticeTitle, failure);
    // The old position may be gone: deleting row 5 of 5 leaves 4 rows, and refresh() would show
    // blank fields for row 5. Row 1 is shown after a failed delete as well.
    m_choosed = 1;
    refresh();
}
