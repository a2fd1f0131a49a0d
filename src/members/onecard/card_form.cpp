/*
 * Provides the card form shared by issuing, changing and batch issuing: one set of controls, laid
 * out and switched by m_mode. Construction makes the controls, places them, then sets the Tab
 * order and the event filter; onOpen() fills the levels and sets the starting state. Enter is
 * taken by eventFilter() and enterIn(), which follow a fixed path between fields or click cb_13.
 * typedFacts() collects the texts, and takeFigures() then checks the numbers and adds them,
 * stopping at the first refusal.
 */
#include "members/onecard/card_form.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/card_issue_data.h"
#include "members/onecard/card_levels_data.h"
#include "members/onecard/names.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

const QString kHint = QStringLiteral("提示");
const QString kPasswordsDiffer = QStringLiteral("会员密码与确认密码输入不一致,请重新输入.");
const QString kPointsNotWhole = QStringLiteral("当前积分必须是不小于0的整数!");
const QString kLevelPointsNotWhole = QStringLiteral("该会员等级的初始积分不是不小于0的整数,请先改正会员等级设置!");
const QString kAmountNotMoney = QStringLiteral("储值金额必须是不小于0的金额!");
const QString kUsesNotWhole = QStringLiteral("计次卡次数必须是不小于0的整数!");
const QString kBirthNotDate = QStringLiteral("出生日期不是有效的日期,请按年-月-日输入!");

// Layout units of the form.
constexpr int kCaptionWidth = 357;
constexpr int kFieldWidth = 402;
constexpr int kHeight = 84;
constexpr int kLeftCaption = 146;
constexpr int kLeftField = 503;
constexpr int kRightCaption = 946;
constexpr int kRightField = 1303;

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void place(QWidget *control, int x, int y, int width = kFieldWidth, int height = kHeight)
{
    control->setGeometry(units::rect(x, y, width, height));
}

// A caption with its field, in the left or the right column; a field may sit a little lower.
struct Cell {
    QPushButton *caption;
    QWidget *field;
    bool right;
    int y;
    int fieldY = 0;  // 0: at y
};

void placeCells(std::initializer_list<Cell> cells)
{
    // For {cb_3, ddlb_1, false, 364, 372} the caption goes to 146, 364 and the field to 503, 372;
    // without a fieldY both share y.
    for (const Cell &cell : cells) {
        place(cell.caption, cell.right ? kRightCaption : kLeftCaption, cell.y, kCaptionWidth);
        place(cell.field, cell.right ? kRightField : kLeftField, cell.fieldY ? cell.fieldY : cell.y);
    }
}

// A list control's sort order: by the GBK bytes, letter case ignored.
QStringList sortedAsList(QStringList items)
{
    // GBK orders its common characters by pinyin, so 男 comes before 女; the stable sort leaves
    // items that differ only in case in their given order.
    std::stable_sort(items.begin(), items.end(), [](const QString &a, const QString &b) {
        return text::toGbk(a.toLower()) < text::toGbk(b.toLower());
    });
    return items;
}

void fill(QComboBox *list, const QStringList &items)
{
    list->clear();
    list->addItems(items);
    // Qt selects the first item when an empty list is filled; without this a choice never made
    // would pass for the first item.
    list->setCurrentIndex(-1);
}

