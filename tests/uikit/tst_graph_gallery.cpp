/*
 * Checks a picker of graph types laid out as a grid of three rows and six columns. Grid arithmetic
 * and cell names are tested through static functions, and the rest through mouse and key events
 * sent to a real window. Host puts the gallery in a dialog and turns a row and column into a click
 * position, and Gallery counts beeps. Tests then read the choice back with uf_query_gallery(),
 * whose return value and three output arguments behave differently for a valid, a missing and a
 * refused choice. The last test swaps the program folder and the current folder to see which
 * picture file is used.
 */
#include "platform/units.h"
#include "test_environment.h"
#include "uikit/u_graph_gallery.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// Replaces the audible beep with a counter, so a test can tell exactly how many clicks were
// refused.
class Gallery : public u_graph_gallery {
public:
    using u_graph_gallery::u_graph_gallery;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// The gallery at the top left of a response window, driven with the mouse through the window.
struct Host {
    // The window must be shown here, because windowHandle(), which the click helpers use, is null
    // until the native window exists. The gallery sits at the window's corner and the window takes
    // its size, so every thumbnail can be reached.
    Host()
    {
        gallery = new Gallery(&window);
        window.resize(gallery->size());
        window.show();
    }

    // Found by object name; if the gallery renamed this child, the result would be null and
    // atPicture() would dereference it.
    QLabel *picture() const { return gallery->findChild<QLabel *>(QStringLiteral("p_gallery")); }
    QLabel *label() const { return gallery->findChild<QLabel *>(QStringLiteral("st_1")); }
    // Clicks are sent to the window, not to the label, so label pixels have to be mapped to window
    // coordinates first.
    QPoint atPicture(QPoint pixels) const { return picture()->mapTo(&window, pixels); }
    // The middle of a cell's thumbnail, window coordinates.
    QPoint cell(int row, int col) const
    {
        // Cells are 287 by 308 units, starting at (25, 30). For row 1, column 1 this gives (169,
        // 184), half a cell back from the far corner at (312, 338); for row 3, column 6 it gives
        // (1604, 800).
        return atPicture(QPoint(units::toPixelsX(25 + 287 * col - 143), units::toPixelsY(30 + 308 * row - 154)));
    }
    // Two pixels in from the picture's corner, which lies in the margin before unit 25 across and
    // unit 30 down, where the grid starts.
    QPoint outside() const { return atPicture(QPoint(2, 2)); }
    void click(QPoint pos) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, pos); }
    void doubleClick(QPoint pos) { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, pos); }

    // Owns the gallery as its child widget, so destroying the host deletes both.
    QDialog window;
    Gallery *gallery;
};

// Works in another current folder while it lives.
struct CurrentFolder {
    // The member initialiser of previous runs before this body, so the old folder is recorded
    // before the change.
    explicit CurrentFolder(const QString &folder) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    QString previous = QDir::currentPath();
};

// Encodes a one-colour bitmap in memory, as large as the drawn picture is expected to be.
QByteArray bmpFilled(const QColor &colour)
{
    QImage image(392, 248, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, since a buffer has no file extension to derive it from.
    image.save(&buffer, "BMP");
    return buffer.data();
}

} // namespace

class GraphGalleryTest : public QObject {
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
    void cells_data();
    void cells();
    void clickSelectsCell_data();
    void clickSelectsCell();
    void nothingChosenIsRefused();
    void outsideClickKeepsChoice();
    void emptyPlaceIsRefused();
    void doubleClickConfirms_data();
    void doubleClickConfirms();
    void buttonsRaiseEvents();
    void pictureFromProgramFolder();
};

