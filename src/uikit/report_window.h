#pragma once

#include "platform/windows.h"
#include "platform/report_span.h"
#include "uikit/w_renskin.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class Transaction;
class nvo_color_editmask;
class ole_skin;
class uo_comctl_datetime;

namespace dw {
class DataStore;
class DataWindow;
class Definition;
} // namespace dw

// The report window frame every report and query window stands on: a strip at the top with the
// span (start picker uo_1 and "hh:mm" box em_1, end picker uo_2 and box em_2, framed by gb_3) and
// the run button, the print, export and close buttons, the result DataWindow (dw_1 or dw_2)
// filling the window below, with its header band's texts (title, report time) above its
// headings as on paper, and an optional note line st_1 under it. A control stands where the
// window's own Layout places it, else where the strip's rule puts it; pickers in a designed
// place then grow to hold their dates (text_room).
//  - Run: the window's run() fills the result through its builder; the frame only calls it.
//  - Print: the print preview (w_print_preview, opened by name) with the result as shown; it
//    works on its own copy and opens with an empty result too. From a modal report it is made
//    the report's own window, so it takes input while the report stays open.
//  - Export: Text asks for an ".xls" name ("请选择文件", "EXCEL 文件 (*.xls),*.xls", ".xls"
//    added) and saves the result as tab-separated quoted GBK text with CR LF, with no message; a
//    cancelled dialog writes nothing. Spreadsheet asks for a name in the save dialog and saves a
//    real spreadsheet with headings, then shows "数据导出成功！" (title "成功") on success only.
//    None has no export button.
//  - Close: closes the window once the click has been handled; nothing is asked or kept. Esc
//    clicks the close button shown, unless the window has no cancel button (escapeCloses).
//  - Row click (when highlighting): a row clicked becomes current and the only one highlighted;
//    a click outside the rows changes nothing; headings never sort.
//  - Open: the skin step first (when the window takes a skin), the first dates, the window
//    centred (in the work area, or on the screen when it is a window of its own), and, when the
//    window runs at open, run() once, queued after the open event.
// A window is one class deriving from this (a declaration of its options and controls) that
// hands its figures to a widget-free builder. A window that needs more (radio buttons, its own
// pickers) places its own controls, and moves or renames the frame's (setObjectName: gb_1,
// st_1 "从" ...) where its layout differs.
namespace reports {

// Which kind of button each action has.
enum class Buttons {
    Picture,  // uo_4 "   打印", uo_6 "   保存", uo_5 "   退出" and the plain cb_2 "确定(&Y)"
    Command,  // uo_commandbuttons, named and captioned by the window (ButtonNames)
    // Both sets in the same places, one shown: the command set when the skin step applied a skin,
    // the picture set (with its own run button, ButtonNames::pictureRun) when it did not.
    BySkin,
};

enum class Export { Text, Spreadsheet, None };

// Where the window opens.
enum class Placement {
    Sheet,     // a sheet of the frame's work area
    // A window of its own beside the frame, kept in front of it. Several may be open at once,
    // beside the work window: only a menu row that records it makes it the work window, which the
    // next such row closes.
    TopLevel,
};

// Names and captions of the command buttons; an empty name: the window has no such button.
struct ButtonNames {
    QString run = QStringLiteral("cb_2");
    QString runCaption = QStringLiteral("确定(&Y)");
    QString print{};
    QString printCaption{};
    QString exportButton{};
    QString exportCaption{};
    QString close{};
    QString closeCaption{};
};

// Names of the picture buttons (Buttons::Picture and BySkin).
struct PictureNames {
    QString run = QStringLiteral("uo_3");  // BySkin only: the set's own run button, a uo_picbutton_ok
    QString print = QStringLiteral("uo_4");
    QString exportButton = QStringLiteral("uo_6");
    QString close = QStringLiteral("uo_5");
};

// A window's own places of the frame's controls, in layout units (x, y, width, height), as its
// design gives them; an empty place: the strip's rule places that control. Both button sets of
// a BySkin window take the same places.
struct Layout {
    QRect spanBox{};    // gb_3
    QRect from{};       // st_6 "从"
    QRect start{};      // uo_1
    QRect startTime{};  // em_1
    QRect to{};         // st_4 "到"
    QRect end{};        // uo_2
    QRect endTime{};    // em_2
    QRect run{};
    QRect print{};
    QRect exportButton{};
    QRect close{};
    QRect result{};
    QRect note{};       // st_1
};

// The span row in gb_3 (pickers 549 wide, time boxes 256), the run button and the three picture
// buttons to its right, from x 5 to 3095: the day reports' design, for windows of about that
// width.
Layout compactStrip();

// A column of a list and the widest value it shows.
struct WidestValue {
    QString column;
    QVariant value;
};

// How much wider than laid out, in pixels, the columns of `list` must be to show their widest
// values whole, as the columns write them, in the rows and in the totals under them.
int roomForValues(const dw::DataWindow &list, const QList<WidestValue> &widest);

struct Options {
    QString title;
    QSize sizeUnits{3600, 2000};  // the window's inside, in layout units; widened to hold its strip
    Layout layout{};
    bool resizable = false;
    Placement placement = Placement::Sheet;  // ReportDialog: always modal
    Buttons buttons = Buttons::Picture;
    ButtonNames commandButtons{};      // Buttons::Command and BySkin
    PictureNames pictureButtons{};     // Buttons::Picture and BySkin
    int buttonRows = 1;                // 2: run and print above, export and close below them
    QString resultName = QStringLiteral("dw_2");
    bool horizontalScroll = true;
    bool span = true;                  // the span controls and their group box
    QString spanCaption{};             // gb_3's caption; empty: none
    int startDaysBack = 0;             // uo_1 opens at today minus this many days
    int endDaysAhead = 0;              // uo_2 opens at today plus this many days (the PC's date)
    reports::TimeBox timeBox = reports::TimeBox::Minutes;  // em_1/em_2 "hh:mm" or "hh:mm:ss"
    bool timeBoxes = true;             // false: pickers only, the span whole days (00:00:00 to 23:59:59)
    QString endTime = QStringLiteral("23:59");  // em_2 at open ("00:00" where the report says)
    bool emptyStartTime = false;       // em_1 opens empty (read as 00:00) instead of "00:00"
    Export exportKind = Export::Text;
    bool rowHighlight = true;
    bool skin = false;                 // the skin step at open
    bool runAtOpen = false;            // run() once, queued after the open event
    bool escapeCloses = true;          // Esc clicks the close button shown; false: Esc does nothing
    bool reportAfterRun = false;       // Tab: the report right after the run button, then the others
    QString note{};                    // st_1 under the result; empty: none
    QString noteFace = QStringLiteral("宋体");  // the note's face, 9 points
    QColor noteColour{};               // the note's text colour; invalid: the window text's
};

template <class Window>
class BasicReportWindow : public Window {
public:
    BasicReportWindow(const QString &windowName, const Options &options, const dw::Definition &report,
                      QWidget *parent = nullptr);

