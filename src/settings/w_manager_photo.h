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

    QGroupBox *gb_1;
    QLabel *st_1;
    QListWidget *lb_1;
    QLabel *st_2;
    // The photo; its property "picturename" holds the file shown.
    QLabel *p_1;
    QLabel *st_3;
    QLabel *st_4;
    QGroupBox *gb_2;
    QGroupBox *gb_3;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
    uo_commandbutton *cb_3;
    uo_commandbutton *cb_5;
    QWidget *ole_1;

private:
    void cb_1_clicked();  // 员工刷新: reloads the list
    void cb_2_clicked();  // 刷新: shows the selected operator's photo
    void cb_3_clicked();  // 修改员工照片
    QString selectedName() const;
    bool showPhoto(const QString &path);
};