// Probes both sides of each outer edge and some inner borders. Column n starts at 25 + 287 * (n -
// 1), so column 6 starts at 1460 and the grid ends at 1746; row 3 starts at 30 + 308 * 2 = 646 and
// ends at 953.
void GraphGalleryTest::hitTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");  // 0: outside the grid
    QTest::addColumn<int>("col");
    QTest::newRow("first unit") << 25 << 30 << 1 << 1;
    QTest::newRow("left of grid") << 24 << 30 << 0 << 0;
    QTest::newRow("above grid") << 25 << 29 << 0 << 0;
    QTest::newRow("last unit") << 1746 << 953 << 3 << 6;
    QTest::newRow("right of grid") << 1747 << 953 << 0 << 0;
    QTest::newRow("below grid") << 1746 << 954 << 0 << 0;
    QTest::newRow("column 1 end") << 311 << 100 << 1 << 1;
    QTest::newRow("column 2 start") << 312 << 100 << 1 << 2;
    QTest::newRow("column 5 end") << 1459 << 100 << 1 << 5;
    QTest::newRow("column 6 start") << 1460 << 100 << 1 << 6;
    QTest::newRow("row 1 end") << 100 << 337 << 1 << 1;
    QTest::newRow("row 2 start") << 100 << 338 << 2 << 1;
    QTest::newRow("row 2 end") << 100 << 645 << 2 << 1;
    QTest::newRow("row 3 start") << 100 << 646 << 3 << 1;
    // The place without a graph still counts as a cell for the hit test; refusing it is left to
    // the click, as emptyPlaceIsRefused() shows.
    QTest::newRow("empty place") << 1600 << 500 << 2 << 6;
    QTest::newRow("picture corner") << 0 << 0 << 0 << 0;
}

void GraphGalleryTest::hitTest()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, row);
    QFETCH(int, col);
    const std::optional<u_graph_gallery::Cell> cell = u_graph_gallery::hitTest(x, y);
    // A miss is an empty optional, so the expected column of such a row is not looked at.
    QCOMPARE(cell.has_value(), row != 0);
    if (cell) {
        QCOMPARE(cell->row, row);
        QCOMPARE(cell->col, col);
    }
}

void GraphGalleryTest::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    // Type name and caption for each cell. Cell (2, 6) has the type "error" but still a caption,
    // so labelText() alone can't tell that the cell is unusable.
    const char *rows[3][6][2] = {
        {{"areagraph", "Area"}, {"bargraph", "Bar"}, {"colgraph", "Column"}, {"linegraph", "Line"},
         {"piegraph", "Pie"}, {"scattergraph", "Scatter"}},
        {{"area3d", "Area"}, {"bar3dgraph", "Bar"}, {"col3dgraph", "Column"}, {"line3d", "Line"},
         {"pie3d", "Pie"}, {"error", "Scatter"}},
        {{"barstackgraph", "Bar"}, {"colstackgraph", "Column"}, {"bar3dobjgraph", "Bar"},
         {"col3dobjgraph", "Column"}, {"barstack3dobjgraph", "Bar"}, {"colstack3dobjgraph", "Column"}},
    };
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 6; ++col) {
            // Cells count from 1 and the array from 0, so (2, 6) is rows[1][5].
            const auto &cell = rows[row - 1][col - 1];
            QTest::addRow("%d,%d", row, col) << row << col << QString::fromLatin1(cell[0])
                                             << QString::fromLatin1(cell[1]);
        }
    }
}

void GraphGalleryTest::cells()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, type);
    QFETCH(QString, label);
    QCOMPARE(u_graph_gallery::typeName(row, col), type);
    QCOMPARE(u_graph_gallery::labelText(row, col), label);
    // Over the caption of the cell's thumbnail.
    QCOMPARE(u_graph_gallery::labelPosition(row, col), QPoint(287 * col - 189, 318 * row - 50));
}

void GraphGalleryTest::clickSelectsCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("2D area") << 1 << 1 << "areagraph" << "Area";
    QTest::newRow("2D scatter") << 1 << 6 << "scattergraph" << "Scatter";
    QTest::newRow("3D pie") << 2 << 5 << "pie3d" << "Pie";
    QTest::newRow("solid bar") << 3 << 3 << "bar3dobjgraph" << "Bar";
    QTest::newRow("stacked solid column") << 3 << 6 << "colstack3dobjgraph" << "Column";
}

