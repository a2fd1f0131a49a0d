#pragma once

#include "app/login.h"
#include "platform/windows.h"
#include "uikit/uo_imflatbutton.h"

class QLabel;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class uo_commandbutton;

// "酒店客房用户登录": the operator list, the password, OK (the login check), Cancel, and F2 to
// register this PC as a front-desk terminal. Enter in the list or the password runs the hidden
// default button cb_1, Esc the hidden cancel button cb_2.
class w_login : public SheetWindow {
    Q_OBJECT
public:
    explicit w_login(QWidget *parent = nullptr);
    void onOpen() override;

    int tretry = 3;

protected:
    // The captions and texts of a login window (the English login passes its own).
    struct Captions {
        QString title = QStringLiteral("酒店客房用户登录");
        QString user = QStringLiteral("用户名(&U):");
        QString password = QStringLiteral("密    码(&P):");
        QString ok = QStringLiteral("确定(&Y)");
        QString cancel = QStringLiteral("取消(&N)");
        QString hint = QStringLiteral("按F2键注册总台终端");
        login::Texts buttonTexts;  // messages of the visible OK button
    };
    w_login(const QString &windowName, const Captions &captions, QWidget *parent);

    // The login itself (the chain-store login connects to the chosen store first).
    virtual void runLogin(login::Key key);
    void finishLogin(login::Outcome outcome);
    void keyPressEvent(QKeyEvent *event) override;
    // Fills the operator list; false (after a message) when it cannot be read.
    bool fillOperators();

    Captions m_captions;
    QLabel *p_1;
    QLabel *st_1;
    nvo_color_dropdownlist *ddlb_1;
    QLabel *st_2;
    nvo_color_singlelineedit *sle_1;
    uo_commandbutton *cb_3;
    uo_commandbutton *cb_4;
    uo_imflatbutton *cb_1;
    uo_imflatbutton *cb_2;
    QLabel *st_4;
};