    void onOpen() override;

    // The span of the controls as they stand (Span::of on uo_1/em_1, uo_2/em_2, to the precision
    // of the time boxes; without time boxes Span::ofDays on the two pickers' days).
    Span span() const;

    dw::DataWindow *result() const { return m_result; }
    dw::DataStore &store() const;
    const Options &options() const { return m_options; }

    // The frame's actions, as their buttons run them.
    void print();
    void exportResult();

    // Controls of the strip (null when the window has none).
    QGroupBox *gb_3 = nullptr;
    QLabel *st_6 = nullptr;  // 从
    uo_comctl_datetime *uo_1 = nullptr;
    nvo_color_editmask *em_1 = nullptr;
    QLabel *st_4 = nullptr;  // 到
    uo_comctl_datetime *uo_2 = nullptr;
    nvo_color_editmask *em_2 = nullptr;
    QWidget *runButton = nullptr;         // cb_2, the named command button or the picture run button
    // The action buttons of the set shown (Buttons::BySkin: chosen by the skin step at open).
    QWidget *printButton = nullptr;       // uo_4 or the named command button
    QWidget *exportButton = nullptr;      // uo_6 or the named command button
    QWidget *closeButton = nullptr;       // uo_5 or the named command button
    QLabel *st_1 = nullptr;               // the note line
    ole_skin *ole_1 = nullptr;

protected:
    // The run button's work: the window's builder fills store() and its header texts.
    virtual void run() = 0;
    // What print and export take: the result unless the window prints or exports another
    // DataWindow (a print layout, a table copy of a chart). A window that prints nothing at
    // times (an empty sheet) returns null then, and no preview opens.
    virtual dw::DataWindow *printed() const { return m_result; }
    virtual dw::DataWindow *exported() const { return m_result; }
    // What run() shows when its builder's read failed: one "错误" box with the database's text
    // (the builder has left the report empty, its header set).
    void failedRead(const Transaction &t);
    // Saves rows as a spreadsheet at `path`, with "数据导出成功！" (title "成功") on success only.
    void saveSpreadsheet(const dw::DataStore &rows, const QString &path);
    // Whether the skin step applied a skin (after onOpen's skin step).
    bool skinApplied() const { return m_skinApplied; }
    // Group boxes whose caption the skin step places (skin_loading::showFramedCaptions), once
    // the skin step has run at open.
    void setFramedCaptions(const QList<skin_loading::FramedCaption> &captions) { m_framedCaptions = captions; }

private:
    void build(const dw::Definition &report);
    void buildSpan();
    void buildButtons();
    // The window's own places (Options::layout) over the strip's rule.
    void placeByLayout();
    void placeButtons(const QList<QWidget *> &buttons, int x, int y, int width, int height, int gap);
    void chainTabs();
    void highlight(int row);
    void showButtonSet(bool commands);

    Options m_options;
    dw::DataWindow *m_result = nullptr;
    bool m_skinApplied = false;
    QList<skin_loading::FramedCaption> m_framedCaptions;
    // Run, print, export and close of the window's set of buttons (null where there is none).
    QList<QWidget *> m_pictureSet;
    QList<QWidget *> m_commandSet;
};

using ReportWindow = BasicReportWindow<SheetWindow>;
// A modal report (a response window).
using ReportDialog = BasicReportWindow<ResponseWindow>;

} // namespace reports
