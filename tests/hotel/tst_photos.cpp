/*
 * Stores pictures with a VIP's row and reads them back, then tries what has to be refused.
 * photos::store works inside an Operation that the test commits itself, while readPictureFile and
 * placeholder work on files without a database. Refusals are compared by their text, because that
 * tells an unreadable file from one that is no picture.
 */
#include "hotel/photos.h"
#include "message_recorder.h"
#include "picture_bytes.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Photos stored with their row: the file's bytes unchanged, the flag with them, refusals.
namespace {

// Adds a row without photo and flag and commits it, so it stands before the operation under test
// begins.
void addVip(Transaction &t, const QString &number)
{
    QVERIFY(t.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, ljjf) VALUES (?, '钱二', 0)"), {number}));
    QVERIFY(t.commit());
}

} // namespace

class PhotosTest : public QObject {
    Q_OBJECT
private slots:
    // Stored bytes come back unchanged, with the flag set; a second photo replaces the first.
    void storedBytesComeBackUnchanged()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        addVip(t, QStringLiteral("261220001"));
        // A row without a photo reads as an empty byte array, which is not the same as no value.
        QCOMPARE(photos::read(t, photos::kVips, QStringLiteral("261220001")), std::optional<QByteArray>(QByteArray()));

        // Two formats and two colours make the contents differ, so the second round would fail if
        // the first photo were still there.
        for (const QByteArray &bytes : {pictureBytes("BMP", Qt::red), pictureBytes("JPEG", Qt::blue)}) {
            Operation op(t);
            QVERIFY(photos::store(op, photos::kVips, QStringLiteral("261220001"), bytes));
            QVERIFY(op.commit());
            QCOMPARE(photos::read(t, photos::kVips, QStringLiteral("261220001")), std::optional<QByteArray>(bytes));
            QCOMPARE(database.scalar(QStringLiteral("SELECT pic_flag FROM u_vipkh")).toString(), QStringLiteral("1"));
        }
    }

    // What cannot be shown is never stored: an empty or undecodable file, a row that is gone.
    void refusesWhatCannotBeShown_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << QByteArray() << "261220001" << photos::kUnreadable;
        // The bytes begin like a GIF but cannot be decoded, so a familiar beginning is not enough
        // to be stored.
        QTest::newRow("not a picture") << QByteArray("GIF89a but not really") << "261220001" << photos::kNotAPicture;
        // The picture itself is valid here and the number is one that was never added, so the
        // refusal comes from the missing row.
        QTest::newRow("row gone") << pictureBytes("BMP", Qt::red) << "261220009" << "该记录已不存在，照片未保存！";
    }
    void refusesWhatCannotBeShown()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        addVip(database.sqlca(), QStringLiteral("261220001"));
        MessageRecorder messages;
        Operation op(database.sqlca());
        QVERIFY(!photos::store(op, photos::kVips, number, bytes));
        QCOMPARE(op.failureText(), refusal);
        // Counts rows with either column set: a refusal must not leave a flag without a photo or a
        // photo without its flag.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh WHERE photo IS NOT NULL OR pic_flag IS NOT NULL")).toInt(), 0);
    }

    // Files: a picture is taken as it is; an empty, missing or undecodable file is refused.
    void chosenFiles()
    {
        QTemporaryDir folder;
        const QByteArray gif = pictureBytes("GIF", Qt::green);
        // The QFile closes at the end of the lambda, which writes out its buffer before the file
        // is read below.
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // If no GIF could be produced, BMP bytes go under the .gif name. The file must be accepted
        // either way, so name and content need not be of the same format.
        write(QStringLiteral("a.gif"), gif.isEmpty() ? pictureBytes("BMP", Qt::green) : gif);
        write(QStringLiteral("empty.bmp"), {});
        write(QStringLiteral("text.jpg"), "hello");
        QVERIFY(photos::readPictureFile(folder.filePath(QStringLiteral("a.gif"))).refusal.isEmpty());
        QVERIFY(!photos::readPictureFile(folder.filePath(QStringLiteral("a.gif"))).bytes.isEmpty());
        QCOMPARE(photos::readPictureFile(folder.filePath(QStringLiteral("empty.bmp"))).refusal, photos::kUnreadable);
        QCOMPARE(photos::readPictureFile(folder.filePath(QStringLiteral("missing.bmp"))).refusal, photos::kUnreadable);
        QCOMPARE(photos::readPictureFile(folder.filePath(QStringLiteral("text.jpg"))).refusal, photos::kNotAPicture);
        // Only a regular file with a picture's extension is read.
        write(QStringLiteral("picture.txt"), pictureBytes("BMP", Qt::green));
        // The folder has a picture's extension and so passes by name, but it is no regular file
        // and counts as unreadable. The .txt file is the reverse: a good picture refused for its
        // name.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
        QCOMPARE(photos::readPictureFile(folder.filePath(QStringLiteral("picture.txt"))).refusal, photos::kNotAPicture);
        QCOMPARE(photos::readPictureFile(folder.filePath(QStringLiteral("folder.bmp"))).refusal, photos::kUnreadable);
    }

    // The placeholder is the program folder's zp.bmp; none when it is missing.
    void placeholderOfTheProgramFolder()
    {
        TemporarySettings settings;
        // Asked once before the file exists and again after it is written, so an empty first
        // answer must not be kept for later calls.
        QVERIFY(photos::placeholder().isEmpty());
        const QByteArray bmp = pictureBytes("BMP", Qt::gray);
        settings.writeProgramFile(photos::kPlaceholderFile, bmp);
        QCOMPARE(photos::placeholder(), bmp);
    }
};

QTEST_MAIN(PhotosTest)
#include "tst_photos.moc"
