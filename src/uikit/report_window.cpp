#include "uikit/report_window.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_format.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/window_for_caller.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/report_layout_parts.h"
#include "uikit/text_room.h"
#include "uikit/type_size.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <type_traits>

namespace reports {

namespace {

// The print preview's window name (the printing subsystem registers it).
const QString kPreview = QStringLiteral("w_print_preview");

// The strip, in layout units: the span's group box, the buttons' row and the report below.
constexpr int kMargin = 14;
constexpr int kStripHeight = 192;
constexpr int kButtonWidth = 288;   // a picture button's own size
constexpr int kButtonHeight = 92;
constexpr int kButtonGap = 5;
constexpr int kCommandWidth = 256;  // a command button's face
constexpr int kCommandGap = 20;

nvo_color_editmask *timeBox(QWidget *parent, const char *name, const QRect &geometry, TimeBox precision)
{
    if (precision != TimeBox::Seconds)
        return minuteField(parent, name, geometry);
    auto *box = ui::make<nvo_color_editmask>(parent, name, geometry);
    box->setMask(nvo_color_editmask::MaskType::Time, QStringLiteral("hh:mm:ss"));
    box->setSpin(true);
    // A box without a time counts as midnight, and shows so.
    box->setText(QStringLiteral("00:00:00"));
    return box;
}

template <class Button>
Button *pictureButton(QWidget *parent, const QString &name)
{
    auto *button = new Button(parent);
    button->setObjectName(name);
    return button;
}

uo_commandbutton *commandButton(QWidget *parent, const QString &name, const QString &caption)
{
    if (name.isEmpty())
        return nullptr;
    auto *button = new uo_commandbutton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QRect inPixels(const QRect &place)
{
    return units::rect(place.x(), place.y(), place.width(), place.height());
}

// Puts a control at `place` (layout units): a command button's face stands there, its frame
// around it. An empty place or no control: nothing moves.
void placeAt(QWidget *control, const QRect &place)
{
    if (!control || place.isEmpty())
        return;
    if (auto *command = qobject_cast<uo_commandbutton *>(control))
        command->place(place.x(), place.y(), place.width(), place.height());
    else
        control->setGeometry(inPixels(place));
}

// A click on either kind of button.
void onClick(QWidget *button, QObject *context, const std::function<void()> &action)
{
    if (auto *picture = qobject_cast<uo_picbutton *>(button))
        QObject::connect(picture, &uo_picbutton::clicked, context, action);
    else if (auto *push = qobject_cast<QPushButton *>(button))
        QObject::connect(push, &QPushButton::clicked, context, action);
}

// The width of gb_3.
constexpr int kSpanBoxWidth = 2300;
constexpr int kDaysBoxWidth = 1760;  // pickers only

} // namespace

Layout compactStrip()
{
    return {.spanBox = {5, 0, 1938, 192},
            .from = {55, 92, 69, 60},
            .start = {123, 64, 549, 96},
            .startTime = {699, 64, 256, 96},
            .to = {987, 84, 69, 60},
            .end = {1074, 64, 549, 96},
            .endTime = {1641, 64, 256, 96},
            .run = {1957, 72, 256, 96},
            .print = {2226, 76, 288, 92},
            .exportButton = {2519, 80, 288, 92},
            .close = {2807, 80, 288, 92}};
}

int roomForValues(const dw::DataWindow &list, const QList<WidestValue> &widest)
{
    const dw::Definition &definition = list.store().definition();
    int wider = 0;
    for (const WidestValue &w : widest) {
        const int column = definition.columnIndex(w.column);
        if (column < 0 || !list.grid())
            continue;
        const QString text = dw::displayText(definition.columns().at(column), w.value);
        wider += std::max(0, list.widthFor(w.column, text) - list.grid()->columnWidth(column));
    }
    return wider;
}

template <class Window>
BasicReportWindow<Window>::BasicReportWindow(const QString &windowName, const Options &options,
                                             const dw::Definition &report, QWidget *parent)
    : Window(windowName, parent), m_options(options)
{
    build(report);
}

template <class Window>
void BasicReportWindow<Window>::build(const dw::Definition &report)
{
    this->setWindowTitle(m_options.title);
    if constexpr (std::is_same_v<Window, SheetWindow>) {
        const bool sheet = m_options.placement == Placement::Sheet;
        this->setFrameSheet(sheet);
        if (!sheet)
            this->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                 | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    } else {
        this->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }

    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(0, 0, 10, 10));
    ole_1->hide();

    if (m_options.span)
        buildSpan();
    buildButtons();
    placeByLayout();

