/*
 * Looks for places in a laid-out window where texts, pictures, grid columns or controls are cut,
 * cover one another or otherwise show wrongly, and returns each as a Misfit. The checks mostly
 * start from shownControls; those about written texts go on through writingsIn, which works out
 * for a control where its text stands, in that control's own pixels. visiblePart, inkRuns and
 * inWindow then clip this to what the holders leave and move it into window coordinates, where
 * different controls can be compared. everyProblem runs the checks one after another and turns
 * their findings into lines, leaving out chineseTexts and missingFont. The window's layout must be
 * settled beforehand, as sizes are read as they stand; hiddenButtonsShowing alone moves controls,
 * and it puts them back before it returns.
 */
#include "text_fit.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_summary_line.h"
#include "platform/ui_font.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace text_fit {
namespace {

// QLineEdit's own margins around its text, in pixels.
constexpr int kLineEditHorizontalMargin = 2;

// The most a summary line's field keeps clear of its column's right edge, in pixels.
constexpr int kSummaryPadding = 8;

// A text as its control writes it, in the control's pixels: the room it is given and where its
// lines go (a text larger than its room runs past it).
struct Writing {
    // Borrowed from the window, so a Writing is of use only while that window's controls live.
    const QWidget *control = nullptr;
    QString text;
    QRect room;
    // In the same pixels as the room, so a cut text is simply one whose written rectangle is not
    // contained in the visible room.
    QRect written;
    // False for wrapped, multi-line and rich texts, whose words cannot be placed by laying out a
    // single line; inkRuns then takes the whole rectangle.
    bool oneLine = true;
    bool mnemonic = false;  // "&" marks a mnemonic and is not written
};

// The control's object names from the window down; a control without a name goes by its class.
QString pathOf(const QWidget *control, const QWidget *window)
{
    // The climb stops before the window, whose own name is not part of the path: a label "st_1" in
    // an unnamed QWidget gives "QWidget/st_1".
    QStringList names;
    for (const QWidget *w = control; w && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('/'));
}

// The part of `area` (in the control's pixels) that its holders up to the window leave on the
// screen.
QRect visiblePart(const QWidget *control, const QWidget *window, QRect area)
{
    // Each holder's rectangle is brought into the control's pixels and intersected in turn, the
    // window's included. A control 40 wide at x 90 of a holder 100 wide sees that holder from -90
    // to 9, which leaves its first 10 pixels. An empty result means that nothing of the area
    // shows.
    for (const QWidget *holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        area &= QRect(control->mapFrom(holder, QPoint(0, 0)), holder->size());
        if (holder == window)
            break;
    }
    return area;
}

// Moves a rectangle from the control's pixels to the window's. mapTo needs the window to be a
// holder of the control, which holds for whatever shownControls returns.
QRect inWindow(const QWidget *control, const QWidget *window, const QRect &r)
{
    return r.translated(control->mapTo(window, QPoint(0, 0)));
}

// The common way to measure plain text: the bounding rectangle is taken with the flags the control
// draws with, so alignment, wrapping and mnemonics count as they do on the screen. The rectangle
// may be larger than the room, and that excess is what cutTexts looks for.
std::optional<Writing> written(const QWidget *control, const QString &text, const QRect &room, int flags)
{
    if (text.isEmpty())
        return std::nullopt;
    // One line means neither wrapping nor a line break in the text. The mnemonic flag is kept, as
    // the stored text still has its "&" characters and shownText must know whether to take them
    // out.
    return Writing{control, text, room, control->fontMetrics().boundingRect(room, flags, text),
                   !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n')), bool(flags & Qt::TextShowMnemonic)};
}

// For AutoText this asks the same question QLabel asks itself, so tags are measured as markup only
// where the label would render them as markup.
bool isRichText(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Measures a label's text. Plain text goes through written with the label's own flags; rich text
// has to be laid out by a QTextDocument, as font metrics would count its tags as characters. A
// label that shows a picture has no writing here and is left to cutPictures.
std::optional<Writing> labelWriting(const QLabel *label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return std::nullopt;
    const QRect room = ui::labelTextRoom(label);
    if (!isRichText(label))
        return written(label, label->text(), room, ui::labelTextFlags(label));
    QTextDocument document;
    // A document has a margin around its text by default, which would be counted as part of the
    // text's size.
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    // Only a wrapping label gets the room's width; without a set width the document keeps its
    // lines whole and idealWidth tells how wide the longest is.
    if (label->wordWrap())
        document.setTextWidth(room.width());
    // Rounded up, so that a fraction of a pixel still counts: a width of 100.2 needs 101.
    const QSize needed(qCeil(label->wordWrap() ? document.size().width() : document.idealWidth()),
                       qCeil(document.size().height()));
    // The needed size is placed in the room by the label's alignment, mirrored for right-to-left
    // layouts. oneLine is false even for a single line, since the markup may change fonts within
    // it and the label's own font would then misplace the words.
    return Writing{label, document.toPlainText(), room,
                   QStyle::alignedRect(label->layoutDirection(), label->alignment(), needed, room), false};
}

// Push buttons, check boxes and radio buttons as the style writes their label.
std::optional<Writing> buttonWriting(const QAbstractButton *button)
{
    // Without a place for its text the button has no writing, and the text checks pass it over.
    const auto place = ui::buttonTextPlace(button);
    if (!place)
        return std::nullopt;
    return written(button, button->text(), place->room, place->flags);
}

// The first and last rows, in the box's pixels, where the box paints its title's characters
// visibly (a stroke's faint edge aside), from the title's line above the box to below it.
std::optional<std::pair<int, int>> titleInkRows(const QGroupBox *box, const QRect &title)
{
    // How many rows the title reaches above the box. With a title from -3 to 12 this is 3 and the
    // image has 12 + 3 + 1 = 16 rows, its row 0 being row -3 of the box.
    const int above = qMax(0, -title.top());
    QImage image(box->width(), title.bottom() + above + 1, QImage::Format_RGB32);
    const QColor ground = box->palette().color(box->backgroundRole());
    // The image takes the box's resolution so that a font sized in points comes out at the same
    // pixel size as on the screen; 96 dots per inch become 3780 per metre.
    image.setDotsPerMeterX(qRound(box->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(box->logicalDpiY() / 0.0254));
    image.fill(ground);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read below.
        QPainter painter(&image);
        painter.translate(0, above);
        painter.setFont(box->font());
        // Painted with nothing cut at the box's top, to see characters that would be cut there.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.textColor = box->palette().color(QPalette::WindowText);
        // Only the title is painted. With the frame in the picture as well, its line would be
        // taken for characters.
        option.subControls = QStyle::SC_GroupBoxLabel;
        box->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, box);
    }
    std::optional<std::pair<int, int>> rows;
    // Rows are searched from the top, and one differing pixel is enough for a row. The first such
    // row stays and the last one moves along: ink in image rows 5 to 14 with 3 rows above the box
    // gives 2 and 11. No ink at all gives nothing.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = qMax(0, title.left()); x <= qMin(image.width() - 1, title.right()); ++x) {
            if (qAbs(qGray(image.pixel(x, y)) - qGray(ground.rgb())) >= 48) {
                rows = {rows ? rows->first : y - above, y - above};
                break;
            }
        }
    }
    return rows;
}

