#include "frontdesk/left_luggage/w_trans_check.h"

#include "frontdesk/left_luggage/luggage_data.h"
#include "frontdesk/left_luggage/luggage_layouts.h"
#include "frontdesk/left_luggage/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/image_handles.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>

namespace {

const QString kNumber = QStringLiteral("寄存编号");
const QString kName = QStringLiteral("寄存者姓名");
const QString kCollected = QStringLiteral("已取回");
const QString kArticles = QStringLiteral("寄存物品");

// The list starts under the two rows of controls.
constexpr int kListTop = 250;
constexpr int kMargin = 32;

} // namespace

w_trans_check::w_trans_check(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_check), parent)
{
    setWindowTitle(QStringLiteral("物品寄存"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(3300), units::toPixelsY(1700));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(18, 0, 1060, 120));
    auto radio = [this](const char *name, const QString &text, int x) {
        auto *rb = ui::make<QRadioButton>(gb_1, name, units::rect(x, 40, 220, 64));
        rb->setText(text);
        return rb;
    };
    rb_1 = radio("rb_1", QStringLiteral("全部"), 130);
    rb_2 = radio("rb_2", QStringLiteral("未取"), 470);
    rb_3 = radio("rb_3", QStringLiteral("已取"), 810);
    auto picture = [this](const char *name, const QString &file, int x) {
        auto *p = ui::make<QLabel>(gb_1, name, units::rect(x, 40, 96, 64));
        p->setScaledContents(true);
        p->setPixmap(QPixmap(image_handles::pictureFile(file)));
        return p;
    };
    p_1 = picture("p_1", QStringLiteral("1933.bmp"), 30);
    p_3 = picture("p_3", QStringLiteral("1935.bmp"), 370);
    p_2 = picture("p_2", QStringLiteral("1934.bmp"), 710);

    st_1 = ui::label(this, "st_1", QStringLiteral("姓名"), units::rect(1110, 44, 140, 60));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(1260, 32, 420, 80));
    sle_1->setMaxLength(20);
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1", units::rect(1700, 40, 320, 64));
    cbx_1->setText(QStringLiteral("模糊查询"));
    st_2 = ui::label(this, "st_2", QStringLiteral("定位编号"), units::rect(2040, 44, 250, 60));
    em_1 = ui::make<nvo_color_editmask>(this, "em_1", units::rect(2300, 32, 300, 80));
    em_1->setMask(nvo_color_editmask::MaskType::String, QStringLiteral("######"));
    // The name and the number select their whole text as they take the focus.
    ui::selectOnEntry(sle_1);
    ui::selectOnEntry(em_1);

    auto button = [this](const char *name, const QString &text, int x, int y) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->place(x, y, 300, 88);
        cb->setAutoDefault(false);
        return cb;
    };
    cb_1 = button("cb_1", QStringLiteral("查询"), 2640, 28);
    cb_1->setDefault(true);
    cb_2 = button("cb_2", QStringLiteral("关闭"), 2960, 28);
    cb_2->setCancel(true);
    cb_3 = button("cb_3", QStringLiteral("寄存"), 18, 144);
    cb_4 = button("cb_4", QStringLiteral("取回"), 350, 144);
    cb_5 = button("cb_5", QStringLiteral("删除"), 682, 144);
    cb_6 = button("cb_6", QStringLiteral("删除全部已取"), 1014, 144);

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(luggage::dw_trans_check());
    dw_1->setReadOnly(true);
    dw_1->setCellForeground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column == kName)
            return dw_1->store().itemLong(row, kCollected) == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
        if (column == kArticles)
            return QColor(0, 0, 255);
        return std::nullopt;
    });

    ole_1 = ui::make<ole_skin>(this, "ole_1");
    placeList();

    connect(rb_1, &QRadioButton::clicked, this, [this] { chooseState(luggage::State::All); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { chooseState(luggage::State::Kept); });
    connect(rb_3, &QRadioButton::clicked, this, [this] { chooseState(luggage::State::Collected); });
    connect(cbx_1, &QCheckBox::clicked, this, &w_trans_check::query);
    connect(sle_1, &QLineEdit::editingFinished, this, [this] {
        if (sle_1->isModified()) {
            sle_1->setModified(false);
            query();
        }
    });
    connect(em_1, &nvo_color_editmask::modified, this, &w_trans_check::query);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_check::listClicked);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_check::query);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_check::newDeposit);
    connect(cb_4, &QPushButton::clicked, this, &w_trans_check::collect);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_check::remove);
    connect(cb_6, &QPushButton::clicked, this, &w_trans_check::purgeCollected);
}