    // A window on the strip's rule narrower than its strip is widened to hold it whole; a window
    // with a designed span row stands at its own size.
    const bool designed = !m_options.layout.start.isEmpty();
    int right = 0;
    for (const QWidget *control : this->template findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != ole_1)
            right = std::max(right, control->geometry().right());
    if (!designed)
        m_options.sizeUnits.setWidth(std::max(m_options.sizeUnits.width(), units::toUnitsX(right) + kMargin + 16));
    const QSize size(units::toPixelsX(m_options.sizeUnits.width()), units::toPixelsY(m_options.sizeUnits.height()));
    if (m_options.resizable)
        this->resize(size);
    else
        this->setFixedSize(size);

    const int width = m_options.sizeUnits.width();
    const int height = m_options.sizeUnits.height();
    int top = m_options.span ? kStripHeight + 28 : kButtonHeight + 8;
    if (m_options.buttonRows > 1)
        top = std::max(top, 16 + 2 * kButtonHeight + 16 + 12);
    const int noteRoom = m_options.note.isEmpty() ? 0 : 80;
    const int resultHeight = height - top - kMargin - noteRoom;
    const Layout &places = m_options.layout;
    const QRect resultPlace =
        places.result.isEmpty() ? QRect(kMargin, top, width - 2 * kMargin, resultHeight) : places.result;
    m_result = ui::make<dw::DataWindow>(this, m_options.resultName.toLatin1().constData(), inPixels(resultPlace));
    m_result->setDataObject(report);
    m_result->setHeaderBandShown(true);
    m_result->setReadOnly(true);
    m_result->setHeaderSort(false);
    m_result->setTransObject(db::sqlca());
    if (!m_options.horizontalScroll)
        m_result->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_options.rowHighlight)
        QObject::connect(m_result, &dw::DataWindow::clicked, this, [this](int row, const QString &) { highlight(row); });
    if (!m_options.note.isEmpty()) {
        const QRect notePlace = places.note.isEmpty()
            ? QRect(kMargin, top + resultHeight + 16, width - 2 * kMargin, 60)
            : places.note;
        st_1 = ui::label(this, "st_1", m_options.note, inPixels(notePlace));
        QFont font(m_options.noteFace);
        font.setPointSize(9);
        st_1->setFont(font);
        if (m_options.noteColour.isValid())
            ui::setTextColour(st_1, m_options.noteColour);
    }
    // The strip's rule gives the pickers room enough; a designed place may be too narrow. The
    // window stands at its size by now, with everything in it, for the growth to widen it.
    if (designed)
        text_room::growDates(this, {uo_1, uo_2});
    chainTabs();
}

template <class Window>
void BasicReportWindow<Window>::buildSpan()
{
    // "从", start date (and time), "到", end date (and time), in one row inside gb_3, below the
    // room its caption takes.
    const bool boxes = m_options.timeBoxes;
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(5, 0, boxes ? kSpanBoxWidth : kDaysBoxWidth, kStripHeight));
    gb_3->setTitle(m_options.spanCaption);
    st_6 = ui::label(this, "st_6", QStringLiteral("从"), units::rect(55, 96, 64, 60));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(123, 76, 720, 96));
    const int second = boxes ? 1180 : 880;  // "到" and the end controls after it
    st_4 = ui::label(this, "st_4", QStringLiteral("到"), units::rect(second, 96, 64, 60));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(second + 68, 76, 720, 96));
    if (!boxes)
        return;
    em_1 = timeBox(this, "em_1", units::rect(855, 76, 300, 96), m_options.timeBox);
    em_2 = timeBox(this, "em_2", units::rect(1980, 76, 300, 96), m_options.timeBox);
    em_2->setText(m_options.endTime);
    if (m_options.emptyStartTime)
        em_1->setText(QString());
}

