/*
 * Builds the operator login window and carries a login attempt from the button click to its
 * result. onOpen resets the tries, empties the password and fills the operator list from the
 * database. A click goes through runLogin, which trims the input and calls login::check;
 * finishLogin then turns the outcome into another try, the end of the program, a closed window or
 * the main window. runLogin is virtual and finishLogin stands apart from it, so a derived login
 * can prepare in its own way and still end in the same one.
 */
#include "app/w_login.h"

#include "app/w_ztzdpz.h"
#include "hotel/pending_saves.h"

#include "platform/controls.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "shell/w_main.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

w_login::w_login(QWidget *parent) : w_login(QString::fromLatin1(names::w_login), Captions(), parent) {}

// Derived logins pass their own window name and captions here. m_captions has to be a copy: the
// callers pass a temporary, while runLogin reads buttonTexts long after construction.
w_login::w_login(const QString &windowName, const Captions &captions, QWidget *parent)
    : SheetWindow(windowName, parent), m_captions(captions)
{
    setFrameSheet(false);
    setWindowTitle(captions.title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(9);

    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setPixmap(QPixmap(paths::inProgramFolder(QStringLiteral("images/login.gif"))));
    st_1 = new QLabel(captions.user, this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setFont(labelFont);
    ddlb_1 = new nvo_color_dropdownlist(this);
    ddlb_1->setObjectName(QStringLiteral("ddlb_1"));
    st_2 = new QLabel(captions.password, this);
    st_2->setObjectName(QStringLiteral("st_2"));
    st_2->setFont(labelFont);
    sle_1 = new nvo_color_singlelineedit(this);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    ui::makePasswordField(sle_1);
    st_1->setBuddy(ddlb_1);
    st_2->setBuddy(sle_1);
    cb_3 = new uo_commandbutton(captions.ok, this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_4 = new uo_commandbutton(captions.cancel, this);
    cb_4->setObjectName(QStringLiteral("cb_4"));
    for (QWidget *button : {cb_3, cb_4})
        ui::setTypeSize(button, QStringLiteral("宋体"), 9);
    // Hidden: Enter that no control takes runs the default button, Esc the cancel button.
    cb_1 = new uo_imflatbutton(captions.ok, this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setDefault(true);
    cb_1->hide();
    cb_2 = new uo_imflatbutton(captions.cancel, this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->setCancel(true);
    cb_2->setTag(captions.cancel);
    cb_2->hide();
    st_4 = new QLabel(captions.hint, this);
    st_4->setObjectName(QStringLiteral("st_4"));
    QPalette blue = st_4->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    st_4->setPalette(blue);

    // The picture takes column 0 of rows 0 to 2, and the hint spans all three columns of row 3.
    // The grid thus counts 4 rows and 3 columns, so a derived window that adds a widget at
    // rowCount() gets row 4.
    auto *grid = new QGridLayout(this);
    grid->addWidget(p_1, 0, 0, 3, 1);
    grid->addWidget(st_1, 0, 1);
    grid->addWidget(ddlb_1, 0, 2);
    grid->addWidget(st_2, 1, 1);
    grid->addWidget(sle_1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);
    grid->addLayout(buttons, 2, 1, 1, 2);
    grid->addWidget(st_4, 3, 0, 1, 3);
    grid->setColumnMinimumWidth(2, units::toPixelsX(800));
    setTabOrder(ddlb_1, sle_1);
    setTabOrder(sle_1, cb_3);
    setTabOrder(cb_3, cb_4);

    // activated comes only from a choice made by the user, so setting the index in fillOperators
    // does not move the focus.
    connect(ddlb_1, &QComboBox::activated, this, [this] { sle_1->setFocus(); });
    ui::selectOnEntry(sle_1);
    // The lambdas call runLogin virtually at click time, so an override is reached although the
    // connection is made in the base constructor.
    connect(cb_3, &QPushButton::clicked, this, [this] { runLogin(login::Key::Button); });
    connect(cb_1, &QPushButton::clicked, this, [this] { runLogin(login::Key::Enter); });
    // The two buttons are of different classes, so the list has to spell out its element type.
    for (QPushButton *cancel : std::initializer_list<QPushButton *>{cb_4, cb_2})
        connect(cancel, &QPushButton::clicked, this, [this] { closeLater(); });
}

bool w_login::fillOperators()
{
    ddlb_1->clear();
    Transaction &sqlca = db::sqlca();
    const QList<Row> rows = sqlca.select(QStringLiteral("SELECT 姓名 FROM 操作员工表"));
    // -1 marks a failed read. An operator table without rows is no failure: the list just stays
    // empty and the window stays open.
    if (sqlca.sqlcode == -1) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级资料读取失败，请与系统管理员联系"), msg::Icon::StopSign);
        return false;
    }
    for (const Row &row : rows)
        ddlb_1->addItem(text::trimSpaces(row.text(QStringLiteral("姓名"))));
    const QString preset = ini::profileString(tavrinel().ini_file, QStringLiteral("sys"), QStringLiteral("login"));
    // findText gives -1 for a name that is not in the list, and index -1 leaves nothing selected.
    // It is set even then, because a combo box selects its first item by itself when items are
    // added.
    const int index = ddlb_1->findText(preset);
    ddlb_1->setCurrentIndex(index);
    return true;
}

void w_login::onOpen()
{
    tretry = 3;
    sle_1->clear();
    sle_1->setFocus();
    if (!fillOperators())
        closeLater();
}

void w_login::runLogin(login::Key key)
{
    // Only the visible button uses the window's own messages; Enter gets the default ones. The
    // trimmed values are written back and read again from the controls, so the check sees what the
    // window shows.
    const login::Texts texts = key == login::Key::Button ? m_captions.buttonTexts : login::Texts();
    ddlb_1->setCurrentText(text::trimSpaces(ddlb_1->currentText()));
    sle_1->setText(text::trimSpaces(sle_1->text()));
    finishLogin(login::check(key, ddlb_1->currentText(), sle_1->text(), tretry, texts));
}

void w_login::finishLogin(login::Outcome outcome)
{
    // Retry keeps this window open, Refused ends the whole program, and Failed closes just this
    // window.
    switch (outcome) {
    case login::Outcome::Retry:
        sle_1->setFocus();
        break;
    case login::Outcome::Refused:
        program::end();
        break;
    case login::Outcome::Failed:
        closeLater();
        break;
    case login::Outcome::LoggedIn:
        // A store's card saves left pending by a program that stopped between its two commits,
        // or by a commit whose outcome could not be told.
        pending_saves::resolveAndTell();
        w_main::open();
        closeLater();
        break;
    }
}

void w_login::keyPressEvent(QKeyEvent *event)
{
    // A PC that has a terminal name already is only told that name; the registration window opens
    // from here only while the name is empty. F2 stops here, other keys go on to the base class.
    if (event->key() == Qt::Key_F2) {
        const QString terminal = terminalName();
        if (terminal.isEmpty())
            windows::open(new w_ztzdpz(this));
        else
            msg::messageBox(QStringLiteral("提示"), QStringLiteral("本机已注册总台终端,终端名称为:") + terminal);
        return;
    }
    SheetWindow::keyPressEvent(event);
}
