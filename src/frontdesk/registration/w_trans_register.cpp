/*
 * Adds to the shared registration form the earlier-guest list under the name field, the scan
 * buttons and, in Chinese, the Latin names, the visa date and the member list. The constructor
 * builds these controls and then hands their places and tab order to placeForm. Keys in sle_2 pass
 * through eventFilter: a release refreshes or moves the list in dw_3, and Enter takes its current
 * row into the form. m_listRead and m_settingReported carry the state of one stay in the name
 * field and are reset when it is entered from another field. When the form's data is collected,
 * addOwnFields contributes the extra fields and the members.
 */
#include "frontdesk/registration/w_trans_register.h"

#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/walkin_registration.h"
#include "hotel/behaviour.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using registration_form::Language;

namespace {

const QString kSettingUnreadable = QStringLiteral("登记处理设置读取出错,请进系统维护下的系统选项做好设置!");

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; both must count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

w_trans_register::w_trans_register(Language language, QWidget *parent)
    : w_trans_register(walkin_registration::edition(language), parent)
{
}

// Language comes from the edition, so every edition marked Chinese gets the foreign fields,
// whatever else it changes. The build calls come before placeForm, which is given the controls by
// name, and sle_ex must already be set or still null when the layout below tests it.
w_trans_register::w_trans_register(const registration_form::Edition &edition, QWidget *parent)
    : RegistrationWindow(edition, parent)
{
    const Language language = edition.language;
    if (language == Language::Chinese)
        buildForeignFields();
    buildButtons();
    buildEarlierGuestList();

    // The travel agency takes the remark's place in an edition that has it instead.
    const char *remark = sle_4 ? "sle_4" : "ddlb_lxs";
    // Each entry holds a name, x, y, width and height, and for a field also its caption. The
    // caption st_lxs ends at 105 + 265 = 370, just where ddlb_lxs begins.
    QList<Place> own{{"st_lxs", 105, 832, 265, 72}, {"ddlb_lxs", 370, 832, 878, 92, "st_lxs"},
                     {"cb_5", 2885, 1188, 352, 92}, {"cb_6", 2885, 1308, 352, 92},
                     {"tab_1", 2203, 4, 1134, 804}};
    QStringList buttons;
    for (const walkin_registration::ScanButton &scanButton : walkin_registration::scanButtons(language))
        buttons << QLatin1String(scanButton.name);
    QStringList order{QStringLiteral("sle_2"), QStringLiteral("cb_4"),   QStringLiteral("em_1"),
                      QStringLiteral("ddlb_3"), QStringLiteral("sle_7"), QStringLiteral("ddlb_5"),
                      QStringLiteral("ddlb_4"), QStringLiteral("sle_6"), QStringLiteral("em_2"),
                      QLatin1String(remark), QStringLiteral("sle_5"), QStringLiteral("ddlb_6"),
                      QStringLiteral("sle_3"), QStringLiteral("ddlb_gb"), QStringLiteral("ddlb_ywy"),
                      QStringLiteral("ddlb_1"), QStringLiteral("ddlb_8")};
    // sle_ex is non-null only after buildForeignFields, so it serves as the test for the whole
    // group. cb_7 and cb_8 get the same rectangle as cb_5, and cb_9 that of cb_6, so the layout
    // relies on buttons with a common place not being shown together.
    if (sle_ex) {
        // The Latin names and the visa above the first row; the driving-licence scan and the
        // member list where the scans the window does not offer stand.
        own << Place{"st_ex", 105, 100, 200, 72} << Place{"sle_ex", 305, 88, 400, 96, "st_ex"}
            << Place{"st_em", 720, 100, 200, 72} << Place{"sle_em", 920, 88, 400, 96, "st_em"}
            << Place{"st_yxq", 1340, 100, 343, 72} << Place{"em_yxq", 1683, 88, 439, 96, "st_yxq"}
            << Place{"cb_8", 2885, 1188, 352, 92} << Place{"cb_7", 2885, 1188, 352, 92}
            << Place{"cb_9", 2885, 1308, 352, 92};
        order << QStringLiteral("sle_ex") << QStringLiteral("sle_em") << QStringLiteral("em_yxq");
        buttons << QStringLiteral("cb_9");
    }
    order << QStringLiteral("ddlb_7") << QStringLiteral("sle_1") << QStringLiteral("ddlb_2") << QStringLiteral("cb_1")
          << buttons << QStringLiteral("cb_2") << QStringLiteral("cb_3");
    if (language == Language::English) {
        // The English design: the sex and the country with the name, the payment with the guest
        // category, the second scan button last.
        const auto after = [&order](const char *control, const QStringList &next) {
            for (const QString &name : next)
                order.removeOne(name);
            // The position is looked up after the removals, because taking out a name further
            // ahead shifts the control. For cb_4 at index 1, at is 2, and the order becomes sle_2,
            // cb_4, rb_1, rb_2, ddlb_gb, em_1. Names not yet in the list, such as rb_1, are simply
            // added.
            const qsizetype at = order.indexOf(QLatin1String(control)) + 1;
            for (qsizetype i = 0; i < next.size(); ++i)
                order.insert(at + i, next.at(i));
        };
        after("cb_4", {QStringLiteral("rb_1"), QStringLiteral("rb_2"), QStringLiteral("ddlb_gb")});
        after("ddlb_8", {QStringLiteral("rb_3"), QStringLiteral("rb_7")});
        after("cb_3", {QStringLiteral("cb_6")});
    }
    placeForm(own, order);

    sle_2->installEventFilter(this);
    connect(sle_2, &nvo_color_singlelineedit::losefocus, tab_1, &QWidget::hide);
    // The signal covers the whole application, hence the tests. Returning from another window
    // brings a null old widget or one outside this form, so the list's state is kept; coming from
    // a field of this form starts a new stay.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The operator comes into the name field from another field of the form.
        if (now == sle_2 && old && isAncestorOf(old)) {
            m_listRead = false;
            m_settingReported = false;
        }
    });
}