// The title as the style places it, cut at the box's edges. Its line may reach above the box
// where it holds no ink: what must show is its characters, the rows the box paints them in.
std::optional<Writing> groupBoxWriting(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    // The rectangle is kept uncut for titleInkRows, which needs to know how far it reaches above
    // the box; only the room handed to written is cut at the box's edges.
    const QRect title = ui::groupBoxTitleRect(box);
    auto writing = written(box, box->title(), title & box->rect(),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | ui::mnemonicFlags(box));
    // Only the top and bottom are replaced; left and right stay as the font metrics gave them. If
    // no ink was found, the measured line's height stands. The writing itself exists here, as the
    // title is known not to be empty.
    if (const auto rows = titleInkRows(box, title)) {
        writing->written.setTop(rows->first);
        writing->written.setBottom(rows->second);
    }
    return writing;
}

// QLineEdit's paint: the contents less the text margins and its own margin on each side; the
// line as high as the font (or the text, where a fallback font makes it higher), centred.
std::optional<Writing> lineEditWriting(const QLineEdit *edit)
{
    // displayText is what the edit paints, which for a password is its mask characters and not the
    // text typed.
    const QString text = edit->displayText();
    if (text.isEmpty())
        return std::nullopt;
    // The option is filled by hand with what the edit's state gives, so that the style answers
    // with the contents rectangle it uses for painting; an edit without a frame must pass a line
    // width of 0 or its room would come out too small.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kLineEditHorizontalMargin, 0, -kLineEditHorizontalMargin, 0);
    const QFontMetrics metrics = edit->fontMetrics();
    const int height = qMax(metrics.boundingRect(text).height(), metrics.height());
    const int width = metrics.horizontalAdvance(text);
    // A text that fits stands where the alignment puts it; a longer one scrolls from the left.
    const Qt::Alignment align = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
    // With a room from 10 to 109 and a text 30 wide, right alignment gives 109 + 1 - 30 = 80 and
    // centring gives 10 + 70 / 2 = 45. A text as wide as the room or wider starts at the left, so
    // its excess lies on the right, where cutTexts finds it.
    int left = room.left();
    if (width < room.width() && (align & Qt::AlignRight))
        left = room.right() + 1 - width;
    else if (width < room.width() && (align & Qt::AlignHCenter))
        left = room.left() + (room.width() - width) / 2;
    // An odd pixel left over goes above the line: 15 rows in a room of 20 start at (20 - 15 + 1) /
    // 2 = 3.
    const QRect line(left, room.top() + (room.height() - height + 1) / 2, width, height);
    return Writing{edit, text, room, line, true};
}