template <class Window>
void BasicReportWindow<Window>::buildButtons()
{
    const int width = m_options.sizeUnits.width();
    const bool withPictures = m_options.buttons != Buttons::Command;
    const bool commands = m_options.buttons != Buttons::Picture;
    const bool exports = m_options.exportKind != Export::None;
    // Without a span the buttons start the strip at the left; with one, the run button follows
    // the span and the others stand at the top right.
    const int runX = m_options.span ? 5 + (m_options.timeBoxes ? kSpanBoxWidth : kDaysBoxWidth) + 14 : 23;

    const bool bySkin = m_options.buttons == Buttons::BySkin;
    const ButtonNames &names = m_options.commandButtons;
    const PictureNames &pictures = m_options.pictureButtons;
    if (withPictures) {
        // The run button of the picture layout is a plain button, not in the set; beside a
        // command set it is a picture button of the set.
        QWidget *pictureRun = nullptr;
        if (bySkin) {
            pictureRun = pictureButton<uo_picbutton_ok>(this, pictures.run);
        } else if (m_options.span) {
            auto *plain = ui::make<QPushButton>(this, "cb_2", units::rect(runX, 72, kCommandWidth, 96));
            plain->setObjectName(names.run);
            plain->setText(names.runCaption);
            plain->setAutoDefault(false);
            runButton = plain;
        }
        m_pictureSet = {pictureRun, pictureButton<uo_picbutton_print>(this, pictures.print),
                        exports ? pictureButton<uo_picbutton_save>(this, pictures.exportButton) : nullptr,
                        pictureButton<uo_picbutton_exit>(this, pictures.close)};
    }
    if (commands) {
        const ButtonNames &b = m_options.commandButtons;
        auto *run = commandButton(this, b.run, b.runCaption);
        runButton = run;
        auto *close = commandButton(this, b.close, b.closeCaption);
        m_commandSet = {run, commandButton(this, b.print, b.printCaption),
                        exports ? commandButton(this, b.exportButton, b.exportCaption) : nullptr, close};
    }

    // Places: a two-row block after the span; or run after the span and the rest in one row,
    // at the top right when there is a span, else from the left.
    for (QList<QWidget *> *set : {&m_pictureSet, &m_commandSet}) {
        if (set->isEmpty())
            continue;
        // Both sets of a BySkin window take the picture buttons' places.
        const bool command = set == &m_commandSet && !bySkin;
        const int w = command ? kCommandWidth : kButtonWidth;
        const int gap = command ? kCommandGap : kButtonGap;
        if (m_options.buttonRows > 1) {
            // The plain run button beside the picture set takes the set's first place.
            QWidget *run = set->at(0) ? set->at(0) : (set == &m_pictureSet ? runButton : nullptr);
            placeButtons({run, set->at(1)}, runX, 16, w, kButtonHeight, gap);
            placeButtons({set->at(2), set->at(3)}, runX, 16 + kButtonHeight + 16, w, kButtonHeight, gap);
            continue;
        }
        QList<QWidget *> row = set->mid(1);
        row.removeAll(nullptr);
        QWidget *run = set->at(0);
        if (m_options.span) {
            if (run)
                placeButtons({run}, runX, 72, w, kButtonHeight, gap);
            const int rowWidth = int(row.size()) * (w + gap) - gap;
            const int afterRun = runX + (run || runButton ? kCommandWidth + 30 : 0);
            placeButtons(row, std::max(afterRun, width - kMargin - 30 - rowWidth), 76, w, kButtonHeight, gap);
        } else {
            if (run)
                row.prepend(run);
            placeButtons(row, 23, 8, w, kButtonHeight, gap);
        }
    }

    showButtonSet(m_pictureSet.isEmpty());
    for (const QList<QWidget *> &set : {m_pictureSet, m_commandSet}) {
        if (set.isEmpty())
            continue;
        onClick(set.at(0), this, [this] { run(); });
        onClick(set.at(1), this, [this] { print(); });
        onClick(set.at(2), this, [this] { exportResult(); });
        onClick(set.at(3), this, [this] { this->closeLater(); });
    }
    if (m_options.buttons == Buttons::Picture && runButton)
        onClick(runButton, this, [this] { run(); });
}

template <class Window>
void BasicReportWindow<Window>::placeByLayout()
{
    const Layout &places = m_options.layout;
    for (const auto &[control, place] :
         std::initializer_list<std::pair<QWidget *, QRect>>{{gb_3, places.spanBox}, {st_6, places.from},
                                                            {uo_1, places.start}, {em_1, places.startTime},
                                                            {st_4, places.to}, {uo_2, places.end},
                                                            {em_2, places.endTime}})
        placeAt(control, place);
    // A designed row with time boxes writes its labels, boxes and frame in Arial 9.
    if (!places.startTime.isEmpty() && em_1) {
        for (QWidget *control : std::initializer_list<QWidget *>{gb_3, st_6, st_4})
            control->setFont(layout_parts::arial());
        ui::setTypeSize({em_1, em_2}, 9);
    }
    for (const QList<QWidget *> *set : {&m_pictureSet, &m_commandSet}) {
        if (set->isEmpty())
            continue;
        placeAt(set->at(0), places.run);
        placeAt(set->at(1), places.print);
        placeAt(set->at(2), places.exportButton);
        placeAt(set->at(3), places.close);
    }
    // The plain run button beside the picture set.
    if (m_options.buttons == Buttons::Picture)
        placeAt(runButton, places.run);
}