// A whole number >= 0 of a field; empty is 0.
std::optional<qint64> wholeNumber(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // "12a", "-1" and a figure beyond 64 bits all give nothing, which callers can tell from the 0
    // of an empty field.
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

CardForm::CardForm(const QString &windowName, Mode mode, QWidget *parent) : w_renskin(windowName, parent), m_mode(mode)
{
    setWindowTitle(QStringLiteral("一卡通发卡"));
    // The layouts, the tab chain and the filter use the control pointers, so the controls have to
    // be made first.
    makeControls();
    switch (m_mode) {
    case Mode::Issue:
        layOutIssue();
        break;
    case Mode::Change:
        layOutChange();
        break;
    case Mode::Batch:
        layOutBatch();
        break;
    }
    setTabChain();
    // The frame lies beneath the fields it frames.
    gb_1->lower();

    // mle_1 is left out, so Enter there still starts a new line in the remark.
    for (QWidget *field : std::initializer_list<QWidget *>{sle_1, sle_2, ddlb_1, ddlb_3, ddlb_2, em_2, em_3, sle_3, ddlb_4,
                                                            sle_4, sle_5, sle_cs, sle_sb, cb_13, cb_14})
        field->installEventFilter(this);
    // activated fires only for a choice by the user; setting a list from code does not run these
    // handlers.
    connect(ddlb_1, &QComboBox::activated, this, &CardForm::kindChosen);
    connect(ddlb_4, &QComboBox::activated, this, &CardForm::levelChosen);
    connect(cb_13, &QPushButton::clicked, this, [this] { save(); });
    connect(cb_14, &QPushButton::clicked, this, [this] { closeLater(); });
}

void CardForm::makeControls()
{
    auto caption = [this](const char *name, const QString &text) { return caption_buttons::caption(this, name, text); };
    auto list = [this](const char *name) {
        auto *made = ui::make<QComboBox>(this, name);
        made->setEditable(false);
        return made;
    };

    cb_1 = caption("cb_1", QStringLiteral("会员信息"));
    cb_2 = caption("cb_2", QStringLiteral("会员卡号:"));
    cb_3 = caption("cb_3", QStringLiteral("会员卡类型:"));
    cb_4 = caption("cb_4", QStringLiteral("当前状态:"));
    cb_5 = caption("cb_5", QStringLiteral("当前积分:"));
    cb_6 = caption("cb_6", QStringLiteral("储值金额:"));
    cb_7 = caption("cb_7", QStringLiteral("会员姓名:"));
    cb_8 = caption("cb_8", QStringLiteral("会员性别:"));
    cb_9 = caption("cb_9", QStringLiteral("出生日期:"));
    cb_10 = caption("cb_10", QStringLiteral("联系电话:"));
    cb_11 = caption("cb_11", QStringLiteral("会员等级:"));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    ddlb_1 = list("ddlb_1");
    ddlb_2 = list("ddlb_2");
    em_1 = ui::make<QLineEdit>(this, "em_1");
    em_2 = ui::make<QLineEdit>(this, "em_2");
    ddlb_3 = list("ddlb_3");
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    em_3 = ui::make<QLineEdit>(this, "em_3");
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    ddlb_4 = list("ddlb_4");
    cb_12 = caption("cb_12", QStringLiteral("备注:"));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    // Without this, Tab would type a tab character into the remark.
    mle_1->setTabChangesFocus(true);
    // Enter is the form's own path: it never clicks a button through the dialog.
    cb_13 = caption_buttons::command(this, "cb_13", QStringLiteral("保存"));
    cb_14 = caption_buttons::command(this, "cb_14", QStringLiteral("取消"));
    cb_15 = caption("cb_15", QStringLiteral("会员密码:"));
    sle_4 = ui::make<QLineEdit>(this, "sle_4");
    sle_5 = ui::make<QLineEdit>(this, "sle_5");
    cb_16 = caption("cb_16", QStringLiteral("确认密码:"));
    cb_17 = caption("cb_17", QStringLiteral("计次卡次数:"));
    sle_cs = ui::make<QLineEdit>(this, "sle_cs");
    cb_18 = caption("cb_18", QStringLiteral("计次商品:"));
    sle_sb = ui::make<QLineEdit>(this, "sle_sb");
    st_1 = ui::label(this, "st_1", QStringLiteral("注：折扣卡根据不同的会员等级采用在一卡通设置中设好的对应的折扣"));
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    // cb_19 and em_4 are made in Change mode only; code for the other modes must not touch them.
    if (m_mode == Mode::Change) {
        cb_19 = caption("cb_19", QStringLiteral("累计次数:"));
        em_4 = ui::make<QLineEdit>(this, "em_4");
        em_4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), em_4));
    }

    const QStringList kinds{card_issue::kDiscountCard, card_issue::kStoredValueCard, card_issue::kCountCard};
    fill(ddlb_1, m_mode == Mode::Change ? sortedAsList(kinds) : kinds);
    fill(ddlb_3, sortedAsList({QStringLiteral("男"), QStringLiteral("女")}));
    fill(ddlb_2, sortedAsList({QStringLiteral("可供"), QStringLiteral("停用")}));

    // The masks: the birth date as yyyy-mm-dd, the points a whole number (four digits; five
    // where they are typed), the stored value four whole digits and two decimals.
    em_3->setInputMask(QStringLiteral("9999-99-99"));
    const QString points = m_mode == Mode::Change ? QStringLiteral("\\d{0,5}") : QStringLiteral("\\d{0,4}");
    // A validator restrains typing only. setText() passes it by, so points taken from a level may
    // be any text and are checked again in takeFigures().
    em_1->setValidator(new QRegularExpressionValidator(QRegularExpression(points), em_1));
    em_2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}(\\.\\d{0,2})?")), em_2));
    sle_4->setEchoMode(QLineEdit::Password);
    sle_5->setEchoMode(QLineEdit::Password);

    // The points and the stored value are no stops of Tab (the points are where they are typed).
    em_2->setFocusPolicy(Qt::ClickFocus);
    // In Change mode the value is there to be read, even while kindChosen() has the field enabled.
    em_2->setReadOnly(m_mode == Mode::Change);
    em_2->setEnabled(false);
    if (m_mode == Mode::Change) {
        sle_1->setReadOnly(true);
        sle_cs->setReadOnly(true);
        sle_cs->setEnabled(false);
        sle_cs->setFocusPolicy(Qt::NoFocus);
    } else {
        em_1->setReadOnly(true);
        em_1->setEnabled(false);
        em_1->setFocusPolicy(Qt::ClickFocus);
    }
}