// A drop-down list without its own edit writes the current item in its edit field.
std::optional<Writing> comboWriting(const QComboBox *combo)
{
    // An editable list holds a QLineEdit that writes the text. That edit is a control of its own
    // in shownControls, so measuring the list as well would count the same text twice.
    if (combo->isEditable() || combo->currentText().isEmpty())
        return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    // The style's edit field is narrowed by a pixel on either side before the text is measured in
    // it.
    QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                     .adjusted(1, 0, -1, 0);
    // An icon stands before the text and takes its width and a gap of 4 pixels: with a 16 pixel
    // icon the text's room starts 20 pixels further right.
    if (!option.currentIcon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    return written(combo, combo->currentText(), room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

// Chooses how a control's text is measured; the first kind that matches decides. Controls that
// tell their own room are asked first, so that one which is also a label or button is measured by
// its own account. A control of no listed kind, such as a grid or a tool button, gives nothing.
std::optional<Writing> writingOf(const QWidget *control)
{
    // The kit's controls that write their text themselves (caption bands, faces inside frames).
    if (auto *own = dynamic_cast<const ui::OwnTextRoom *>(control))
        return written(control, own->roomText(), own->textRoom(), own->textFlags());
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelWriting(label);
    // The cast below is sound because all three classes derive from QAbstractButton.
    if (qobject_cast<const QPushButton *>(control) || qobject_cast<const QCheckBox *>(control)
        || qobject_cast<const QRadioButton *>(control))
        return buttonWriting(static_cast<const QAbstractButton *>(control));
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return groupBoxWriting(box);
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return lineEditWriting(edit);
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return comboWriting(combo);
    return std::nullopt;
}

// The controls the window shows: visible, and not wholly outside the holders.
QList<const QWidget *> shownControls(const QWidget *window)
{
    // isVisibleTo asks whether a control would show if the window did, so the window need not be
    // on the screen. Separate windows among the children, such as dialogs, are left out, since
    // their positions do not belong to this window's surface.
    QList<const QWidget *> controls;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isWindow() && control->isVisibleTo(window)
            && !visiblePart(control, window, control->rect()).isEmpty())
            controls << control;
    }
    return controls;
}

// At most one writing for each shown control, in the order findChildren lists them; controls that
// write nothing drop out.
QList<Writing> writingsIn(const QWidget *window)
{
    QList<Writing> writings;
    for (const QWidget *control : shownControls(window)) {
        if (const auto writing = writingOf(control))
            writings << *writing;
    }
    return writings;
}

// The text as it reads on the screen, without its mnemonic marks. A doubled "&" stands for a
// written one, so it is first parked as character 1, out of reach of the removal: "A && &B"
// becomes "A & B".
QString shownText(const Writing &writing)
{
    if (!writing.mnemonic)
        return writing.text;
    QString text = writing.text;
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
}

// Where the characters of one line are inked: between the ascent and descent of their glyphs,
// from the first to the last.
QRect inkOfLine(const QWidget *control, const QString &text, const QRect &line)
{
    // The layout is made only to learn the line's ascent, which says how far below the line's top
    // the baseline lies.
    QTextLayout layout(text, control->font());
    layout.beginLayout();
    const QTextLine only = layout.createLine();
    layout.endLayout();
    // tightBoundingRect is relative to the baseline, so its top is negative for ordinary letters.
    // With a line top of 4, an ascent of 12 and a tight top of -9, the ink begins at row 7.
    const QRect ink = control->fontMetrics().tightBoundingRect(text);
    return ink.translated(line.left(), line.top() + qRound(only.ascent())) & line;
}

// The characters of a written text in runs between blanks, in window coordinates; a text of
// several lines counts as one block.
QList<QRect> inkRuns(const Writing &writing, const QWidget *window)
{
    const QWidget *control = writing.control;
    const QRect visible = visiblePart(control, window, control->rect());
    // Without a position for each word the blanks cannot be left out, so the whole block counts as
    // ink, possibly as one empty rectangle where nothing of it is visible.
    if (!writing.oneLine)
        return {inWindow(control, window, writing.written & visible)};
    // Positions are looked up in the text without its "&" marks, as those take no room on the
    // screen and would push the later words to the right.
    const QString text = shownText(writing);
    QTextLayout layout(text, control->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QRect> runs;
    // The index where the current run began, or -1 between runs.
    qsizetype start = -1;
    // Goes one step past the last character, where the end counts as a blank and closes a run
    // still open. "No 12" gives the runs 0 to 2 and 3 to 5, so a control standing in the gap
    // between them covers no ink.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text.at(i).isSpace();
        if (!blank && start < 0)
            start = i;
        if (blank && start >= 0) {
            // The whole text was laid out once, so the run's offset comes from the line itself and
            // includes the blanks and words before it.
            const int left = writing.written.left() + qRound(line.cursorToX(int(start)));
            const QRect run = inkOfLine(control, text.mid(start, i - start),
                                        QRect(left, writing.written.top(), writing.written.right() - left + 1,
                                              writing.written.height()));
            // Runs that lie wholly outside the visible part are dropped, as they can neither
            // overlap nor be covered on the screen.
            if (!(run & visible).isEmpty())
                runs << inWindow(control, window, run & visible);
            start = -1;
        }
    }
    return runs;
}

// A control and its holder share the same pixels by design, such as a group box and the labels in
// it, so the pair checks leave them out.
bool related(const QWidget *a, const QWidget *b)
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Whether `upper` is painted after `lower`: their branches under the nearest common holder, in
// the order of its children.
bool paintedAfter(const QWidget *upper, const QWidget *lower)
{
    // Climbs from the upper control until the next holder also holds the lower one; that holder is
    // the nearest common one. coveredTexts drops related controls before asking, so the two are in
    // different branches here.
    const QWidget *branch = upper;
    while (branch->parentWidget() && !branch->parentWidget()->isAncestorOf(lower))
        branch = branch->parentWidget();
    const QWidget *holder = branch->parentWidget();
    if (!holder)
        return false;
    const QWidget *other = lower;
    while (other->parentWidget() != holder)
        other = other->parentWidget();
    // Qt paints children in the order of this list, and a later one lies on top: a branch at index
    // 5 covers one at index 2.
    const QObjectList &order = holder->children();
    return order.indexOf(branch) > order.indexOf(other);
}

// Controls that let what lies under them show: labels, group boxes, check boxes and plain
// holders, unless they fill their background.
bool seeThrough(const QWidget *control)
{
    // A filled background hides what lies beneath, whatever the kind of control, so this test has
    // to come before the list of kinds.
    if (control->autoFillBackground())
        return false;
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QGroupBox *>(control)
        || qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return true;
    // The exact class name is compared and not the inheritance: every control is a QWidget, so a
    // cast would let all of them count as plain holders.
    const QByteArray kind = control->metaObject()->className();
    return kind == "QWidget" || kind == "QFrame" || kind == "QStackedWidget";
}

// Three shapes, each over the whole value: a number with decimals such as "-1,234.50", a date with
// an optional time such as "2026-12-28 20:58", and a time alone such as "20:58:58".
const QRegularExpression kDateTimeOrAmount(QStringLiteral(
    "^(-?[0-9,]+\\.[0-9]+|[0-9]{2,4}[-/][0-9]{1,2}([-/][0-9]{1,2})?( [0-9]{1,2}:[0-9]{2}(:[0-9]{2})?)?|[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?)$"));

// What a cell shows whole: dates, times and numbers, and short texts (names, operators, codes).
bool shownWhole(const QString &value)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9,]+$"));
    constexpr int kShortText = 5;
    // A value like "20,000" counts at any length; other texts count up to 5 characters, provided
    // they are not all blanks. Longer texts are not measured by cutColumns.
    return kDateTimeOrAmount.match(value).hasMatch() || wholeNumber.match(value).hasMatch()
        || (!value.trimmed().isEmpty() && value.size() <= kShortText);
}

