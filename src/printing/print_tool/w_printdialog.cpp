/*
 * Lays out the print settings dialog and moves the settings between its controls and the working
 * copy. onOpen takes the copy from the window message and loads its properties. The controls and
 * sfilename then hold the operator's choices until confirm writes them back as texts, which the
 * copy interprets when it prints. The printer is the exception: it is chosen on the shared current
 * printer directly, not through the properties.
 */
#include "printing/print_tool/w_printdialog.h"

#include "platform/controls.h"
#include "platform/dw_print.h"
#include "platform/file_dialogs.h"
#include "platform/units.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

// The design size is used twice, converted to pixels for the window itself and unconverted in
// ue_center.
constexpr int kWidth = 1714;   // window units
constexpr int kHeight = 1032;
const QColor kBackground(166, 202, 240);

// Takes a text only while it fits the box's visible width, so that the box never scrolls.
class VisibleWidthValidator : public QValidator {
public:
    // The edit is also the validator's parent and so deletes it, which is why m_edit is used
    // without a null check.
    explicit VisibleWidthValidator(QLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        // Invalid makes the edit refuse the keystroke; there is no intermediate state. The
        // comparison is strict: with room for 100 pixels, a text 99 wide is taken and one 100 wide
        // is refused.
        return m_edit->fontMetrics().horizontalAdvance(input) < room() ? Acceptable : Invalid;
    }

private:
    // The width the box writes its text in, as QLineEdit lays it out.
    int room() const
    {
        // The style is asked with the same kind of option that a line edit draws itself with, so
        // the frame and padding of the current style are counted.
        QStyleOptionFrame option;
        option.initFrom(m_edit);
        option.rect = m_edit->contentsRect();
        option.lineWidth = m_edit->hasFrame() ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edit) : 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_edit);
        const QMargins margins = m_edit->textMargins();
        constexpr int kHorizontalMargin = 2;  // QLineEdit's own, on each side
        // With a contents rectangle 200 wide and no text margins, 200 - 2 * 2 = 196 pixels remain.
        return contents.width() - margins.left() - margins.right() - 2 * kHorizontalMargin;
    }

    QLineEdit *m_edit;
};

// Works for any control type that has a setText taking a QString.
template <typename T>
T *withText(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    T *control = ui::make<T>(parent, name, geometry);
    control->setText(text);
    return control;
}

} // namespace