void CardForm::layOutIssue()
{
    resize(units::toPixelsX(1833), units::toPixelsY(1932));
    placeCells({{cb_2, sle_1, false, 220},         {cb_7, sle_2, true, 220},
                {cb_3, ddlb_1, false, 364, 372},   {cb_8, ddlb_3, true, 364, 368},
                {cb_4, ddlb_2, false, 508, 512},   {cb_9, em_3, true, 508, 512},
                {cb_5, em_1, false, 652},          {cb_10, sle_3, true, 652},
                {cb_6, em_2, false, 796},          {cb_11, ddlb_4, true, 796, 804},
                {cb_15, sle_4, false, 940},        {cb_16, sle_5, true, 940},
                {cb_17, sle_cs, false, 1080},      {cb_18, sle_sb, true, 1080}});
    place(cb_12, 274, 1208, 238);
    place(mle_1, 512, 1208, 1184, 300);
    place(cb_13, 462, 1616, 279);
    place(cb_14, 1125, 1616, 279);
    place(st_1, 46, 1756, 1778, 52);
    place(cb_1, 55, 52, 1723, 92);
    place(gb_1, 55, 60, 1723, 1496);
}

// The phone moves to the last row here, giving its usual place beside the points to the payments
// in em_4.
void CardForm::layOutChange()
{
    resize(units::toPixelsX(1842), units::toPixelsY(1628));
    cb_2->setText(QStringLiteral("会员编号:"));
    placeCells({{cb_2, sle_1, false, 220},         {cb_7, sle_2, true, 220},
                {cb_3, ddlb_1, false, 364, 372},   {cb_8, ddlb_3, true, 364, 368},
                {cb_4, ddlb_2, false, 508, 512},   {cb_9, em_3, true, 508, 512},
                {cb_5, em_1, false, 652},          {cb_19, em_4, true, 652},
                {cb_6, em_2, false, 796},          {cb_11, ddlb_4, true, 796, 804},
                {cb_15, sle_4, false, 948},        {cb_16, sle_5, true, 948},
                {cb_17, sle_cs, false, 1100},      {cb_18, sle_sb, true, 1100},
                {cb_10, sle_3, false, 1252}});
    place(cb_12, 946, 1252, 201);
    place(mle_1, 1157, 1252, 553, 84);
    place(cb_13, 448, 1412, 279);
    place(cb_14, 1111, 1412, 279);
    place(cb_1, 55, 52, 1723, 92);
    place(gb_1, 55, 60, 1723, 1324);
    st_1->hide();
}