// The decimals a number picture gives, or nothing for a picture that is not a number's.
std::optional<int> pictureDecimals(const QString &format)
{
    // Only the part before the first ";" is read. "#,##0.00;(#,##0.00)" leaves "#,##0.00", whose
    // digits after the point are captured as "00" and give 2; "#,##0" captures nothing and gives
    // 0.
    static const QRegularExpression number(QStringLiteral("^[^#0]*[#0,]*[#0](?:\\.([#0]*))?[^#0]*$"));
    const auto match = number.match(format.section(QLatin1Char(';'), 0, 0).trimmed());
    // A letter of a date or time picture anywhere in the format rules it out as a number's, even
    // if a section has "0" or "#" in it.
    if (!match.hasMatch() || format.contains(QRegularExpression(QStringLiteral("[ymdhs]"), QRegularExpression::CaseInsensitiveOption)))
        return std::nullopt;
    return int(match.captured(1).size());
}

// Full-length values of the columns that show dates, times and amounts.
std::optional<QVariant> sampleValue(dw::Type type)
{
    // Month, day, hour, minute and second all have two digits, so the formatted value is as long
    // as such a value gets in the column's format. Types without a typical length give nothing and
    // are not measured.
    switch (type) {
    case dw::Type::DateTime:
        return QDateTime(QDate(2026, 12, 28), QTime(20, 58, 58));
    case dw::Type::Date:
        return QDate(2026, 12, 28);
    case dw::Type::Decimal:
    case dw::Type::Real:
        return QStringLiteral("12345.67");
    default:
        return std::nullopt;
    }
}

// The room a grid gives the text of a cell of `column` (the style's text margins and padding
// inside the grid lines), in the grid's viewport pixels.
QRect cellTextRoom(const QTableView *grid, int column, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    // Tells the style that the cell holds text; the style lays out room for a text only where this
    // is set.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // A grid line takes one pixel of the section, so a column 80 wide leaves its cell 79.
    const int gridLine = grid->showGrid() ? 1 : 0;
    option.rect = QRect(grid->columnViewportPosition(column), 0, grid->columnWidth(column) - gridLine,
                        grid->verticalHeader()->defaultSectionSize() - gridLine);
    // The style writes the text inside the focus frame's margin and a pixel on either side.
    const int padding = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, grid).adjusted(padding, 0, -padding, 0);
}

// The room a heading gives its text, as the style writes it.
QRect headingTextRoom(const QHeaderView *header, int section, const QString &text)
{
    // The option carries the section's position and size, so the room returned is in the header's
    // own pixels and follows horizontal scrolling.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = text;
    option.rect = QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
}

} // namespace

QString Misfit::describe() const
{
    // Checks that have no room to compare pass a default QSize, which is invalid; a room of 0x0 is
    // valid and is still printed as what the text has.
    if (!room.isValid())
        return QStringLiteral("%1 \"%2\": %3x%4 pixels").arg(control, what).arg(needed.width()).arg(needed.height());
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(control, what)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Compares each text with the visible part of its room, so it finds both a text too large for its
// control and one whose control is cut by a holder. A text 90 wide with 80 pixels visible is
// reported as needing 90 and having 80.
QList<Misfit> cutTexts(QWidget *window)
{
    QList<Misfit> found;
    for (const Writing &writing : writingsIn(window)) {
        const QRect visible = visiblePart(writing.control, window, writing.room);
        if (!visible.contains(writing.written))
            found << Misfit{pathOf(writing.control, window), writing.text, writing.written.size(), visible.size()};
    }
    return found;
}

QList<Misfit> overlappingTexts(QWidget *window)
{
    // The runs are worked out once for each text, before the pairs are compared, as laying a text
    // out inside the double loop would repeat it for every partner.
    QList<std::pair<Writing, QList<QRect>>> inked;
    for (const Writing &writing : writingsIn(window))
        inked.append({writing, inkRuns(writing, window)});
    QList<Misfit> found;
    for (qsizetype a = 0; a < inked.size(); ++a) {
        // Starting after a takes each pair once and never a text with itself.
        for (qsizetype b = a + 1; b < inked.size(); ++b) {
            if (related(inked.at(a).first.control, inked.at(b).first.control))
                continue;
            // Gathers the rectangle around all the spots where the two texts meet, so a pair gives
            // one finding however many of its words collide. Empty intersections leave it
            // unchanged.
            QRect both;
            for (const QRect &ink : inked.at(a).second) {
                for (const QRect &other : inked.at(b).second)
                    both |= ink & other;
            }
            if (both.isEmpty())
                continue;
            // describe puts the text between quotation marks, so the inner marks here close the
            // first text and open the second: "A" written over "B".
            found << Misfit{pathOf(inked.at(a).first.control, window) + QStringLiteral(" and ")
                                + pathOf(inked.at(b).first.control, window),
                            inked.at(a).first.text + QStringLiteral("\" written over \"") + inked.at(b).first.text,
                            both.size(), QSize()};
        }
    }
    return found;
}

// Checks each run of a text against each control that is unrelated to it, opaque and painted
// later. A finding is made for each run and cover, so two words under one button give two lines.
QList<Misfit> coveredTexts(QWidget *window)
{
    const QList<const QWidget *> controls = shownControls(window);
    QList<Misfit> found;
    for (const Writing &writing : writingsIn(window)) {
        for (const QRect &ink : inkRuns(writing, window)) {
            for (const QWidget *cover : controls) {
                if (related(cover, writing.control) || seeThrough(cover) || !paintedAfter(cover, writing.control))
                    continue;
                // Only the part of the cover that its own holders leave visible can hide anything,
                // so it is clipped before it is compared.
                const QRect under = ink & inWindow(cover, window, visiblePart(cover, window, cover->rect()));
                if (under.isEmpty())
                    continue;
                found << Misfit{pathOf(writing.control, window),
                                writing.text + QStringLiteral("\" under \"") + pathOf(cover, window), under.size(),
                                QSize()};
            }
        }
    }
    return found;
}

QList<Misfit> cutPictures(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *label = qobject_cast<const QLabel *>(control);
        if (!label || label->pixmap().isNull())
            continue;
        const QRect visible = visiblePart(label, window, label->rect());
        // The label's whole rectangle has to show; a single row or column lost to a holder is
        // reported. How the picture fits inside the label is not looked at.
        if (visible != label->rect())
            found << Misfit{pathOf(label, window), QStringLiteral("picture cut by what holds it"), label->size(), visible.size()};
    }
    return found;
}

