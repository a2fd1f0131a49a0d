#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QListWidget;
class uo_commandbutton;

// The operators' photos: every operator in a list, the selected operator's photo fitted into the
// photo box, and the replacement of a photo by a picture file copied into the photo folder.
class w_manager_photo : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_manager_photo(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1;         // "员工姓名列表"
    QLabel *st_1;            // the sunken frame of the list
    QListWidget *lb_1;       // every operator
    QLabel *st_2;            // the raised frame of the photo
    QLabel *p_1;             // the photo; its property "picturename" holds the file shown
    QLabel *st_3;            // "照片占无或照片错误"
    QLabel *st_4;            // "照片数据读取中，请稍候......"
    QGroupBox *gb_2;         // the line under the photo
    QGroupBox *gb_3;         // the line over the photo
    uo_commandbutton *cb_1;  // "员工刷新(&R)"
    uo_commandbutton *cb_2;  // "刷新"
    uo_commandbutton *cb_3;  // "修改员工照片"
    uo_commandbutton *cb_5;  // "关闭"
    QWidget *ole_1;          // an unused picture place, hidden

private:
    void cb_1_clicked();  // 员工刷新: reloads the list
    void cb_2_clicked();  // 刷新: shows the selected operator's photo
    void cb_3_clicked();  // 修改员工照片
    QString selectedName() const;
    bool showPhoto(const QString &path);
};