// Reuses the controls of a single card: sle_1 holds the start number and sle_2, elsewhere the
// name, the end number. typedFacts() therefore takes no name in this mode.
void CardForm::layOutBatch()
{
    resize(units::toPixelsX(1893), units::toPixelsY(1724));
    cb_2->setText(QStringLiteral("起始卡号:"));
    cb_7->setText(QStringLiteral("结束卡号:"));
    placeCells({{cb_2, sle_1, false, 220},    {cb_7, sle_2, true, 220},
                {cb_3, ddlb_1, false, 364},   {cb_4, ddlb_2, true, 364},
                {cb_5, em_1, false, 508},     {cb_11, ddlb_4, true, 508},
                {cb_6, em_2, false, 652},     {cb_15, sle_4, true, 652},
                {cb_17, sle_cs, false, 796},  {cb_18, sle_sb, true, 796}});
    // Replaces the position placeCells() gave, 4 units further right, so it has to come after that
    // call.
    place(em_1, 507, 508);
    place(cb_12, 265, 960, 238);
    place(mle_1, 512, 960, 1184, 300);
    place(cb_13, 462, 1364, 279);
    place(cb_14, 1125, 1364, 279);
    place(st_1, 46, 1504, 1778, 52);
    place(cb_1, 55, 52, 1723, 92);
    place(gb_1, 55, 60, 1723, 1244);
    // The range's cards are anonymous: no sex, birth date, phone or confirmation.
    for (QWidget *hidden : std::initializer_list<QWidget *>{cb_8, ddlb_3, cb_9, em_3, cb_10, sle_3, cb_16, sle_5})
        hidden->hide();
}

// The points are a stop only in Change mode, where they can be typed; em_2 is in neither chain
// because it takes the focus by click.
void CardForm::setTabChain()
{
    if (m_mode == Mode::Change) {
        ui::setTabOrder({sle_1, sle_2, ddlb_1, ddlb_3, ddlb_2, em_3, sle_3, ddlb_4, mle_1, cb_13, cb_14, em_4, em_1,
                         sle_4, sle_5, sle_cs, sle_sb});
        return;
    }
    ui::setTabOrder({sle_1, sle_2, ddlb_1, ddlb_3, ddlb_2, em_3, sle_3, ddlb_4, sle_4, sle_5, mle_1, cb_13, cb_14,
                     sle_cs, sle_sb});
}

void CardForm::onOpen()
{
    skin_loading::load(this, ole_1);
    // Needed in Change mode too, so it stands ahead of the early return.
    loadLevels();
    if (m_mode == Mode::Change)
        return;
    sle_1->setFocus();
    // Setting the kind from code does not run kindChosen(), so the fields a discount card has no
    // use for are disabled by hand below; em_2 has been disabled since makeControls().
    ddlb_1->setCurrentText(card_issue::kDiscountCard);
    for (QWidget *field : std::initializer_list<QWidget *>{sle_4, sle_5, sle_cs, sle_sb})
        field->setEnabled(false);
}

void CardForm::loadLevels()
{
    const QStringList levels = card_levels::names(db::sqlhy());
    fill(ddlb_4, m_mode == Mode::Change ? levels : sortedAsList(levels));
}

bool CardForm::readLevelPoints()
{
    // When the level yields no points, em_1 keeps what it showed before.
    const std::optional<QString> points = card_levels::initialPoints(db::sqlhy(), ddlb_4->currentText());
    if (!points)
        return false;
    em_1->setText(*points);
    return true;
}

// Brings the fields in line with the chosen kind. A discount card holds no stored value, so em_2
// is emptied and disabled; another kind enables it and moves the focus there. Outside Change mode
// the password fields open for a kind other than discount, and uses and goods for a count card
// only; in Change mode those four keep their state.
void CardForm::kindChosen()
{
    const QString kind = ddlb_1->currentText();
    const bool discount = kind == card_issue::kDiscountCard;
    if (discount)
        em_2->clear();
    em_2->setEnabled(!discount);
    if (m_mode != Mode::Change) {
        const bool count = kind == card_issue::kCountCard;
        sle_4->setEnabled(!discount);
        sle_5->setEnabled(!discount);
        sle_cs->setEnabled(count);
        sle_sb->setEnabled(count);
    }
    if (!discount)
        em_2->setFocus();
}

void CardForm::levelChosen()
{
    // Puts the level's initial points over what em_1 shows, in Change mode too.
    readLevelPoints();
    // With a discount card sle_4 is disabled here, and Qt gives a disabled widget no focus.
    if (m_mode != Mode::Change)
        sle_4->setFocus();
}

