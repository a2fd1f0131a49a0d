#pragma once

#include "platform/dw_predicate.h"
#include "uikit/w_renskin.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace dw {
class DataWindow;
}

// "增加消费": the goods picker. Lists the offered items, narrowed to a category (ddlb_1) or to
// the items whose code, else whose pinyin initials, begin with the typed text (sle_1, at each
// key release); only a double-click on a row closes it handing back the row's item code. The
// close box hands back nothing. Reads only.
class w_xzsb : public w_renskin {
    Q_OBJECT
public:
    explicit w_xzsb(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void categoryChosen();  // selectionchanged of ddlb_1
    void search();          // keyup of sle_1
    void choose(int row);   // doubleclicked of dw_1
    // The offered items read again, then narrowed by `filter` (the stored filter left empty).
    void retrieveNarrowed(const dw::Predicate &filter);

    QGroupBox *gb_1;
    QPushButton *cb_1;  // 项目清单 (caption)
    QPushButton *cb_3;  // 项目编码/简拼: (caption)
    QLineEdit *sle_1;   // search text
    QPushButton *cb_9;  // 类别: (caption)
    QComboBox *ddlb_1;  // 全部商品 and the categories
    dw::DataWindow *dw_1;
    QString ls_xmbm;    // the chosen item code
};