QList<Misfit> shrunkenPictures(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *view = qobject_cast<const QAbstractItemView *>(control);
        // A view whose icon size was never set returns an invalid size, which leaves nothing to
        // compare the pictures with.
        if (!view || !view->model() || !view->iconSize().isValid())
            continue;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            const QIcon icon = model->data(index, Qt::DecorationRole).value<QIcon>();
            if (icon.isNull())
                continue;
            // actualSize may give less than asked but not more: a 16x16 picture asked for at 32x32
            // stays 16x16 and is reported as needing 32x32.
            const QSize drawn = icon.actualSize(view->iconSize());
            if (drawn == view->iconSize())
                continue;
            found << Misfit{pathOf(view, window),
                            QStringLiteral("picture of \"%1\"").arg(model->data(index, Qt::DisplayRole).toString()),
                            view->iconSize(), drawn};
        }
    }
    return found;
}

// Takes a picture of the window with the hidden buttons in their places and another with them
// moved far away. The buttons themselves are painted in neither, so a change at a button's place
// comes from something drawn according to its geometry.
QList<Misfit> hiddenButtonsShowing(QWidget *window)
{
    QList<QAbstractButton *> hidden;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // isHidden is true only for a button hidden itself, not for one whose holder is hidden;
        // the holder must be showing, or nothing could be seen at that place.
        if (button->isHidden() && button->parentWidget() && button->parentWidget()->isVisibleTo(window))
            hidden << button;
    }
    if (hidden.isEmpty())
        return {};
    const QImage shown = window->grab().toImage();
    QList<QRect> places;
    for (QAbstractButton *button : std::as_const(hidden)) {
        // The places are kept in the order of the hidden list, as they are put back and compared
        // by the same index.
        places << button->geometry();
        button->move(-100000, -100000);
    }
    const QImage moved = window->grab().toImage();
    // Restored before anything else is measured, so that later checks see the layout as it was.
    for (qsizetype i = 0; i < hidden.size(); ++i)
        hidden.at(i)->setGeometry(places.at(i));
    // Reads pixels without checking bounds, so the spot must lie inside both pictures; an empty
    // spot runs no loop and counts as unchanged.
    const auto differs = [&shown, &moved](const QRect &spot) {
        for (int y = spot.top(); y <= spot.bottom(); ++y) {
            for (int x = spot.left(); x <= spot.right(); ++x) {
                if (shown.pixel(x, y) != moved.pixel(x, y))
                    return true;
            }
        }
        return false;
    };
    QList<Misfit> found;
    for (qsizetype i = 0; i < hidden.size(); ++i) {
        // The geometry is in the holder's pixels, so it is mapped from there. Two pixels more on
        // each side take in a border drawn around the button, and the cut with the picture's
        // rectangle keeps the reading within bounds.
        const QRect spot = inWindow(hidden.at(i)->parentWidget(), window, places.at(i).adjusted(-2, -2, 2, 2))
            & QRect(QPoint(0, 0), shown.size());
        if (differs(spot))
            found << Misfit{pathOf(hidden.at(i), window), QStringLiteral("hidden, yet its place shows what follows it"),
                            places.at(i).size(), QSize()};
    }
    return found;
}

