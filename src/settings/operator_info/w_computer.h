#pragma once

#include "platform/windows.h"
#include "settings/operator_info/calculator_engine.h"

#include <QTimer>

class QGroupBox;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// The desk calculator with a clock line: a top-level window beside the frame. The keys drive a
// CalculatorEngine on the display sle_1; the pending operation and the entry flags belong to
// the program, not to one window, so a calculator opened again goes on with them while its
// display starts at "0". "时间" swaps the display for the clock line sle_2 (the PC's clock,
// renewed every second); the digit keys, "C" and "清除" bring the display back.
class w_computer : public SheetWindow {
    Q_OBJECT
public:
    explicit w_computer(QWidget *parent = nullptr);
    ~w_computer() override;

    void onOpen() override;

    // The calculator state of the whole program run, and its reset (tests).
    static CalculatorEngine::State &sharedState();
    static void resetState();

    // "2026年3月7日  09:05:31" for the given moment.
    static QString clockText(const QDateTime &moment);
    // The about box's text for the product name.
    static QString aboutText(const QString &productName);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pressKey(CalculatorEngine::Key key);
    void leaveClockMode();
    void toggleClock();
    void showClock();
    void about();
    uo_commandbutton *button(CalculatorEngine::Key key) const;

    CalculatorEngine m_engine;
    QTimer m_timer;

    nvo_color_singlelineedit *sle_1;  // the display
    nvo_color_singlelineedit *sle_2;  // the clock line, in sle_1's place
    QGroupBox *gb_1;                  // the frame around display and keys
    ole_skin *ole_1;                  // the skin loader
    // The keys: cb_1 .. cb_9 digits 1 to 9, cb_10 "0", cb_11 "+/-", cb_12 ".", cb_13 "+",
    // cb_14 "-", cb_15 "×", cb_16 "÷", cb_17 "←", cb_18 "=", cb_19 "C", cb_20 "清除",
    // cb_21 "1/x", cb_22 "方根", cb_23 "平方", cb_24 "时间", cb_25 "关于".
    uo_commandbutton *cb_1, *cb_2, *cb_3, *cb_4, *cb_5, *cb_6, *cb_7, *cb_8, *cb_9, *cb_10;
    uo_commandbutton *cb_11, *cb_12, *cb_13, *cb_14, *cb_15, *cb_16, *cb_17, *cb_18, *cb_19, *cb_20;
    uo_commandbutton *cb_21, *cb_22, *cb_23, *cb_24, *cb_25;
};