void GraphGalleryTest::clickSelectsCell()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, type);
    QFETCH(QString, label);
    Host host;
    // Input goes through the native window, so the window has to be on screen before the first
    // click.
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QVERIFY(host.label()->isHidden());

    host.click(host.cell(row, col));
    QVERIFY(host.label()->isVisible());
    QCOMPARE(host.label()->text(), label);
    const QPoint at = u_graph_gallery::labelPosition(row, col);
    // labelPosition() is relative to the gallery's contents area, so the frame's offset is added
    // before comparing with the real geometry.
    QCOMPARE(host.label()->geometry(),
             units::rect(at.x(), at.y(), 201, 68).translated(host.gallery->contentsRect().topLeft()));
    QCOMPARE(host.gallery->beeps, 0);

    int chosenRow = 0;
    int chosenCol = 0;
    QString chosenType;
    QCOMPARE(host.gallery->uf_query_gallery(chosenRow, chosenCol, chosenType), 1);
    QCOMPARE(chosenRow, row);
    QCOMPARE(chosenCol, col);
    QCOMPARE(chosenType, type);
}

void GraphGalleryTest::nothingChosenIsRefused()
{
    Gallery gallery;
    // Values no refusal should leave behind: row and column must be reset to 0, while the type
    // must stay untouched.
    int row = 9;
    int col = 9;
    QString type = QStringLiteral("kept");
    QCOMPARE(gallery.uf_query_gallery(row, col, type), 0);
    QCOMPARE(row, 0);
    QCOMPARE(col, 0);
    QCOMPARE(type, QStringLiteral("kept"));
}

// A click outside the grid hides the caption and beeps, yet the earlier cell remains the answer of
// the query.
void GraphGalleryTest::outsideClickKeepsChoice()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    host.click(host.cell(1, 1));
    host.click(host.outside());
    QVERIFY(host.label()->isHidden());
    QCOMPARE(host.gallery->beeps, 1);

    int row = 0;
    int col = 0;
    QString type;
    QCOMPARE(host.gallery->uf_query_gallery(row, col, type), 1);
    QCOMPARE(type, QStringLiteral("areagraph"));
    QCOMPARE(row, 1);
    QCOMPARE(col, 1);
}

void GraphGalleryTest::emptyPlaceIsRefused()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    host.click(host.cell(1, 3));
    // This cell's type is "error". The click beeps once and replaces the valid choice, so the
    // query returns 0 but still reports the refused row and column.
    host.click(host.cell(2, 6));
    QVERIFY(host.label()->isHidden());
    QCOMPARE(host.gallery->beeps, 1);

    // The earlier valid choice is gone.
    int row = 0;
    int col = 0;
    QString type = QStringLiteral("kept");
    QCOMPARE(host.gallery->uf_query_gallery(row, col, type), 0);
    QCOMPARE(row, 2);
    QCOMPARE(col, 6);
    QCOMPARE(type, QStringLiteral("kept"));

    // A valid cell afterwards is accepted again.
    host.click(host.cell(3, 2));
    QVERIFY(host.label()->isVisible());
    QCOMPARE(host.gallery->uf_query_gallery(row, col, type), 1);
    QCOMPARE(type, QStringLiteral("colstackgraph"));
}

void GraphGalleryTest::doubleClickConfirms_data()
{
    QTest::addColumn<bool>("chooseFirst");   // (1, 4) chosen before the double click
    QTest::addColumn<bool>("onThumbnail");   // (3, 5), else outside the grid
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("type");
    QTest::newRow("on a thumbnail") << false << true << 0 << 1 << "barstack3dobjgraph";
    QTest::newRow("on a thumbnail, replacing a choice") << true << true << 0 << 1 << "barstack3dobjgraph";
    // gallery_ok is raised even without a choice; the host learns of it only from the query
    // returning 0.
    QTest::newRow("outside, nothing chosen") << false << false << 1 << 0 << "";
    QTest::newRow("outside, earlier choice") << true << false << 1 << 1 << "linegraph";
}