QList<Misfit> cutColumns(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *grid = qobject_cast<const QTableView *>(control);
        if (!grid || !grid->model())
            continue;
        const QAbstractItemModel *model = grid->model();
        const QHeaderView *header = grid->horizontalHeader();
        const auto *owner = qobject_cast<const dw::DataWindow *>(grid->parentWidget());
        for (int column = 0; column < model->columnCount(); ++column) {
            // Hidden columns and those without width show nothing that could be cut.
            if (grid->isColumnHidden(column) || grid->columnWidth(column) <= 0)
                continue;
            const QString name = pathOf(grid, window) + QStringLiteral(" column %1").arg(column + 1);
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            // The last column of a grid whose columns all but fit its view is meant to show:
            // one cut by the view's edge is cut (in a wider grid the operator scrolls).
            bool lastShown = true;
            // Stays true only if each later column is hidden or without width, so the last column
            // that shows need not be the model's last.
            for (int later = column + 1; later < model->columnCount(); ++later)
                lastShown = lastShown && (grid->isColumnHidden(later) || grid->columnWidth(later) <= 0);
            const int viewRight = grid->viewport()->width() - 1;
            // How many pixels of the column lie past the view's right edge. In a view 200 wide, a
            // column 60 wide at 150 gives 150 + 60 - 1 - 199 = 10; zero or less means it ends
            // inside.
            const int overflow = grid->columnViewportPosition(column) + grid->columnWidth(column) - 1 - viewRight;
            // Less than half lost counts as cut, more as a column to scroll to: of 60 pixels, 10
            // lost is a cut, 40 lost is not.
            const bool cutByView = lastShown && overflow > 0 && overflow < grid->columnWidth(column) / 2;
            // A grid without a horizontal scroll bar never shows what lies past its view's edge.
            if (overflow > 0 && grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                // The rest of the column's checks are skipped, as its heading and values would
                // only repeat the same trouble. The width left is held at 0 for a column that
                // starts beyond the edge.
                found << Misfit{name, QStringLiteral("past the edge of a view that does not scroll"),
                                QSize(grid->columnWidth(column), grid->verticalHeader()->defaultSectionSize()),
                                QSize(qMax(0, grid->columnWidth(column) - overflow), grid->verticalHeader()->defaultSectionSize())};
                continue;
            }
            // A last column that starts in view with room there for its heading shows that heading.
            const int inView = viewRight + 1 - grid->columnViewportPosition(column);
            if (header->isVisibleTo(window) && !heading.isEmpty()) {
                QRect room = headingTextRoom(header, column, heading);
                // The heading is drawn centred in its whole section, which may end beyond the view.
                const QRect drawn = header->fontMetrics().boundingRect(room, Qt::AlignCenter, heading);
                // A wide last column can centre its heading out of sight although there is room
                // for it in view. At 150 in a view 200 wide, a column of 300 has 50 pixels in
                // view, yet a heading 40 wide starts near 280 and is reported.
                const bool headingOut = lastShown && overflow > 0 && drawn.width() <= inView && drawn.left() > viewRight;
                // The room is trimmed only after the heading was placed, since the heading is
                // centred in the whole section and not in the part in view.
                if (cutByView)
                    room.setRight(qMin(room.right(), viewRight));
                const QSize needed = drawn.size();
                if (needed.width() > room.width() || needed.height() > room.height() || headingOut)
                    found << Misfit{name, heading, needed, room.size()};
            }
            // The dates, times and amounts shown; a DataWindow's empty column of such values is
            // measured with a full-length one.
            QStringList values;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString value = model->index(row, column).data().toString();
                if (shownWhole(value))
                    values << value;
            }
            if (values.isEmpty() && model->rowCount() == 0 && owner) {
                // The definition's columns are taken by the grid's column number, so both must
                // list them in the same order.
                const dw::Column &definition = owner->store().definition().columns().at(column);
                const auto sample = sampleValue(definition.type);
                // Columns with codes or a check box are left unmeasured; the others format the
                // sample as they would a stored value, so the column's own format decides its
                // length.
                if (sample && definition.codes.isEmpty() && definition.editStyle != dw::EditStyle::CheckBox)
                    values << dw::displayText(definition, *sample);
            }
            for (const QString &value : std::as_const(values)) {
                const QRect room = cellTextRoom(grid, column, value);
                const int width = grid->fontMetrics().horizontalAdvance(value);
                if (width > room.width()) {
                    found << Misfit{name, value, QSize(width, grid->fontMetrics().height()), room.size()};
                    // The first value that is too wide is enough, so a column gives at most one
                    // finding for its values.
                    break;
                }
            }
        }
    }
    return found;
}

QList<Misfit> cutSummaries(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *line = dynamic_cast<const dw::SummaryLine *>(control);
        if (!line)
            continue;
        // A total wider than its column is cut; so is the last one where the view cuts its
        // column by less than half (as the columns are counted; in a wider list the operator
        // scrolls).
        const QRect visible = visiblePart(line, window, line->rect());
        const QList<dw::SummaryLine::Field> fields = line->fields();
        // The right edge that marks a field as the last one, first taken from the fields
        // themselves and then moved out to where the list's columns end.
        int lastRight = 0;
        for (const dw::SummaryLine::Field &field : fields)
            lastRight = qMax(lastRight, field.room.right());
        // Where the list's columns end, in the line's pixels: a total with columns after it is
        // scrolled to with them.
        if (auto *owner = qobject_cast<const dw::DataWindow *>(line->parentWidget()); owner && owner->grid()) {
            const QHeaderView *header = owner->grid()->horizontalHeader();
            // length less offset is where the last column ends in the grid's viewport, scrolling
            // included. Both points go through the window, as the grid's view and the summary line
            // are different controls.
            const int columnsEnd = owner->grid()->viewport()->mapTo(window, QPoint(header->length() - header->offset(), 0)).x()
                - line->mapTo(window, QPoint(0, 0)).x();
            // A field may stop up to 8 pixels short of its column. With columns ending at 300 the
            // mark is 292, which a total in the last column reaches; with a further column ending
            // at 380 it is 372 and the total at 292 is no longer the last.
            lastRight = qMax(lastRight, columnsEnd - kSummaryPadding);
        }
        for (const dw::SummaryLine::Field &field : fields) {
            if (field.text.isEmpty())
                continue;
            // Measured with the field's own font, which need not be the one of the line.
            const QRect written = QFontMetrics(field.font).boundingRect(field.room, int(field.alignment), field.text);
            const int overflow = field.room.right() - visible.right();
            const bool cutByView = field.room.right() == lastRight && overflow > 0 && overflow < field.room.width() / 2;
            // Only a last total that the view cuts slightly is held to the visible part. Any other
            // is compared with its full room, so being scrolled out of sight is not reported.
            const QRect room = cutByView ? field.room & visible : field.room;
            if (!room.contains(written))
                found << Misfit{pathOf(line, window) + QLatin1Char(' ') + field.name, field.text, written.size(), room.size()};
        }
    }
    return found;
}