w_printdialog::w_printdialog(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_printdialog), parent)
{
    setWindowTitle(QStringLiteral("打印设置"));
    setFixedSize(units::toPixelsX(kWidth), units::toPixelsY(kHeight));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    setFont(font);
    // The window, its labels, check boxes and radio buttons draw on the window colour; the
    // edits and the list on their base colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::Base, kBackground);
    setPalette(colours);
    setAutoFillBackground(true);

    st_currentdoc = ui::label(this, "st_currentdoc", QStringLiteral("当前打印机："), units::rect(46, 32, 1179, 56));
    st_currentdoc->setEnabled(false);
    // The group box is only a frame: the radio buttons inside it are children of the window.
    // Sharing that parent is what makes Qt treat the three as one exclusive group.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(41, 124, 1152, 500));
    gb_1->setTitle(QStringLiteral("页面范围"));
    rb_allpages = withText<QRadioButton>(this, "rb_allpages", QStringLiteral("全部页"), units::rect(105, 220, 306, 68));
    rb_allpages->setChecked(true);
    rb_currentpage = withText<QRadioButton>(this, "rb_currentpage", QStringLiteral("当前页"), units::rect(105, 296, 306, 68));
    rb_pages = withText<QRadioButton>(this, "rb_pages", QStringLiteral("页码"), units::rect(105, 372, 274, 68));
    sle_pagerange = ui::make<QLineEdit>(this, "sle_pagerange", units::rect(384, 368, 667, 76));
    sle_pagerange->setValidator(new VisibleWidthValidator(sle_pagerange));
    // Matches the starting choice of all pages; the box opens for typing when rb_pages is clicked.
    sle_pagerange->setEnabled(false);
    // eventFilter selects rb_pages when this box gets the focus.
    sle_pagerange->installEventFilter(this);
    st_1 = ui::label(this, "st_1", QStringLiteral("请键入页码或用逗号、减号分隔的页码范围（例如：1,3,5-12）"),
                     units::rect(123, 460, 987, 132));
    st_1->setWordWrap(true);
    st_1->setEnabled(false);
    st_3 = ui::label(this, "st_3", QStringLiteral("打印内容："), units::rect(18, 692, 334, 68));
    st_3->setEnabled(false);
    // Its closed height; the design's 280 is the height with the list dropped.
    ddlb_ranginclude = ui::make<QComboBox>(this, "ddlb_ranginclude", units::rect(361, 676, 379, 84));
    // The order matters: confirm stores the position of the entry, and printOptions reads 1 as the
    // even pages and 2 as the odd ones.
    ddlb_ranginclude->addItems({QStringLiteral("所选页面"), QStringLiteral("偶数页"), QStringLiteral("奇数页")});
    ddlb_ranginclude->setCurrentIndex(0);
    st_2 = ui::label(this, "st_2", QStringLiteral("份数："), units::rect(791, 692, 224, 68));
    st_2->setEnabled(false);
    em_copies = ui::make<nvo_color_editmask>(this, "em_copies", units::rect(997, 676, 197, 84));
    em_copies->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("#"));
    em_copies->setSpin(true);
    ui::setTypeSize(em_copies, QStringLiteral("宋体"), 10);
    em_copies->setBackColor(colors::toLong(kBackground));
    em_copies->setText(QStringLiteral("1"));

    QFont smaller = font;
    smaller.setPointSize(9);
    cbx_ptofile = withText<QCheckBox>(this, "cbx_ptofile", QStringLiteral("打印到文件"), units::rect(1266, 600, 411, 68));
    cbx_collate = withText<QCheckBox>(this, "cbx_collate", QStringLiteral("打印校验"), units::rect(1266, 692, 398, 68));
    cbx_collate->setChecked(true);
    // The two check boxes have no tab position: only a click reaches them.
    for (QCheckBox *box : {cbx_ptofile, cbx_collate}) {
        box->setFont(smaller);
        box->setFocusPolicy(Qt::ClickFocus);
    }

    cb_ok = withText<QPushButton>(this, "cb_ok", QStringLiteral("确定(&O)"), units::rect(1289, 164, 325, 96));
    cb_ok->setDefault(true);
    cb_cancel = withText<QPushButton>(this, "cb_cancel", QStringLiteral("取消(&C)"), units::rect(1289, 304, 325, 96));
    cb_psetup = withText<QPushButton>(this, "cb_psetup", QStringLiteral("设置(&S)"), units::rect(1289, 448, 325, 96));
    // Puts the frame behind its sibling controls, so that it neither covers them nor takes their
    // clicks.
    gb_1->lower();

    ui::setTabOrder({cb_ok, sle_pagerange, em_copies, rb_allpages, rb_currentpage, rb_pages, cb_cancel, cb_psetup,
                     ddlb_ranginclude});

    // clicked comes from the operator only; the setChecked call in eventFilter does not emit it,
    // so the two do not set each other off.
    connect(rb_pages, &QRadioButton::clicked, this, [this] {
        if (!rb_pages->isChecked())
            return;
        sle_pagerange->setEnabled(true);
        sle_pagerange->setFocus();
    });
    // Disabling the box keeps its text, so a range typed earlier is there again when rb_pages is
    // clicked.
    for (QRadioButton *other : {rb_allpages, rb_currentpage})
        connect(other, &QRadioButton::clicked, this, [this] { sle_pagerange->setEnabled(false); });
    connect(cbx_ptofile, &QCheckBox::clicked, this, &w_printdialog::printToFileClicked);
    connect(cb_ok, &QPushButton::clicked, this, &w_printdialog::confirm);
    connect(cb_cancel, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_psetup, &QPushButton::clicked, this, [this] {
        dw::currentPrinter().choose(this);
        // The label is rewritten after the choice, since the current printer may have changed.
        showPrinter();
    });
}

