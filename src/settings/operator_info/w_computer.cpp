/*
 * Shows the desk calculator, whose display can also serve as a clock. A click on a calculator key
 * runs pressKey(), which passes the text of sle_1 through the engine and writes the result back;
 * keyPressEvent() finds the matching button and clicks it, so keyboard and mouse take one path.
 * sle_2 lies over sle_1 and shows the time while m_timer runs. The pending operation sits in a
 * static state shared by all these windows, so it outlasts the window that set it.
 */
#include "settings/operator_info/w_computer.h"

#include "platform/controls.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/w_renskin.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "settings/operator_info/names.h"

#include <QGroupBox>
#include <QKeyEvent>

namespace {

using Key = CalculatorEngine::Key;

// These captions of cb_24 double as the clock's mode flag: toggleClock() compares against them.
// The caption in the key table must therefore equal kClockOff at the start.
const QString kClockOff = QStringLiteral("时间");
const QString kClockOn = QStringLiteral("关闭");

// Colours as long values (blue * 65536 + green * 256 + red).
constexpr long kDisplayText = 255L * 65536L;                      // RGB(0, 0, 255)
constexpr long kDisplayBack = 240L * 65536L + 251L * 256L + 255L;  // RGB(255, 251, 240)

constexpr int kKeyWidth = 183;
constexpr int kKeyHeight = 104;
// Columns start 201 apart, a key width of 183 plus a gap of 18; the rows below start 120 apart, a
// height of 104 plus 16.
constexpr int kColumns[] = {55, 256, 457, 658, 859};
constexpr int kRows[] = {180, 300, 420, 540, 660};

// The digit of the key pressed on the main keyboard's digit row or the keypad, Shift or not
// (Shift+8 arrives as "*": the key itself is told by the platform's own code for it); -1 for
// any other key.
int digitKey(const QKeyEvent &event)
{
    const int code = event.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        return code - Qt::Key_0;
    // Keypad keys that are not digits, such as its "*", stop here and are sorted out by
    // keyPressEvent().
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return -1;
#if defined(Q_OS_WIN)
    // The virtual-key codes of the digit row are those of the digits, 0x30 to 0x39.
    const quint32 virtualKey = event.nativeVirtualKey();
    if (virtualKey >= 0x30 && virtualKey <= 0x39)
        return int(virtualKey - 0x30);
#elif defined(Q_OS_LINUX)
    // The X and Wayland key codes of the digit row: 10 to 18 for 1 to 9, 19 for 0.
    const quint32 keyCode = event.nativeScanCode();
    // Code 10 gives 1 and 18 gives 9; for 19 the remainder turns 10 into 0.
    if (keyCode >= 10 && keyCode <= 19)
        return int(keyCode - 9) % 10;
#endif
    return -1;
}

} // namespace

// Created on first use and kept until the program ends, so the pointer held by a window's engine
// stays valid.
CalculatorEngine::State &w_computer::sharedState()
{
    static CalculatorEngine::State state;
    return state;
}

void w_computer::resetState()
{
    // Assigns new values into the same object, so the engine of an open window works with the
    // reset state at once. The text on its display is not touched.
    sharedState() = CalculatorEngine::State();
}

