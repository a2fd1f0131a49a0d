#pragma once

#include "platform/windows.h"

class QLabel;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "修改密码": the logged-in operator changes the own password. The old password is typed once
// (as typed, compared with the login's digest) and the new one twice; the new password must
// satisfy the rule of every password an operator sets, and its trimmed text is stored as its
// digest in 操作员工表 and, once committed, in login_pwd (password_change_data.h). Three wrong
// old passwords in one opening close the window.
class w_manager_chgpwd : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_manager_chgpwd(QWidget *parent = nullptr);

    void onOpen() override;

    // Wrong old-password entries this opening still answers with a message.
    int trynum = 3;

private:
    void confirm();
    // Gives the edit the focus with its whole text selected.
    static void focusSelected(nvo_color_singlelineedit *edit);

    QLabel *st_2;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;  // the old password
    QLabel *st_1;                     // caption of sle_2
    nvo_color_singlelineedit *sle_2;  // the new password
    QLabel *st_3;                     // caption of sle_3
    nvo_color_singlelineedit *sle_3;  // the new password again
    uo_commandbutton *cb_1;           // 确定: change the password
    uo_commandbutton *cb_2;           // 取消: close
    ole_skin *ole_1;                  // the skin loader
};