void w_printdialog::onOpen()
{
    ue_center();
    // A parameter that is no ReportCopy gives null. The dialog still opens then, but showPrinter
    // shows no name and confirm writes nothing.
    dw_toacton = qobject_cast<print_tool::ReportCopy *>(message().powerObjectParm.value<QObject *>());
    // Must follow the assignment of dw_toacton, through which the printer's name is read.
    showPrinter();
    if (!dw_toacton)
        return;
    const print_tool::PrintProperties &properties = dw_toacton->printProperties();
    const QString copies = properties.copies;
    // Both texts stand for one copy, so the box shows "1" for them.
    em_copies->setText(copies.isEmpty() || copies == QLatin1String("0") ? QStringLiteral("1") : copies);
    cbx_collate->setChecked(properties.collate.toUpper() == QLatin1String("YES"));
    // The box is ticked exactly when a file name is stored, and the name is kept for confirm.
    sfilename = properties.fileName.trimmed();
    cbx_ptofile->setChecked(!sfilename.isEmpty());
    // The even or odd choice and the page range are not loaded from the copy; a new dialog starts
    // with all pages.
    ddlb_ranginclude->setCurrentIndex(0);
}

// Centres the window on the whole screen, in window units, each coordinate truncated toward zero.
void w_printdialog::ue_center()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // On a screen 4000 units wide the left edge is (4000 - 1714) / 2 = 1143 units, turned into
    // pixels only in the move.
    const int x = (units::toUnitsX(screen->size().width()) - kWidth) / 2;
    const int y = (units::toUnitsY(screen->size().height()) - kHeight) / 2;
    move(units::toPixelsX(x), units::toPixelsY(y));
}

void w_printdialog::showPrinter()
{
    st_currentdoc->setText(QStringLiteral("当前打印机：") + (dw_toacton ? dw_toacton->printerName() : QString()));
}

void w_printdialog::printToFileClicked(bool checked)
{
    if (checked)
        files::getFileSaveName(QStringLiteral("选择打印文件名"), sfilename, QStringLiteral("prn"),
                               QStringLiteral("打印文件格式(*.prn), *.prn"), this);
    else
        sfilename.clear();
}

void w_printdialog::confirm()
{
    if (dw_toacton) {
        print_tool::PrintProperties &properties = dw_toacton->printProperties();
        properties.copies = em_copies->text();
        properties.collate = cbx_collate->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
        // The tick alone does not divert the print: ReportCopy::print goes by the name, and an
        // empty one means the printer.
        properties.fileName = cbx_ptofile->isChecked() ? sfilename : QString();
        // An empty range stands for every page.
        if (rb_allpages->isChecked())
            properties.pageRange.clear();
        else if (rb_currentpage->isChecked())
            properties.pageRange = dw_toacton->pagesOfRow(dw_toacton->currentRow());
        else
            properties.pageRange = sle_pagerange->text();
        // The position in the list is stored as text: the second entry gives "1", which prints the
        // even pages.
        properties.rangeInclude = QString::number(ddlb_ranginclude->findText(ddlb_ranginclude->currentText()));
    }
    closeLater();
}

void w_printdialog::keyPressEvent(QKeyEvent *event)
{
    // No button answers Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event and returning keeps a plain Escape from the base class; with a
        // modifier held it is passed on.
        event->accept();
        return;
    }
    ResponseWindow::keyPressEvent(event);
}

bool w_printdialog::eventFilter(QObject *watched, QEvent *event)
{
    // The focus event is only watched, not consumed, so the edit still receives it and can be
    // typed in.
    if (watched == sle_pagerange && event->type() == QEvent::FocusIn)
        rb_pages->setChecked(true);
    return ResponseWindow::eventFilter(watched, event);
}