void GraphGalleryTest::doubleClickConfirms()
{
    QFETCH(bool, chooseFirst);
    QFETCH(bool, onThumbnail);
    QFETCH(int, beeps);
    QFETCH(int, result);
    QFETCH(QString, type);
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    if (chooseFirst)
        host.click(host.cell(1, 4));
    // The host asks for the choice when the gallery confirms.
    int confirmed = 0;
    // Differs from both results of the query, so a handler that did not run can't pass for a
    // refusal.
    int answer = -1;
    QString chosenType;
    // The query runs inside the signal, so the double click must have stored its cell before
    // gallery_ok is emitted.
    connect(host.gallery, &u_graph_gallery::gallery_ok, this, [&] {
        ++confirmed;
        int row = 0;
        int col = 0;
        answer = host.gallery->uf_query_gallery(row, col, chosenType);
    });

    host.doubleClick(onThumbnail ? host.cell(3, 5) : host.outside());
    QCOMPARE(confirmed, 1);
    QCOMPARE(host.gallery->beeps, beeps);
    QCOMPARE(answer, result);
    QCOMPARE(chosenType, type);
}

void GraphGalleryTest::buttonsRaiseEvents()
{
    Host host;
    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    QSignalSpy ok(host.gallery, &u_graph_gallery::gallery_ok);
    QSignalSpy cancel(host.gallery, &u_graph_gallery::gallery_cancel);
    auto *okButton = host.gallery->findChild<QPushButton *>(QStringLiteral("cb_ok"));
    auto *cancelButton = host.gallery->findChild<QPushButton *>(QStringLiteral("cb_cancel"));
    QCOMPARE(okButton->text(), QStringLiteral("确定"));
    QCOMPARE(cancelButton->text(), QStringLiteral("取消"));
    QVERIFY(okButton->isDefault());

    // A mouse click on a button arrives posted, after the release.
    QTest::mouseClick(okButton, Qt::LeftButton);
    QCOMPARE(ok.count(), 0);
    QTRY_COMPARE(ok.count(), 1);
    QCOMPARE(cancel.count(), 0);
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_COMPARE(cancel.count(), 1);

    // Escape is the cancel button; the window stays open for its host to close.
    QTest::keyClick(host.gallery, Qt::Key_Escape);
    // No waiting here: the key raises the signal directly. A QDialog that received Escape itself
    // would reject and hide, so the visibility check shows that the gallery kept the key.
    QCOMPARE(cancel.count(), 2);
    QCOMPARE(ok.count(), 1);
    QVERIFY(host.window.isVisible());
}

void GraphGalleryTest::pictureFromProgramFolder()
{
    TemporarySettings settings;
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("images"));
    {
        // The inner scope closes the file, so its contents are on disk before a gallery is made.
        QFile stray(QDir(elsewhere.path()).filePath(QStringLiteral("images/graphtype.bmp")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(bmpFilled(Qt::green));
    }
    // Declared after the temporary folder, so the old current folder is restored before that one
    // is removed.
    CurrentFolder current(elsewhere.path());

    // No picture in the program folder: the drawn one, whatever the current folder holds.
    const QImage drawn = u_graph_gallery::drawnGalleryImage();
    QCOMPARE(drawn.size(), QSize(392, 248));
    {
        Gallery gallery;
        QLabel *picture = gallery.findChild<QLabel *>(QStringLiteral("p_gallery"));
        // Both sides are converted because images in different pixel formats don't compare equal.
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 drawn.convertToFormat(QImage::Format_RGB32));
    }

    settings.writeProgramFile(QStringLiteral("images/graphtype.bmp"), bmpFilled(Qt::red));
    {
        // A new gallery, made after the file was written. Red means the program folder's picture
        // was used, green would mean the current folder's.
        Gallery gallery;
        QLabel *picture = gallery.findChild<QLabel *>(QStringLiteral("p_gallery"));
        QCOMPARE(picture->pixmap().toImage().pixelColor(100, 100), QColor(Qt::red));
    }
}

// Supplies main() with an application object. The class with Q_OBJECT is defined in this source
// file, so its moc output has to be included at the end.
QTEST_MAIN(GraphGalleryTest)
#include "tst_graph_gallery.moc"