QList<Misfit> unformattedNumbers(QWidget *window)
{
    // The second capture holds the digits after the point. It is empty both for "1,234" and
    // "1,234.", so each counts as having no decimals.
    static const QRegularExpression numeric(QStringLiteral("^-?[0-9,]+(\\.([0-9]*))?$"));
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *list = qobject_cast<const dw::DataWindow *>(control);
        if (!list || !list->grid())
            continue;
        const QAbstractItemModel *model = list->grid()->model();
        const auto &columns = list->store().definition().columns();
        // In a list whose amounts are shown with two places, every amount is.
        bool amountsInCents = false;
        // One visible decimal column with a two-place picture is enough to hold the summary fields
        // without a picture to two places as well.
        for (const dw::Column &column : columns)
            amountsInCents = amountsInCents || (column.type == dw::Type::Decimal && column.isVisible && pictureDecimals(column.format) == 2);
        const auto decimalsOf = [](const dw::Column &column) { return pictureDecimals(column.format); };
        const QString path = pathOf(list, window);
        // Texts that are not plain numbers, and empty ones, are never misread. Where 2 decimals
        // are given, "1,234.5" has 1 and "20000" has 0, so both are reported.
        const auto misread = [](const QString &shown, int decimals) {
            const auto match = numeric.match(shown);
            return !shown.isEmpty() && match.hasMatch() && match.captured(2).size() != decimals;
        };
        for (const QWidget *child : list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            auto *line = dynamic_cast<const dw::SummaryLine *>(child);
            if (!line || !line->isVisibleTo(window))
                continue;
            for (const dw::SummaryLine::Field &field : line->fields()) {
                const bool general = field.format.trimmed().isEmpty();
                // A field without a picture is held to 2 decimals in a list with amounts; in other
                // lists pictureDecimals gives nothing for it and it is not checked.
                const std::optional<int> decimals = general && amountsInCents ? std::optional<int>(2) : pictureDecimals(field.format);
                if (decimals && misread(field.text, *decimals))
                    found << Misfit{path + QStringLiteral("/summary ") + field.name,
                                    field.text + QStringLiteral("\" shown where %1 decimal(s) are given").arg(*decimals),
                                    QSize(), QSize()};
            }
        }
        for (int column = 0; column < columns.size(); ++column) {
            const std::optional<int> decimals = decimalsOf(columns.at(column));
            // Only visible columns with a number's picture and no codes are compared, as without a
            // picture there is no count of decimals to hold the values to.
            if (!columns.at(column).isVisible || !decimals || !columns.at(column).codes.isEmpty())
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString shown = model->index(row, column).data().toString();
                if (!misread(shown, *decimals))
                    continue;
                found << Misfit{path + QStringLiteral(" column %1").arg(column + 1),
                                shown + QStringLiteral("\" shown where %1 decimal(s) are given").arg(*decimals),
                                QSize(), QSize()};
                // One wrong value stands for the column, since its values share one format.
                break;
            }
        }
    }
    return found;
}

QList<Misfit> cutTextAreas(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *area = qobject_cast<const QPlainTextEdit *>(control);
        if (!area || !area->isReadOnly() || area->document()->isEmpty())
            continue;
        // The height the lines take, as the area lays them out at its width.
        const QFontMetrics metrics = area->fontMetrics();
        const int width = area->viewport()->width() - 2 * int(area->document()->documentMargin());
        int height = 2 * int(area->document()->documentMargin());
        // Each line is wrapped at that width and its height added. An empty line is measured as a
        // blank, as an empty text has no height and the gap between paragraphs would be lost.
        for (const QString &line : area->toPlainText().split(QLatin1Char('\n')))
            height += metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, line.isEmpty() ? QStringLiteral(" ") : line).height();
        // The last line is the one named in the finding, as it is the first to fall out of view.
        if (height > area->viewport()->height())
            found << Misfit{pathOf(area, window), area->toPlainText().section(QLatin1Char('\n'), -1),
                            QSize(width, height), area->viewport()->size()};
    }
    return found;
}

namespace {

// The row, in the box's pixels, of the frame's top line as the style draws it, read right of
// the title; none for a box that draws no frame.
std::optional<int> frameLineRow(const QGroupBox *box)
{
    // The size limits keep the column read below, 6 pixels from the right edge, inside the image
    // and leave some rows to search.
    if (box->isFlat() || box->width() < 16 || box->height() < 8)
        return std::nullopt;
    QImage image(box->size(), QImage::Format_RGB32);
    const QColor ground = box->palette().color(box->backgroundRole());
    image.setDotsPerMeterX(qRound(box->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(box->logicalDpiY() / 0.0254));
    image.fill(ground);
    {
        QPainter painter(&image);
        QStyleOptionGroupBox option;
        option.initFrom(box);
        // The title is passed although it is not painted, because the style sets the frame's top
        // according to it.
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        // The frame alone is painted, so the first row that stands out is its line and not the top
        // of a character.
        option.subControls = QStyle::SC_GroupBoxFrame;
        box->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, box);
    }
    // A light frame line shows against the window's ground by little.
    const int x = box->width() - 6;
    // Searching downwards makes the top line the first found. The limit of 12 grey levels is lower
    // than the 48 used for title ink, where faint edges are to be ignored.
    for (int y = 0; y < image.height(); ++y)
        if (qAbs(qGray(image.pixel(x, y)) - qGray(ground.rgb())) >= 12)
            return y;
    return std::nullopt;
}

} // namespace