void w_trans_register::buildForeignFields()
{
    st_ex = makeCaption("st_ex");
    sle_ex = makeEdit("sle_ex", 0);
    st_em = makeCaption("st_em");
    sle_em = makeEdit("sle_em", 0);
    st_yxq = makeCaption("st_yxq");
    em_yxq = ui::make<nvo_color_editmask>(gb_1, "em_yxq");
    em_yxq->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm-dd"));
}

// The scan buttons come from the edition's list, and the member button exists in Chinese only.
// m_members is created together with cb_9 and is owned by the window, so the entered rows last
// until the window goes; elsewhere it stays null.
void w_trans_register::buildButtons()
{
    auto button = [this](const char *name, QWidget *parent) {
        auto *made = ui::make<QPushButton>(parent, name);
        made->setText(edition().caption(QLatin1String(name)));
        return made;
    };
    cb_4 = button("cb_4", gb_1);
    QFont bold = cb_4->font();
    bold.setBold(true);
    bold.setPointSize(10);
    cb_4->setFont(bold);
    cb_4->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The window passes itself as the form, so a guest picked in the lookup comes back through
    // fillPersonalData.
    connect(cb_4, &QPushButton::clicked, this, [this] {
        windows::openByNameWithParm(QString::fromLatin1(names::w_krls), earlier_guests::formParm(this));
    });

    const Language language = edition().language;
    for (const walkin_registration::ScanButton &scanButton : walkin_registration::scanButtons(language)) {
        QPushButton *made = button(scanButton.name, this);
        connect(made, &QPushButton::clicked, this, [this, kind = scanButton.kind] { scan(kind); });
    }
    // findChild gives null for a button that the loop did not create in this language.
    cb_5 = findChild<QPushButton *>(QStringLiteral("cb_5"));
    cb_6 = findChild<QPushButton *>(QStringLiteral("cb_6"));
    if (language == Language::Chinese) {
        cb_7 = findChild<QPushButton *>(QStringLiteral("cb_7"));
        cb_8 = findChild<QPushButton *>(QStringLiteral("cb_8"));
        cb_9 = button("cb_9", this);
        m_members = new group_members::Draft(this);
        connect(cb_9, &QPushButton::clicked, this, &w_trans_register::enterMembers);
    }
}