// Month and day are written without padding (3, not 03), while hours, minutes and seconds always
// have two digits.
QString w_computer::clockText(const QDateTime &moment)
{
    const QDate day = moment.date();
    return QStringLiteral("%1年%2月%3日  ").arg(day.year()).arg(day.month()).arg(day.day())
        + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

QString w_computer::aboutText(const QString &productName)
{
    return QStringLiteral("    本计算器为") + productName
        + QStringLiteral("管理系统附件。\n可进行加减乘除平方等运算，支持键\n盘操作，并且具有时间功能。");
}

w_computer::w_computer(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_computer), parent), m_engine(sharedState())
{
    // A window of its own beside the frame: title bar, control menu and a minimise box.
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Stands until onOpen() replaces it with a title built from g_name.
    setWindowTitle(QStringLiteral("岚舟酒店计算器"));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(face);
    setAutoFillBackground(true);
    setFixedSize(units::toPixelsX(1125), units::toPixelsY(920));
    move(units::toPixelsX(1111), units::toPixelsY(488));

    gb_1 = new QGroupBox(this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(18, 16, 1061, 804));

    // Both displays get the same rectangle, so one has to be hidden whenever the other is shown;
    // onOpen(), toggleClock() and leaveClockMode() see to that.
    auto makeDisplay = [this](const char *name) {
        auto *edit = new nvo_color_singlelineedit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(units::rect(55, 68, 987, 88));
        edit->setTextColor(kDisplayText);
        edit->setBackColor(kDisplayBack);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTypeSize(edit, 12);
        return edit;
    };
    sle_1 = makeDisplay("sle_1");
    sle_1->setText(QStringLiteral("0"));
    ui::keepCaretOnEntry(sle_1);  // the keys edit the display where it stands
    sle_2 = makeDisplay("sle_2");
    sle_2->setDisplayOnly(true);
    sle_2->setFocusPolicy(Qt::NoFocus);

    // `button` is a reference to the member pointer itself, so the loop below sets cb_1 to cb_25
    // through the table. `column` and `row` are indexes into kColumns and kRows.
    struct KeyRow {
        uo_commandbutton *&button;
        const char *name;
        const char *text;
        int column;
        int row;
    };
    const KeyRow keys[] = {
        {cb_24, "cb_24", "时间", 0, 0}, {cb_25, "cb_25", "关于", 1, 0}, {cb_17, "cb_17", "←", 2, 0},
        {cb_20, "cb_20", "清除", 3, 0}, {cb_19, "cb_19", "C", 4, 0},
        {cb_7, "cb_7", "7", 0, 1},      {cb_8, "cb_8", "8", 1, 1},      {cb_9, "cb_9", "9", 2, 1},
        {cb_16, "cb_16", "÷", 3, 1},    {cb_22, "cb_22", "方根", 4, 1},
        {cb_4, "cb_4", "4", 0, 2},      {cb_5, "cb_5", "5", 1, 2},      {cb_6, "cb_6", "6", 2, 2},
        {cb_15, "cb_15", "×", 3, 2},    {cb_23, "cb_23", "平方", 4, 2},
        {cb_1, "cb_1", "1", 0, 3},      {cb_2, "cb_2", "2", 1, 3},      {cb_3, "cb_3", "3", 2, 3},
        {cb_14, "cb_14", "-", 3, 3},    {cb_21, "cb_21", "1/x", 4, 3},
        {cb_10, "cb_10", "0", 0, 4},    {cb_11, "cb_11", "+/-", 1, 4},  {cb_12, "cb_12", ".", 2, 4},
        {cb_13, "cb_13", "+", 3, 4},    {cb_18, "cb_18", "=", 4, 4},
    };
    for (const KeyRow &key : keys) {
        key.button = new uo_commandbutton(QString::fromUtf8(key.text), this);
        key.button->setObjectName(QString::fromLatin1(key.name));
        key.button->place(kColumns[key.column], kRows[key.row], kKeyWidth, kKeyHeight);
        // Only "=" and the display take the focus, so Enter always reaches "=".
        key.button->setFocusPolicy(Qt::NoFocus);
        // "时间" and "关于" are not engine keys and get their own slots after the loop. The key is
        // captured by value because engineKey ends with each pass.
        if (const auto engineKey = CalculatorEngine::keyForText(key.button->text()))
            connect(key.button, &QPushButton::clicked, this, [this, k = *engineKey] { pressKey(k); });
    }
    // Has to follow the loop, which took the focus away from every button.
    cb_18->setFocusPolicy(Qt::StrongFocus);
    cb_18->setDefault(true);
    setTabOrder(cb_18, sle_1);
    connect(cb_24, &QPushButton::clicked, this, &w_computer::toggleClock);
    connect(cb_25, &QPushButton::clicked, this, &w_computer::about);

    ole_1 = new ole_skin(this);
    ole_1->hide();

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &w_computer::showClock);
}

w_computer::~w_computer() = default;

void w_computer::onOpen()
{
    skin_loading::loadShort(this, ole_1);
    setWindowTitle(tavrinel().g_name + QStringLiteral("计算器"));
    sle_1->show();
    sle_2->hide();
    // With the focus on "=", typed digits reach keyPressEvent() and click the buttons instead of
    // going into the edit.
    cb_18->setFocus();
}

