/*
 * Gives the login window English captions and messages, while the login itself stays that of the
 * base class. englishCaptions collects the texts, with those of buttonTexts for the OK button, and
 * the base constructor builds the window from them. The constructor body then sets the hidden
 * buttons' texts again and adds a hint label of its own. Both text functions are static because
 * they run before the object exists.
 */
#include "app/w_login_e.h"

#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QGridLayout>
#include <QLabel>

w_login::Captions w_login_e::englishCaptions()
{
    w_login::Captions captions;
    captions.title = QStringLiteral("User login");
    captions.user = QStringLiteral("Login name:");
    captions.password = QStringLiteral("Password:");
    captions.ok = QStringLiteral("Ok(&Y)");
    captions.cancel = QStringLiteral("Cancel(&N)");
    captions.hint.clear();  // st_4 stays empty; the hint stands in st_3
    captions.buttonTexts = buttonTexts();
    return captions;
}

login::Texts w_login_e::buttonTexts()
{
    // A place marker keeps its meaning from text to text: %3 is the cashier on duty and %4 the
    // starting time. onDuty names no other cashier, so it goes from %2 straight to %4.
    login::Texts texts;
    texts.retryTitle = QStringLiteral("information");
    texts.dutyTitle = QStringLiteral("Information");
    texts.retry = QStringLiteral("password error,please input again!");
    texts.onDuty = QStringLiteral("〖%1〗you are the cashier of 〖%2〗,starting time：%4");
    texts.otherOnDutyWithRight = QStringLiteral("〖%1〗login successfully，although your login account has the right of cashier ，\n"
                                                "but operator of 〖%2〗 is [%3].by the normal work shift,"
                                                "you can get the right of cashier,\nyou have not the right of cashier if login now.");
    texts.otherOnDuty = QStringLiteral("〖%1〗login successfully，the cashier of 〖%2〗is [%3]，\nstarting time is %4");
    texts.noTerminalWithRight = QStringLiteral("〖%1〗login successfully，although your login account has the right of cashier ，\n"
                                               "But the station is not the terminal or has not been registered to the terminal,"
                                               "you have not the right of cashier if login now.");
    texts.loggedIn = QStringLiteral("〖%1〗login successfully");
    return texts;
}

w_login_e::w_login_e(QWidget *parent) : w_login(QString::fromLatin1(names::w_login_e), englishCaptions(), parent)
{
    // The hidden default and cancel buttons keep their Chinese texts.
    cb_1->setText(QStringLiteral("确定(&Y)"));
    cb_2->setText(QStringLiteral("取消(&N)"));
    cb_2->setTag(QStringLiteral("取消(&N)"));

    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPointSize(9);
    st_4->setFont(hintFont);
    st_3 = new QLabel(QStringLiteral("Presses the F2 key registrationo onstage terminal"), this);
    st_3->setObjectName(QStringLiteral("st_3"));
    st_3->setFont(hintFont);
    st_3->setPalette(st_4->palette());
    // The base grid has 4 rows and 3 columns, so the hint lands in row 4 and spans all 3. Asking
    // the grid for its size keeps this right when the base layout gains a row.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(st_3, grid->rowCount(), 0, 1, grid->columnCount());
}