// The tab's parent is the window, not the group box, so that once raised it can lie over the form.
// It starts hidden and appears at the first key that offers the list.
void w_trans_register::buildEarlierGuestList()
{
    tab_1 = ui::make<QTabWidget>(this, "tab_1");
    tabpage_1 = ui::make<QWidget>(tab_1, "tabpage_1");
    dw_3 = ui::named(new dw::DataWindow(tabpage_1), "dw_3");
    dw_3->setDataObject(edition().language == Language::Chinese ? earlier_guests::dw_dj() : earlier_guests::dw_dj_e());
    dw_3->setReadOnly(true);
    auto *page = new QVBoxLayout(tabpage_1);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(dw_3);
    tab_1->addTab(tabpage_1, edition().caption(QStringLiteral("tabpage_1")));
    tab_1->hide();
    // Esc while the list is shown closes the list, not the form.
    windows::closeOnEscapeFirst(tab_1);
}

void w_trans_register::addOwnFields(registration_form::Form &form) const
{
    if (sle_ex)
        form.foreign = registration_form::Form::Foreign{sle_ex->text(), sle_em->text(), em_yxq->text()};
    if (m_members)
        form.members = m_members->members;
}

// Members are edited in place in the shared draft, so nothing has to be copied back when the list
// closes; addOwnFields reads them from there.
void w_trans_register::enterMembers()
{
    // The list works on the rows kept here; they are stored with the guest by 确定.
    m_members->guestNumber = st_1->text();
    windows::openByNameWithParm(QString::fromLatin1(names::w_djcy), QVariant::fromValue<QObject *>(m_members));
}

// Enter is handled on the press and swallowed only while the list is offered; otherwise it goes on
// to the base class. Other keys are handled on release, when sle_2 already holds the typed
// character, and are still passed on.
bool w_trans_register::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sle_2) {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)->key())) {
            if (offersEarlierGuests().value_or(false)) {
                enterInName();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Esc has closed the list: its release does not show it again.
            const auto *key = static_cast<QKeyEvent *>(event);
            // A held key sends repeated releases; skipping those means one query when it is let go
            // instead of one per repeat.
            if (!key->isAutoRepeat() && key->key() != Qt::Key_Escape)
                releaseKeyInName(key->key());
        }
    }
    return RegistrationWindow::eventFilter(watched, event);
}

// An empty result means the setting could not be read, and callers treat that as off through
// value_or(false). The flag is set before the message box opens, so a key handled meanwhile does
// not report again.
std::optional<bool> w_trans_register::offersEarlierGuests()
{
    // Read at every key; an unreadable value is reported once while the operator stays in the field.
    const std::optional<bool> on = behaviour::offerEarlierGuestsAsStored();
    if (!on && !m_settingReported) {
        m_settingReported = true;
        msg::messageBox(QStringLiteral("出错"), kSettingUnreadable);
    }
    return on;
}

// Arrows move within the rows already read and query only if nothing has been read during this
// stay. Any other key searches again by the text now in the name field.
void w_trans_register::releaseKeyInName(int key)
{
    if (!offersEarlierGuests().value_or(false))
        return;
    showEarlierGuests();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        if (!m_listRead)
            listEveryEarlierGuest();
        const int row = dw_3->getRow();
        const int next = earlier_guests::rowAfterArrow(row, dw_3->rowCount(), key == Qt::Key_Down);
        // An unchanged row is not highlighted again, so an arrow that cannot move leaves the list
        // as it stands.
        if (next != row)
            highlight(next);
        return;
    }
    listEarlierGuests();
}

