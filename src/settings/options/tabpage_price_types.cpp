/*
 * Builds the page that names up to eight price types with their stay types, and moves its contents
 * between the controls and the price_types functions. A load fills m_remembered and displays what
 * shownAfterLoad makes of it; a save hands over the controls as shown() reads them, together with
 * m_remembered, so it relies on the load before it. In between, a change of em_3 shows or hides
 * pairs and countChecked reports whether the count was accepted. Which pairs are in use is read
 * back from the visibility of their controls.
 */
#include "settings/options/tabpage_price_types.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The controls of pair k, as the page names them.
constexpr const char *kPriceLabels[] = {"st_4", "st_5", "st_6", "st_7", "st_8", "st_19", "st_23", "st_25"};
// The four tables run in parallel and cannot be computed from k: index 5, the sixth pair, is st_19
// with sle_12 and st_22 with sle_13.
constexpr const char *kPriceEdits[] = {"sle_3", "sle_4", "sle_5", "sle_6", "sle_7", "sle_12", "sle_14", "sle_16"};
constexpr const char *kStayLabels[] = {"st_10", "st_11", "st_12", "st_13", "st_14", "st_22", "st_24", "st_26"};
constexpr const char *kStayEdits[] = {"sle_1", "sle_8", "sle_9", "sle_10", "sle_11", "sle_13", "sle_15", "sle_17"};

} // namespace

tabpage_price_types::tabpage_price_types(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabpage_2"));
    auto *grid = new QGridLayout(this);

    st_3 = ui::label(this, "st_3", QStringLiteral("房间规格价格数"));
    em_3 = ui::make<nvo_color_editmask>(this, "em_3");
    em_3->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("#"));
    em_3->setSpin(true);
    // The upper limit is written out and has to agree with kTypes; a higher count would find no
    // further pairs to show.
    em_3->setSpinRange(1, 8);
    em_3->setMinimumWidth(ui::lineHeight(em_3->font()) * 3);
    st_28 = ui::label(this, "st_28", QStringLiteral("注：改完价格数后按回车键"));
    grid->addWidget(st_3, 0, 0);
    grid->addWidget(em_3, 0, 1);
    grid->addWidget(st_28, 0, 2, 1, 2);

    for (int k = 0; k < kTypes; ++k) {
        const QString number = QString::number(k + 1);
        // The ampersand makes the digit a shortcut, Alt+1 for the first pair, and the buddy set
        // below is where it puts the focus. The stay labels carry no ampersand, as the same digit
        // twice would be ambiguous.
        m_priceLabels[k] = ui::label(this, kPriceLabels[k], QStringLiteral("规格价格名(&%1)").arg(number));
        m_priceNames[k] = ui::make<nvo_color_singlelineedit>(this, kPriceEdits[k]);
        m_priceNames[k]->setMaxLength(price_types::kPriceNameCharacters);
        m_priceLabels[k]->setBuddy(m_priceNames[k]);
        m_stayLabels[k] = ui::label(this, kStayLabels[k], QStringLiteral("入住类型名(%1)").arg(number));
        m_stayNames[k] = ui::make<nvo_color_singlelineedit>(this, kStayEdits[k]);
        m_stayNames[k]->setMaxLength(price_types::kStayNameCharacters);
        m_priceNames[k]->setText(QString());
        m_stayNames[k]->setText(QString());
        grid->addWidget(m_priceLabels[k], k + 1, 0);
        grid->addWidget(m_priceNames[k], k + 1, 1);
        grid->addWidget(m_stayLabels[k], k + 1, 2);
        grid->addWidget(m_stayNames[k], k + 1, 3);
    }
    st_27 = ui::label(this, "st_27", QStringLiteral("注：在此可对每种规格的房间设置多达八种不同的房价类型"));
    // Row 0 holds the count and rows 1 to 8 the pairs, so the note lands in row 9 and the empty
    // row 10 takes the spare height.
    grid->addWidget(st_27, kTypes + 1, 0, 1, 4);
    grid->setRowStretch(kTypes + 2, 1);

    cb_1 = ui::make<QPushButton>(this, "cb_1");
    cb_1->setText(QStringLiteral("2"));
    cb_8 = ui::make<QPushButton>(this, "cb_8");
    cb_8->setText(QStringLiteral("临时确定"));
    connect(cb_1, &QPushButton::clicked, this, &tabpage_price_types::loadPriceTypes);
    connect(em_3, &nvo_color_editmask::modified, this, &tabpage_price_types::changeCount);
}

void tabpage_price_types::loadPriceTypes()
{
    m_remembered = price_types::load(db::sqlca(), [](const QString &text) {
        msg::messageBox(price_types::kErrorTitle, text);
    });
    display(price_types::shownAfterLoad(m_remembered));
}

bool tabpage_price_types::savePriceTypes()
{
    // The refusal text only decides whether a box appears; callers have to go by the returned
    // flag.
    const price_types::SaveResult result = price_types::save(shown(), m_remembered, db::sqlca());
    if (!result.refusal.isEmpty())
        msg::messageBox(price_types::kRefusalTitle, result.refusal);
    return result.saved;
}

void tabpage_price_types::changeCount()
{
    // A refused count returns before showEntries, so the pairs stay as the last accepted count or
    // load left them.
    const std::optional<int> n = price_types::acceptedCount(em_3->text());
    if (!n) {
        msg::messageBox(price_types::kRefusalTitle, price_types::kCountRefused);
        Q_EMIT countChecked(false);
        // Back into the field once the focus change that checked it is over.
        QTimer::singleShot(0, em_3, [this] { em_3->setFocus(Qt::OtherFocusReason); });
        return;
    }
    Q_EMIT countChecked(true);
    showEntries(*n);
}

price_types::Tab tabpage_price_types::shown() const
{
    price_types::Tab tab;
    tab.count = em_3->text();
    for (int k = 0; k < kTypes; ++k) {
        // The entry's own visibility, also while the page itself is not shown.
        tab.entries[k].shown = !m_priceNames[k]->isHidden();
        // Names of hidden pairs are passed on too, so the shown flag is what separates them from
        // the pairs in use.
        tab.entries[k].names = {m_priceNames[k]->text(), m_stayNames[k]->text()};
    }
    return tab;
}

void tabpage_price_types::display(const price_types::Tab &tab)
{
    em_3->setText(tab.count);
    for (int k = 0; k < kTypes; ++k) {
        m_priceNames[k]->setText(tab.entries[k].names.price);
        m_stayNames[k]->setText(tab.entries[k].names.stay);
        // Visibility follows each entry's own flag, not the count set above.
        showEntry(k, tab.entries[k].shown);
    }
}

// With n = 3 the pairs 0 to 2 are shown and 3 to 7 hidden; going back to 8 brings the hidden ones
// up with their old names.
void tabpage_price_types::showEntries(int n)
{
    for (int k = 0; k < kTypes; ++k)
        showEntry(k, k < n);
}

// The four controls must change together, because shown() looks at the price edit alone to judge
// the whole pair.
void tabpage_price_types::showEntry(int k, bool shown)
{
    for (QWidget *control : {static_cast<QWidget *>(m_priceLabels[k]), static_cast<QWidget *>(m_priceNames[k]),
                             static_cast<QWidget *>(m_stayLabels[k]), static_cast<QWidget *>(m_stayNames[k])})
        control->setVisible(shown);
}