template <class Window>
void BasicReportWindow<Window>::showButtonSet(bool commands)
{
    const QList<QWidget *> &shown = commands ? m_commandSet : m_pictureSet;
    const QList<QWidget *> &hidden = commands ? m_pictureSet : m_commandSet;
    for (QWidget *button : hidden)
        if (button)
            button->hide();
    for (QWidget *button : shown)
        if (button)
            button->show();
    if (m_options.buttons == Buttons::BySkin || commands)
        runButton = shown.value(0);
    printButton = shown.value(1);
    exportButton = shown.value(2);
    closeButton = shown.value(3);
    this->setEscapeButton(m_options.escapeCloses ? closeButton : nullptr);
    if constexpr (std::is_base_of_v<ResponseWindow, Window>) {
        if (!m_options.escapeCloses)
            this->keepOpenOnEscape();
    }
}

template <class Window>
void BasicReportWindow<Window>::placeButtons(const QList<QWidget *> &buttons, int x, int y, int width, int height,
                                             int gap)
{
    for (QWidget *button : buttons) {
        if (!button)
            continue;
        placeAt(button, QRect(x, y, width, height));
        x += width + gap;
    }
}

template <class Window>
void BasicReportWindow<Window>::chainTabs()
{
    // The span, the run button, the action buttons of both sets (the hidden ones are passed
    // over), then the report; or the report right after the run button (reportAfterRun).
    QList<QWidget *> chain{uo_1, em_1, uo_2, em_2};
    if (m_options.buttons == Buttons::Picture)
        chain << runButton;
    if (m_options.reportAfterRun)
        chain << m_commandSet.value(0) << m_pictureSet.value(0) << m_result << m_commandSet.mid(1) << m_pictureSet.mid(1);
    else
        chain << m_commandSet << m_pictureSet << m_result;
    ui::setTabOrder(chain);
}

template <class Window>
void BasicReportWindow<Window>::onOpen()
{
    if (m_options.skin) {
        ole_1->hide();
        skin_loading::load(this, ole_1);
        m_skinApplied = skin::enabled();
    }
    skin_loading::showFramedCaptions(m_skinApplied, m_framedCaptions);
    if (m_options.buttons == Buttons::BySkin)
        showButtonSet(m_skinApplied);
    if (uo_1 && m_options.startDaysBack > 0)
        uo_1->of_setdatetime(QDateTime(pcNow().date().addDays(-m_options.startDaysBack), QTime(0, 0)));
    if (uo_2 && m_options.endDaysAhead > 0)
        uo_2->of_setdatetime(QDateTime(pcNow().date().addDays(m_options.endDaysAhead), QTime(0, 0)));
    if constexpr (std::is_same_v<Window, SheetWindow>)
        this->centre();
    if (m_options.runAtOpen)
        QTimer::singleShot(0, this, [this] { run(); });
}

template <class Window>
Span BasicReportWindow<Window>::span() const
{
    if (!uo_1)
        return {};
    if (!em_1)
        return Span::ofDays(QDate::fromString(f_getdata(uo_1), QStringLiteral("yyyy-MM-dd")),
                            QDate::fromString(f_getdata(uo_2), QStringLiteral("yyyy-MM-dd")));
    return Span::of(f_getdata(uo_1), em_1->text(), f_getdata(uo_2), em_2->text(), m_options.timeBox);
}

template <class Window>
dw::DataStore &BasicReportWindow<Window>::store() const
{
    return m_result->store();
}

template <class Window>
void BasicReportWindow<Window>::print()
{
    dw::DataWindow *shown = printed();
    if (!shown)
        return;
    windows::openByNameFor(this, kPreview, QVariant::fromValue<QObject *>(shown));
}

template <class Window>
void BasicReportWindow<Window>::exportResult()
{
    const dw::DataStore &rows = exported()->store();
    switch (m_options.exportKind) {
    case Export::Text:
        // A written file is not reported; one that could not be written is.
        dw::saveAsTextChosen(rows, this);
        break;
    case Export::Spreadsheet:
        if (const std::optional<QString> path = dw::spreadsheetNameChosen(this))
            saveSpreadsheet(rows, *path);
        break;
    case Export::None:
        break;
    }
}

template <class Window>
void BasicReportWindow<Window>::saveSpreadsheet(const dw::DataStore &rows, const QString &path)
{
    if (dw::tellIfUnsaved(dw::saveAsSpreadsheet(rows, path), path))
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("数据导出成功！"), msg::Icon::Information);
}

template <class Window>
void BasicReportWindow<Window>::failedRead(const Transaction &t)
{
    msg::messageBox(QStringLiteral("错误"), t.failureReason(), msg::Icon::StopSign);
}

template <class Window>
void BasicReportWindow<Window>::highlight(int row)
{
    if (row <= 0 || row > m_result->rowCount())
        return;
    m_result->setRow(row);
    m_result->selectRow(0, false);
    m_result->selectRow(row, true);
}

template class BasicReportWindow<SheetWindow>;
template class BasicReportWindow<ResponseWindow>;

} // namespace reports
