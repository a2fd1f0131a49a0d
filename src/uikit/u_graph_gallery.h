#pragma once

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

class QLabel;
class QPlainTextEdit;
class uo_imflatbutton;

// A gallery of seventeen chart styles in a 3 x 6 grid of thumbnails (`p_gallery`). A click on a
// thumbnail selects it and marks its caption with a white-on-navy label (`st_1`); `cb_ok` (or a
// double click on the picture) raises gallery_ok, `cb_cancel` gallery_cancel. The host asks for
// the choice with uf_query_gallery.
class u_graph_gallery : public QFrame {
    Q_OBJECT
public:
    struct Cell {
        int row = 0;
        int col = 0;
    };

    explicit u_graph_gallery(QWidget *parent = nullptr);

    // Hands back the row and column of the last cell chosen (0, 0 before any), and its type name
    // in `as_type` when the choice is valid. Returns 1 for a valid choice, else 0 (`as_type` is
    // then left as it was).
    int uf_query_gallery(int &ai_row, int &ai_col, QString &as_type) const;

    // The grid cell under a point given in layout units relative to the picture, or none
    // outside the grid.
    static std::optional<Cell> hitTest(int x, int y);
    // Type name of a cell ("areagraph" ...; "error" for row 2, column 6).
    static QString typeName(int row, int col);
    // Text of the selection label for a cell: the caption under its thumbnail.
    static QString labelText(int row, int col);
    // Top left corner of the selection label for a cell, layout units relative to the gallery.
    static QPoint labelPosition(int row, int col);
    // The gallery picture: "images/graphtype.bmp" in the program folder when it can be read,
    // otherwise the picture drawn here.
    static QImage galleryImage();
    // The gallery picture as drawn here, 392 x 248 pixels.
    static QImage drawnGalleryImage();

signals:
    void gallery_ok();
    void gallery_cancel();

protected:
    // One system beep (a refused click).
    virtual void beep();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void pictureClicked(QPoint unitsPos);
    void okClicked();
    void layoutControls();

    int m_row = 0;
    int m_col = 0;
    QString m_graphType;
    QPoint m_labelPos;

    QLabel *m_picture;
    QLabel *m_label;
    uo_imflatbutton *m_ok;
    uo_imflatbutton *m_cancel;
    QPlainTextEdit *m_frame;
};