void w_trans_register::listEveryEarlierGuest()
{
    // What the list holds from the moment the name field is entered: every earlier guest, none
    // highlighted. Read only once the list is to be shown.
    dw_3->setTransObject(db::sqlca());
    const earlier_guests::NameQuery query = earlier_guests::everyDepartedGuest();
    dw_3->store().setSqlSelect(query.select);
    dw_3->retrieve(query.arguments);
    m_listRead = true;
    dw_3->selectRow(0, false);
}

void w_trans_register::listEarlierGuests()
{
    dw_3->setTransObject(db::sqlca());
    const earlier_guests::NameQuery query = earlier_guests::nameQuery(db::sqlca().dialect(), sle_2->text());
    dw_3->store().setSqlSelect(query.select);
    dw_3->retrieve(query.arguments);
    m_listRead = true;
    // The first match becomes the current row, so Enter right after typing takes it. With no
    // match, 0 just clears the highlight.
    highlight(dw_3->rowCount() > 0 ? 1 : 0);
}

// Selection and current row are separate: selectRow only marks the row, while Enter and the arrows
// go by getRow. Both must be set together, or Enter would take a different row from the one shown.
void w_trans_register::highlight(int row)
{
    dw_3->selectRow(0, false);
    if (row < 1)
        return;
    dw_3->selectRow(row, true);
    dw_3->setRow(row);
    dw_3->scrollToRow(row);
}

void w_trans_register::showEarlierGuests()
{
    if (tab_1->isVisible())
        return;
    tab_1->raise();
    tab_1->show();
}

// The personal fields are emptied before the row is checked, so nothing of a previous guest
// remains beside the new data. With no row to take, they stay empty, the list stays open and the
// focus does not move. With a row, the focus moves on even if the guest can no longer be read.
void w_trans_register::enterInName()
{
    showEarlierGuests();
    if (!m_listRead)
        listEveryEarlierGuest();
    sle_2->clear();
    em_2->setText(QString());
    showText(ddlb_4, QString());
    sle_6->clear();
    showText(ddlb_5, QString());
    if (sle_4)
        sle_4->clear();
    showText(ddlb_3, QString());
    sle_7->clear();
    sle_3->clear();
    const int row = dw_3->getRow();
    if (dw_3->rowCount() < 1 || row < 1)
        return;
    // A guest whose row is gone since the list was read fills nothing.
    const QString number = dw_3->store().itemString(row, QStringLiteral("客人编号"));
    if (const std::optional<earlier_guests::PersonalData> guest = earlier_guests::personalData(db::sqlca(), number))
        fillPersonalData(*guest);
    ddlb_ywy->setFocus();
    tab_1->hide();
}

void w_trans_register::fillPersonalData(const earlier_guests::PersonalData &guest)
{
    showPersonalData(guest);
}

// Fields change only on success, but a message is shown either way, so a successful scan can carry
// a note too. The document's end date and type are optional: when absent, the present entry stays.
// The end date also needs em_yxq, which is null outside Chinese.
void w_trans_register::scan(registration::DocumentScan kind)
{
    const registration::ScanOutcome outcome = registration::scanDocument(kind, st_1->text());
    if (outcome.ok) {
        sle_2->setText(outcome.name);
        (outcome.male ? rb_1 : rb_2)->setChecked(true);
        showText(ddlb_4, outcome.ethnicGroup);
        em_2->setText(dateText(outcome.birth));
        sle_3->setText(outcome.address);
        sle_7->setText(outcome.number);
        if (outcome.validUntil && em_yxq)
            em_yxq->setText(dateText(*outcome.validUntil));
        if (outcome.documentType)
            showText(ddlb_3, *outcome.documentType);
    }
    if (!outcome.message.isEmpty())
        msg::messageBox(QStringLiteral("提示"), outcome.message);
}
