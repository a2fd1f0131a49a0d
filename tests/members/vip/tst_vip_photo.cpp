#include "fault_sweep.h"
#include "hotel/photos.h"
#include "members/vip/w_picxg.h"
#include "profile_window.h"

#include <QTest>

// The photo window as the profile window's "修改照片" opens it in modify mode: the stored photo
// shown, a picture file chosen and stored with its flag in one operation, handed back to the
// profile window; what cannot be shown is refused, a cancel stores nothing, a failure keeps the
// window open. In chain mode the photo lands in the head office's database only.
namespace {

using profile_window::Window;
using profile_window::shownColour;
using member_desk::Desk;

const QString kNumber = QStringLiteral("261201001");
const QString kPhotoWindow = QString::fromLatin1(names::w_picxg);

// The customer's stored photo and flag.
QByteArray storedPhoto(Desk &desk)
{
    return desk.memberScalar(QStringLiteral("SELECT photo FROM u_vipkh WHERE vipbh = ?"), {kNumber}).toByteArray();
}
QString storedFlag(Desk &desk)
{
    return desk.memberScalar(QStringLiteral("SELECT pic_flag FROM u_vipkh WHERE vipbh = ?"), {kNumber}).toString();
}

QColor shownIn(ResponseWindow &window)
{
    return shownColour(driver::child<QLabel>(window, QStringLiteral("p_1")));
}

// The customer, with `photo` stored when given, in the profile window in modify mode.
struct Modifying {
    explicit Modifying(bool chain, const QByteArray &photo = {}) : desk({.chain = chain})
    {
        if (!desk.isReady())
            return;
        desk.settings.writeProgramFile(photos::kPlaceholderFile, pictureBytes("BMP", Qt::gray));
        if (!desk.members().vip(kNumber, QStringLiteral("赵六"), {.photo = photo}).ok())
            return;
        v.emplace(desk);
        ready = v->w && v->click("cb_5") && v->mode() == QStringLiteral("modify");
    }
    Desk desk;
    std::optional<Window> v;
    bool ready = false;
    QTemporaryDir folder;
};

} // namespace

