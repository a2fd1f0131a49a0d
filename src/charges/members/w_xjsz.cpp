#include "charges/members/w_xjsz.h"

#include "charges/members/names.h"
#include "charges/members/star_levels_data.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRowTop = 80;
constexpr int kRowStep = 120;
constexpr int kEditHeight = 84;

} // namespace

w_xjsz::w_xjsz(QWidget *parent) : ResponseWindow(names::w_xjsz, parent)
{
    setWindowTitle(QStringLiteral("会员星级标准设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2300), units::toPixelsY(880));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(40, 20, 2220, 660));
    int caption = 6;
    auto captionLabel = [this, &caption](const QString &text, int x, int y, int width) {
        const QByteArray name = "st_" + QByteArray::number(caption++);
        m_captions << ui::label(this, name.constData(), text, units::rect(x, y + 12, width, 64));
    };
    for (int rank = 0; rank < 5; ++rank) {
        const int y = kRowTop + rank * kRowStep;
        const QByteArray levelName = "st_" + QByteArray::number(rank + 1);
        QLabel *level = ui::label(this, levelName.constData(), star_levels::names().at(rank),
                                  units::rect(90, y, 250, kEditHeight));
        level->setFrameShape(QFrame::Box);
        level->setAlignment(Qt::AlignCenter);
        m_levelLabels << level;

        captionLabel(QStringLiteral("消费金额"), 390, y, 260);
        captionLabel(QStringLiteral("到"), 1080, y, 90);
        captionLabel(QStringLiteral("打折"), 1590, y, 150);
        captionLabel(QStringLiteral("%"), 2060, y, 90);
        const int fieldX[] = {660, 1170, 1750};
        const int fieldWidth[] = {400, 400, 300};
        for (int part = 0; part < 3; ++part) {
            const QByteArray name = "sle_" + QByteArray::number(rank * 3 + part + 1);
            m_edits << ui::make<QLineEdit>(this, name.constData(),
                                           units::rect(fieldX[part], y, fieldWidth[part], kEditHeight));
            ui::markNumeric(m_edits.last());
        }
        if (rank > 0)
            m_edits[rank * 3]->setReadOnly(true);
    }

    cb_1 = ui::named(new QPushButton(QStringLiteral("确定(&Q)"), this), "cb_1");
    cb_1->setGeometry(units::rect(1380, 720, 380, 100));
    cb_2 = ui::named(new QPushButton(QStringLiteral("退出(&E)"), this), "cb_2");
    cb_2->setGeometry(units::rect(1840, 720, 380, 100));
    // Enter in an edit follows the upper limit; it presses no button.
    cb_1->setAutoDefault(false);
    cb_2->setAutoDefault(false);
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(60, 720, 146, 100));

    for (int rank = 0; rank < 4; ++rank) {
        QLineEdit *upper = m_edits[rank * 3 + 1];
        connect(upper, &QLineEdit::editingFinished, this, [this, rank] { follow(rank); });
    }
    connect(cb_1, &QPushButton::clicked, this, &w_xjsz::save);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_xjsz::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    const std::optional<star_levels::Levels> levels = star_levels::readLevels(db::sqlca());
    if (!levels) {
        // Nothing shown is what the table holds: saving it would overwrite the bands.
        msg::messageBox(QStringLiteral("错误："), star_levels::kReadFailed + QLatin1Char('\n') + db::sqlca().sqlerrtext,
                        msg::Icon::StopSign);
        closeLater();
        return;
    }
    for (int rank = 0; rank < 5; ++rank) {
        const star_levels::Level &level = (*levels)[std::size_t(rank)];
        m_edits[rank * 3]->setText(QString::number(level.je1));
        m_edits[rank * 3 + 1]->setText(QString::number(level.je2));
        m_edits[rank * 3 + 2]->setText(QString::number(level.zk));
    }
}

void w_xjsz::follow(int rank)
{
    QLineEdit *upper = m_edits[rank * 3 + 1];
    if (!upper->isModified())
        return;
    upper->setModified(false);
    m_edits[(rank + 1) * 3]->setText(upper->text());
}

void w_xjsz::save()
{
    // An upper limit still being typed is followed before the edits are read.
    for (int rank = 0; rank < 4; ++rank)
        follow(rank);
    QStringList texts;
    for (const QLineEdit *edit : m_edits)
        texts << edit->text();
    const star_levels::Reading reading = star_levels::readTyped(texts);
    if (!reading.problem.isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), reading.problem);
        m_edits[reading.field]->setFocus();
        m_edits[reading.field]->selectAll();
        return;
    }
    if (star_levels::saveLevels(reading.levels))
        closeLater();
}
