#pragma once

#include "platform/windows.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ole_skin;

// "会员星级标准设置": the spend band and the paid percentage of each of the five star levels.
// A changed upper limit is copied into the next level's lower limit when the edit is left;
// 确定 replaces the five rows and closes.
class w_xjsz : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xjsz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    // The upper limit of level `rank` (0..3) copied into the lower limit of the next, when changed.
    void follow(int rank);
    void save();

    // sle_1 .. sle_15 at index 0 .. 14: per level lower limit, upper limit, percentage. The lower
    // limits of 二星 to 五星 (sle_4, sle_7, sle_10, sle_13) are display only.
    QList<QLineEdit *> m_edits;
    QList<QLabel *> m_levelLabels;  // st_1 .. st_5: "一星" .. "五星", bordered
    QList<QLabel *> m_captions;     // st_6 ..: "消费金额", "到", "打折", "%" of each row
    QGroupBox *gb_1;                // frame of the rows, no caption
    QPushButton *cb_1;              // "确定(&Q)": saves and closes
    QPushButton *cb_2;              // "退出(&E)": closes without saving
    ole_skin *ole_1;                // the skin loader
};