QList<Misfit> controlsOnFrameLines(QWidget *window)
{
    QList<Misfit> found;
    for (const QWidget *control : shownControls(window)) {
        auto *box = qobject_cast<const QGroupBox *>(control);
        if (!box)
            continue;
        const std::optional<int> line = frameLineRow(box);
        if (!line)
            continue;
        // Only direct children are compared, since their geometry is in the box's pixels, the same
        // as the row of the line.
        for (const QWidget *inside : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isVisible, unlike isVisibleTo, is true only while the window itself is shown, so the
            // window has to be on show for this check to look at the children.
            if (inside->isWindow() || !inside->isVisible())
                continue;
            const QRect at = inside->geometry();
            // With the line at row 7, a control from 5 to 24 stands on it and one that starts at 8
            // does not. Controls wholly to the left or right of the box are passed over.
            if (at.top() <= *line && at.bottom() >= *line && at.right() >= 0 && at.left() < box->width())
                found << Misfit{pathOf(inside, window),
                                QStringLiteral("stands on its frame's line at y %1 (top %2)").arg(*line).arg(at.top()),
                                at.size(), QSize()};
        }
    }
    return found;
}

QList<Misfit> foreignFonts(QWidget *window)
{
    const QFont uiFont = ui::uiFont();
    // QFontInfo gives the family the system really uses, not the one asked for, so a font replaced
    // by a substitute is compared by what is on the screen.
    const QString ui = QFontInfo(uiFont).family();
    QList<Misfit> found;
    for (const Writing &writing : writingsIn(window)) {
        const QFont font = writing.control->font();
        const QString family = QFontInfo(font).family();
        if (family != ui)
            found << Misfit{pathOf(writing.control, window),
                            writing.text + QStringLiteral("\" written in \"") + font.family()
                                + QStringLiteral("\" (") + family + QLatin1Char(')'),
                            QSize(), QSize()};
        else if (font.hintingPreference() != uiFont.hintingPreference())
            found << Misfit{pathOf(writing.control, window),
                            writing.text + QStringLiteral("\" written with other hinting than the UI font's"),
                            QSize(), QSize()};
    }
    return found;
}

// Values whose window is designed to show "none" until they are filled: the extension with a
// deposit's old price and days stayed.
bool designedToShowNone(const QWidget *control, const QWidget *window)
{
    const QString name = window->objectName();
    const bool extension = name == QLatin1String("w_trans_continue_yjf") || name == QLatin1String("w_trans_continue_yjf_e");
    // Window and control must both match, so the same control names in another window are still
    // reported.
    return extension && (control->objectName() == QLatin1String("st_29") || control->objectName() == QLatin1String("st_32"));
}

QList<Misfit> placeholdersShowing(QWidget *window)
{
    QList<Misfit> found;
    for (const Writing &writing : writingsIn(window)) {
        // The whole text has to be the word, in lower case and apart from blanks around it; a
        // sentence that contains it is left alone.
        if (writing.text.trimmed() == QLatin1String("none") && !designedToShowNone(writing.control, window))
            found << Misfit{pathOf(writing.control, window), QStringLiteral("shows the placeholder \"none\""), QSize(), QSize()};
    }
    return found;
}

QList<Misfit> chineseTexts(QWidget *window)
{
    const auto chinese = [](const QString &text) {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // The two main blocks of Chinese characters, tested on single UTF-16 units, so
            // characters written as surrogate pairs do not match.
            if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF))  // punctuation aside
                return true;
        }
        return false;
    };
    QList<Misfit> found;
    if (chinese(window->windowTitle()))
        found << Misfit{QStringLiteral("title"), window->windowTitle(), QSize(), QSize()};
    for (const QWidget *control : shownControls(window)) {
        QStringList texts;
        // Texts are taken from the controls directly and not through writingsIn, so tool buttons,
        // tabs and grid headings are covered too, and what the text is measured at plays no part.
        if (auto *label = qobject_cast<const QLabel *>(control))
            texts << label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(control))
            texts << button->text();
        else if (auto *box = qobject_cast<const QGroupBox *>(control))
            texts << box->title();
        else if (auto *tabs = qobject_cast<const QTabWidget *>(control)) {
            // The tab texts of all pages are read, while the controls on a page are reached only
            // if that page is showing.
            for (int page = 0; page < tabs->count(); ++page)
                texts << tabs->tabText(page);
        } else if (auto *grid = qobject_cast<const QTableView *>(control); grid && grid->model()) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (!grid->isColumnHidden(column))
                    texts << grid->model()->headerData(column, Qt::Horizontal).toString();
            }
        } else if (auto *own = dynamic_cast<const ui::OwnTextRoom *>(control)) {
            texts << own->roomText();
        }
        for (const QString &text : std::as_const(texts)) {
            if (chinese(text))
                found << Misfit{pathOf(control, window), text, QSize(), QSize()};
        }
    }
    return found;
}

// Returns an empty text if a family with "CJK" in its name is installed, otherwise the message to
// show. Widths measured without such a font would be those of whatever stands in for the missing
// characters.
QString missingFont()
{
    for (const QString &family : QFontDatabase::families()) {
        if (family.contains(QLatin1String("CJK")))
            return {};
    }
    return QStringLiteral("no Chinese font to measure with: install fonts-noto-cjk (scripts/install-deps.sh)");
}

QStringList everyProblem(QWidget *window)
{
    QStringList lines;
    // The checks run in the order written, as a braced list is evaluated from left to right, so
    // the hidden buttons are back in place before the columns are measured.
    for (const QList<Misfit> &kind : {cutTexts(window), overlappingTexts(window), coveredTexts(window),
                                      cutPictures(window), shrunkenPictures(window), hiddenButtonsShowing(window),
                                      cutColumns(window),
                                      cutSummaries(window), unformattedNumbers(window),
                                      cutTextAreas(window), controlsOnFrameLines(window),
                                      foreignFonts(window), placeholdersShowing(window)}) {
        // The window's name goes in front, so lines from several windows can be told apart. An
        // empty list means that none of these checks found anything.
        for (const Misfit &misfit : kind)
            lines << window->objectName() + QStringLiteral(": ") + misfit.describe();
    }
    return lines;
}

} // namespace text_fit