// Does the em_2 part of kindChosen() without moving the focus, and rereads the level's points. In
// Change mode the points are left alone, since there they are the account's or the operator's own
// figure.
void CardForm::wf_clicked()
{
    if (m_mode != Mode::Change)
        readLevelPoints();
    if (ddlb_1->currentText() == card_issue::kDiscountCard) {
        em_2->clear();
        em_2->setEnabled(false);
    } else {
        em_2->setEnabled(true);
    }
}

// Copies the texts as they stand, without trimming. Points, amount and uses keep their defaults
// until takeFigures() fills them.
card_issue::CardFacts CardForm::typedFacts() const
{
    card_issue::CardFacts facts;
    facts.number = sle_1->text();
    if (m_mode != Mode::Batch)
        facts.name = sle_2->text();
    facts.kind = ddlb_1->currentText();
    facts.sex = ddlb_3->currentText();
    facts.state = ddlb_2->currentText();
    // An incomplete date, or one like 2023-02-30, gives an invalid QDate.
    facts.birth = QDate::fromString(em_3->text(), QStringLiteral("yyyy-MM-dd"));
    facts.phone = sle_3->text();
    facts.level = ddlb_4->currentText();
    facts.remark = mle_1->toPlainText();
    facts.password = sle_4->text();
    facts.goods = sle_sb->text();
    return facts;
}

// Checks the numeric fields and adds them to facts, whose kind and birth must already be set. It
// stops at the first bad field, once refuse() has pointed to it; facts may then be partly filled
// and is not fit to be saved.
bool CardForm::takeFigures(card_issue::CardFacts &facts)
{
    const bool discount = !card_issue::takesMoney(facts.kind);
    if (m_mode == Mode::Change) {
        QString dateText = em_3->text();
        // An untouched mask reads as two dashes. With those and the blanks gone, anything left
        // means a date was begun, so an empty birth date passes and a half-typed one is refused.
        dateText.remove(QLatin1Char('-'));
        if (!dateText.trimmed().isEmpty() && !facts.birth.isValid()) {
            refuse(em_3, kBirthNotDate);
            return false;
        }
    }
    // Outside Change mode the points count only for a kind that takes no money; the others keep
    // the default.
    if (m_mode == Mode::Change || discount) {
        const std::optional<qint64> points = wholeNumber(em_1->text());
        if (!points) {
            // Where the points come from the level, the level is what to correct.
            if (m_mode == Mode::Change)
                refuse(em_1, kPointsNotWhole);
            else
                refuse(ddlb_4, kLevelPointsNotWhole);
            return false;
        }
        facts.points = *points;
    }
    if (m_mode != Mode::Change && !discount) {
        const QString typed = em_2->text().trimmed();
        // An empty field counts as a zero amount; a text that does not parse leaves the optional
        // empty and is refused like a negative or oversized one.
        const std::optional<Money> amount = typed.isEmpty() ? Money() : Money::parse(typed);
        if (!amount || amount->isNegative() || !amount->fitsColumn()) {
            refuse(em_2, kAmountNotMoney);
            return false;
        }
        facts.amount = *amount;
    }
    if (m_mode != Mode::Change && facts.kind == card_issue::kCountCard) {
        const std::optional<qint64> uses = wholeNumber(sle_cs->text());
        if (!uses) {
            refuse(sle_cs, kUsesNotWhole);
            return false;
        }
        facts.uses = *uses;
    }
    return true;
}

void CardForm::refuse(QWidget *field, const QString &text, msg::Icon icon)
{
    msg::messageBox(kHint, text, icon);
    field->setFocus();
    // The next keystroke replaces the selected text; a list control fails the cast and only gets
    // the focus.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

// Sees the events of the fields registered in the constructor. Returning true ends the handling of
// Enter here; focus events are only observed and go on to the base class.
bool CardForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (field && isEnter(static_cast<QKeyEvent *>(event)) && enterIn(field))
            return true;
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The focus coming back when the picker or another window closes does not open it again.
        if (watched == sle_sb && !m_picking && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Set before the call is queued, so further focus events cannot queue a second picker;
            // pickGoods() clears it.
            m_picking = true;
            // Queued, so that the picker opens after this focus event is finished and not in the
            // middle of it.
            QMetaObject::invokeMethod(this, &CardForm::pickGoods, Qt::QueuedConnection);
        }
        break;
    }
    // The flag cleared here is the one enterIn() tests: when the focus comes back later, Enter
    // stays put until the text is edited again.
    case QEvent::FocusOut:
        // Leaving the password or the uses commits what was typed without moving on.
        if (watched == sle_4 || watched == sle_cs)
            static_cast<QLineEdit *>(watched)->setModified(false);
        break;
    default:
        break;
    }
    return w_renskin::eventFilter(watched, event);
}