class VipPhotoTest : public QObject {
    Q_OBJECT
private slots:
    // "修改照片" opens the photo window only in modify mode, for the number shown.
    void opensOnlyInModifyMode()
    {
        {
            Desk desk;
            REQUIRE_MEMBER_DESK(desk);
            QVERIFY(desk.members().vip(kNumber, QStringLiteral("赵六")).ok());
            Window v(desk);
            QVERIFY(v.w);
            QVERIFY(v.click("cb_1"));
            QVERIFY(v.click("cb_2"));
            QVERIFY(v.click("cb_1"));
            QCOMPARE(desk.responses.opened(), QStringList());
            QCOMPARE(desk.messages.count(), 0);
        }
        Modifying m(false);
        REQUIRE_MEMBER_DESK(m.desk);
        QVERIFY(m.ready);
        QString title;
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) { title = window.windowTitle(); });
        QVERIFY(m.v->click("cb_1"));
        QCOMPARE(m.desk.responses.opened(), QStringList{kPhotoWindow});
        QCOMPARE(title, QStringLiteral("更改图片文件"));
    }

    // The stored photo is shown (none, not the placeholder, for a customer without one); the
    // chosen file replaces it on screen, "确定" stores its bytes unchanged with the flag and
    // the profile window shows it.
    void aChosenPictureIsStoredAndShown_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QColor>("shownBefore");
        QTest::newRow("no photo yet") << false << QByteArray() << QColor();
        QTest::newRow("a photo, chain") << true << pictureBytes("BMP", Qt::blue) << QColor(Qt::blue);
    }
    void aChosenPictureIsStoredAndShown()
    {
        QFETCH(bool, chain);
        QFETCH(QByteArray, before);
        QFETCH(QColor, shownBefore);
        Modifying m(chain, before);
        REQUIRE_MEMBER_DESK(m.desk);
        QVERIFY(m.ready);
        const QByteArray chosen = pictureBytes("PNG", Qt::red);
        const QString path = profile_window::writeFile(m.folder, QStringLiteral("赵六.jpg"), chosen);
        bool closed = false;
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            QCOMPARE(shownIn(window), shownBefore);
            m.desk.files.answer(path);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QCOMPARE(shownIn(window), QColor(Qt::red));
            QCOMPARE(storedPhoto(m.desk), before);
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            closed = window.closeRequested();
        });
        QVERIFY(m.v->click("cb_1"));
        QVERIFY(closed);
        QCOMPARE(m.desk.files.titles(), QStringList{QStringLiteral("选择照片文件")});
        QCOMPARE(m.desk.files.filters(),
                 QStringList{QStringLiteral("BMP files(*.bmp);;JPEG files(*.jpeg);;JPG files(*.jpg);;GIF files(*.gif)")});
        QCOMPARE(storedPhoto(m.desk), chosen);
        QCOMPARE(storedFlag(m.desk), QStringLiteral("1"));
        QCOMPARE(m.v->photo(), QColor(Qt::red));
        QCOMPARE(m.desk.messages.count(), 0);
        if (chain)
            QCOMPARE(m.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt(), 0);
    }

    // A file that cannot be shown (empty, missing, not a picture) is refused with a message and
    // never stored; a picture chosen before stays pending and is what "确定" stores.
    void aFileThatCannotBeShownIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("chosenBefore");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << "empty.bmp" << QByteArray("") << false << photos::kUnreadable;
        QTest::newRow("missing") << "" << QByteArray() << false << photos::kUnreadable;
        QTest::newRow("not a picture, after one") << "note.gif" << QByteArray("GIF89a, but text") << true << photos::kNotAPicture;
    }
    void aFileThatCannotBeShownIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, chosenBefore);
        QFETCH(QString, refusal);
        Modifying m(false);
        REQUIRE_MEMBER_DESK(m.desk);
        QVERIFY(m.ready);
        const QByteArray good = pictureBytes("BMP", Qt::red);
        const QString refused = file.isEmpty() ? m.folder.filePath(QStringLiteral("gone.bmp"))
                                               : profile_window::writeFile(m.folder, file, bytes);
        QVERIFY(!refused.isEmpty());
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            if (chosenBefore) {
                m.desk.files.answer(profile_window::writeFile(m.folder, QStringLiteral("good.bmp"), good));
                QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            }
            m.desk.files.answer(refused);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QCOMPARE(m.desk.messages.count(), 1);
            QCOMPARE(m.desk.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(m.desk.messages.last().text, refusal);
            QCOMPARE(shownIn(window), chosenBefore ? QColor(Qt::red) : QColor());
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            QVERIFY(window.closeRequested());
        });
        QVERIFY(m.v->click("cb_1"));
        QCOMPARE(storedPhoto(m.desk), chosenBefore ? good : QByteArray());
        QCOMPARE(storedFlag(m.desk), chosenBefore ? QStringLiteral("1") : QString());
    }

    // "取消" after a choice, and "确定" before any, store nothing; a cancelled file dialog keeps
    // the earlier choice on screen. The profile window keeps its photo.
    void nothingChosenOrCancelledStoresNothing()
    {
        Modifying m(false, pictureBytes("BMP", Qt::blue));
        REQUIRE_MEMBER_DESK(m.desk);
        QVERIFY(m.ready);
        const QString path = profile_window::writeFile(m.folder, QStringLiteral("red.bmp"), pictureBytes("BMP", Qt::red));
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            m.desk.files.answer(path).answer(QString());
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            QCOMPARE(shownIn(window), QColor(Qt::red));
            QVERIFY(driver::click(window, QStringLiteral("cb_3")));
            QVERIFY(window.closeRequested());
        });
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            QVERIFY(window.closeRequested());
        });
        QVERIFY(m.v->click("cb_1"));
        QVERIFY(m.v->click("cb_1"));
        QCOMPARE(m.desk.responses.opened(), (QStringList{kPhotoWindow, kPhotoWindow}));
        QCOMPARE(storedPhoto(m.desk), pictureBytes("BMP", Qt::blue));
        QCOMPARE(m.v->photo(), QColor(Qt::blue));
        QCOMPARE(m.desk.messages.count(), 0);
    }

    // A fault at the store's statement or its commit: "错误信息:" with the database's text,
    // nothing stored, the window open with the picture pending; "确定" again stores it.
    void aFailedStoreKeepsTheWindowOpen_data() { profile_window::addChainColumn(); }
    void aFailedStoreKeepsTheWindowOpen()
    {
        QFETCH(bool, chain);
        Modifying m(chain);
        REQUIRE_MEMBER_DESK(m.desk);
        QVERIFY(m.ready);
        const QByteArray chosen = pictureBytes("BMP", Qt::red);
        const QString path = profile_window::writeFile(m.folder, QStringLiteral("red.bmp"), chosen);
        m.desk.responses.on(kPhotoWindow, [&](ResponseWindow &window) {
            m.desk.files.answer(path);
            QVERIFY(driver::click(window, QStringLiteral("cb_1")));
            const faults::Result swept = faults::sweep(
                m.desk.sqlhy(),
                [&] {
                    m.desk.messages.clear();
                    driver::click(window, QStringLiteral("cb_2"));
                },
                [&](const QString &where) {
                    const msg::Box told = m.desk.messages.last();
                    const bool ok = m.desk.messages.count() == 1 && told.title == QStringLiteral("错误信息:")
                                    && told.icon == msg::Icon::Information && told.text.contains(Transaction::kInjectedFault)
                                    && !window.closeRequested() && shownIn(window) == QColor(Qt::red);
                    if (!ok)
                        qWarning("%s: %s", qPrintable(where), qPrintable(m.desk.messages.texts().join(QLatin1String(" / "))));
                    return ok;
                });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            QCOMPARE(swept.statements, 1);
            QVERIFY(window.closeRequested());
        });
        QVERIFY(m.v->click("cb_1"));
        QCOMPARE(storedPhoto(m.desk), chosen);
        QCOMPARE(storedFlag(m.desk), QStringLiteral("1"));
        QCOMPARE(m.v->photo(), QColor(Qt::red));
    }
};

QTEST_MAIN(VipPhotoTest)
#include "tst_vip_photo.moc"