void w_trans_check::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlca());
    rb_2->setChecked(true);
    chooseState(luggage::State::Kept);
    sle_1->clear();
    cbx_1->setChecked(true);
    em_1->setText(QString());
    query();
    centre();
}

void w_trans_check::resizeEvent(QResizeEvent *event)
{
    SheetWindow::resizeEvent(event);
    placeList();
}

void w_trans_check::placeList()
{
    if (!dw_1)
        return;  // a resize while the window is being built
    const QRect list = units::rect(kMargin, kListTop, 0, 0);
    dw_1->setGeometry(list.x(), list.y(), qMax(0, width() - 2 * list.x()), qMax(0, height() - list.y() - list.x()));
}

void w_trans_check::chooseState(luggage::State state)
{
    m_filter.chooseState(state);
    retrieve();
}

void w_trans_check::query()
{
    m_filter.query(em_1->text(), sle_1->text(), cbx_1->isChecked());
    retrieve();
}

void w_trans_check::retrieve()
{
    dw_1->store().setFilter(m_filter.predicate());
    dw_1->retrieve();
}

void w_trans_check::listClicked(int row, const QString &column)
{
    const bool onRow = row >= 1 && row <= dw_1->rowCount();
    m_choice = luggage::Choice::fromClick(onRow ? row : 0, column, onRow ? dw_1->store().itemLong(row, kNumber) : 0,
                                          onRow ? dw_1->store().itemString(row, kName) : QString());
}

void w_trans_check::newDeposit()
{
    windows::openByName(QString::fromLatin1(names::w_trans_check_add));
    // The dialog is modal: whatever it did, the list is read again under the filter of the moment.
    retrieve();
}

void w_trans_check::showFailure(const QString &text)
{
    msg::messageBox(QStringLiteral("错误"), text, msg::Icon::Information);
}

void w_trans_check::collect()
{
    if (!m_choice.isMade())
        return;
    const luggage::KeptDeposit kept = luggage::readKept(db::sqlca(), m_choice.number, m_choice.name);
    if (!kept.depositedAt) {
        showFailure(kept.failure);
        return;
    }
    if (msg::messageBox(QStringLiteral("确认"), luggage::collectQuestion(m_choice, *kept.depositedAt), msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    const luggage::Outcome outcome = luggage::collect(db::sqlca(), m_choice.number, m_choice.name);
    if (!outcome.done)
        showFailure(outcome.failure);
    m_choice = {};
    query();
}

void w_trans_check::remove()
{
    if (!m_choice.isMade())
        return;
    if (msg::messageBox(QStringLiteral("确认"), luggage::removeQuestion(m_choice), msg::Icon::Question, msg::Buttons::YesNo,
                        1) != 1)
        return;
    const luggage::Outcome outcome = luggage::remove(db::sqlca(), m_choice.number, m_choice.name);
    if (!outcome.done)
        showFailure(outcome.failure);
    m_choice = {};
    query();
}

void w_trans_check::purgeCollected()
{
    if (msg::messageBox(QStringLiteral("确认"), luggage::kPurgeQuestion, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    const luggage::Outcome outcome = luggage::purgeCollected(db::sqlca());
    if (!outcome.done)
        showFailure(outcome.failure);
    query();
}