// Finds the field after the given one, passing over hidden ones. In Batch mode ddlb_1 leads to
// ddlb_3, which is hidden, and so on to ddlb_2; from there em_3 and sle_3 are passed and ddlb_4 is
// the result. A field that starts no pair gives null, as sle_4 does in Batch mode, where sle_5 is
// hidden.
QWidget *CardForm::nextOnPath(QWidget *field) const
{
    // A new pair must not close a circle of hidden fields, or the loop below would not end.
    const std::pair<QWidget *, QWidget *> path[] = {
        {sle_1, sle_2},  {sle_2, ddlb_1}, {ddlb_1, ddlb_3}, {em_2, ddlb_3}, {ddlb_3, ddlb_2},
        {ddlb_2, em_3},  {em_3, sle_3},   {sle_3, ddlb_4},  {sle_4, sle_5}, {sle_cs, sle_sb},
    };
    QWidget *next = field;
    do {
        const auto step = std::find_if(std::begin(path), std::end(path), [next](const auto &p) { return p.first == next; });
        if (step == std::end(path))
            return nullptr;
        next = step->second;
    } while (next->isHidden());
    return next;
}

// Decides what Enter does in a watched field and returns true on every path, so the key goes no
// further. Buttons click, a chosen level saves, sle_5 checks the confirmation, and the other
// fields move along the path. An empty sle_1 or sle_2 holds the focus, as does a field without a
// successor.
bool CardForm::enterIn(QWidget *field)
{
    if (field == cb_13 || field == cb_14) {
        static_cast<QPushButton *>(field)->click();
        return true;
    }
    if (field == ddlb_4) {
        if (!ddlb_4->currentText().isEmpty())
            saveByEnter();
        return true;
    }
    if (field == sle_5) {
        confirmPassword();
        return true;
    }
    if (field == sle_1 || field == sle_2) {
        if (static_cast<QLineEdit *>(field)->text().isEmpty())
            return true;
    }
    if (field == sle_4 || field == sle_cs) {
        // Only a changed text moves on (its change committed by Enter).
        auto *edit = static_cast<QLineEdit *>(field);
        // setText() clears the modified flag, so a value filled in from code does not move on by
        // itself.
        if (!edit->isModified())
            return true;
        edit->setModified(false);
    }
    // The focus reason is not one that eventFilter() excludes, so stepping from sle_cs to sle_sb
    // opens the picker.
    if (QWidget *next = nextOnPath(field))
        next->setFocus(Qt::OtherFocusReason);
    return true;
}

// Runs on Enter in sle_5. When both texts match, Change mode saves at once; in the other modes the
// focus stays where it is.
void CardForm::confirmPassword()
{
    if (sle_5->text() != sle_4->text()) {
        refuse(sle_5, kPasswordsDiffer, msg::Icon::Question);
        return;
    }
    if (m_mode == Mode::Change)
        saveByEnter();
}

void CardForm::saveByEnter()
{
    // Moving the focus first lets the field being left get its FocusOut before the save starts.
    cb_13->setFocus(Qt::OtherFocusReason);
    cb_13->click();
}

void CardForm::pickGoods()
{
    windows::openByName(QString::fromLatin1(names::w_xzsb));
    // The choice is read as soon as openByName() returns; an empty code leaves the goods field as
    // it was.
    const QString code = message().stringParm;
    if (!code.isEmpty())
        sle_sb->setText(code);
    // The flag is cleared only after this, or the returning focus could open the picker again.
    sle_sb->setFocus(Qt::OtherFocusReason);
    m_picking = false;
}