void w_computer::pressKey(CalculatorEngine::Key key)
{
    switch (key) {
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
    case Key::Zero:
    case Key::Clear:
    case Key::ClearAll:
        // Digits, "C" and "清除" bring the number display back first. This also runs when the clock
        // is off, where it changes nothing.
        leaveClockMode();
        break;
    default:
        // The other keys work on the display even while the clock hides it.
        break;
    }
    // The user can type into sle_1 directly and toggleClock() resets it, so the engine's own copy
    // may be out of date. Without this line the key would work on the old text.
    m_engine.setDisplay(sle_1->text());
    m_engine.press(key);
    sle_1->setText(m_engine.display());
}

void w_computer::leaveClockMode()
{
    cb_24->setText(kClockOff);
    sle_1->show();
    sle_2->hide();
    m_timer.stop();
}

void w_computer::toggleClock()
{
    if (cb_24->text() == kClockOff) {
        cb_24->setText(kClockOn);
        sle_2->show();
        sle_1->hide();
        // Fills the display at once; the first timeout comes a second after the start.
        showClock();
        m_timer.start();
    } else if (cb_24->text() == kClockOn) {
        leaveClockMode();
    }
    // A number being typed is lost; the pending operation is kept.
    sle_1->setText(QStringLiteral("0"));
}

void w_computer::showClock()
{
    sle_2->setText(clockText(pcNow()));
}

void w_computer::about()
{
    msg::messageBox(QStringLiteral("关于"), aboutText(tavrinel().g_name));
}

// Ties each engine key to its button. The switch has no default and lists all enumerators, so a
// new Key needs a case here, or its keyboard digit or caller gets nullptr.
uo_commandbutton *w_computer::button(CalculatorEngine::Key key) const
{
    switch (key) {
    case Key::Digit1: return cb_1;
    case Key::Digit2: return cb_2;
    case Key::Digit3: return cb_3;
    case Key::Digit4: return cb_4;
    case Key::Digit5: return cb_5;
    case Key::Digit6: return cb_6;
    case Key::Digit7: return cb_7;
    case Key::Digit8: return cb_8;
    case Key::Digit9: return cb_9;
    case Key::Zero: return cb_10;
    case Key::Sign: return cb_11;
    case Key::Point: return cb_12;
    case Key::Plus: return cb_13;
    case Key::Minus: return cb_14;
    case Key::Times: return cb_15;
    case Key::Divide: return cb_16;
    case Key::Back: return cb_17;
    case Key::Equals: return cb_18;
    case Key::Clear: return cb_19;
    case Key::ClearAll: return cb_20;
    case Key::Reciprocal: return cb_21;
    case Key::Root: return cb_22;
    case Key::Square: return cb_23;
    }
    return nullptr;
}

void w_computer::keyPressEvent(QKeyEvent *event)
{
    // Keys typed into the display stay the display's own.
    if (sle_1->hasFocus()) {
        // What arrives here is a key the display did not use itself. Ignoring it passes it on to
        // the parent instead of clicking a button.
        event->ignore();
        return;
    }
    // Shift, Ctrl and Alt make no difference; the keypad flag tells the keypad's own keys apart.
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const int code = event->key();
    const int digit = digitKey(*event);
    uo_commandbutton *target = nullptr;
    if (digit >= 1) {
        // Digit 3 becomes Digit1 + 2, which is Digit3, and so finds cb_3.
        target = button(static_cast<Key>(int(Key::Digit1) + (digit - 1)));
    } else if (digit == 0) {
        // The digit tests come before the operator tests, so Shift+8 on the main row enters 8; "×"
        // needs the keypad's "*".
        target = cb_10;
    } else if (keypad && (code == Qt::Key_Period || code == Qt::Key_Comma)) {
        // The keypad's decimal key sends a comma on some keyboard layouts, so both characters mean
        // the point.
        target = cb_12;
    } else if (keypad && code == Qt::Key_Plus) {
        target = cb_13;
    } else if (keypad && code == Qt::Key_Minus) {
        target = cb_14;
    } else if (keypad && code == Qt::Key_Asterisk) {
        target = cb_15;
    } else if (keypad && code == Qt::Key_Slash) {
        target = cb_16;
    } else if (code == Qt::Key_Backspace) {
        target = cb_17;
    } else if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        target = cb_18;
    } else if (code == Qt::Key_Escape) {
        target = cb_20;
    } else if (code == Qt::Key_F1) {
        target = cb_25;
    }
    if (!target) {
        event->ignore();
        return;
    }
    event->accept();
    // Goes through the clicked signal like a mouse click, so leaving the clock and updating the
    // display happen in pressKey() as usual.
    target->click();
}
