#pragma once
// What a fast frame drew on its picture. Each frame starts from the empty
// screen (bmEcran0); copying the whole picture at every frame cost more than
// everything else the host does for it. A picture whose every change since
// it was a copy of that screen is recorded here gets back only the pixels
// recorded: a few short spans of rows in each column a curve went through.
//
// Whether anything else touched either picture is told by their cache keys:
// QImage gives a new one at every writing access (painter, bits, scan line,
// assignment). A picture or an empty screen that changed in any other way is
// copied whole, as before.
#include <QImage>
#include <QtGlobal>
#include <vector>

class TTracesTrame {
public:
    // `image` becomes a copy of `fond`, of its size and format. The record
    // then holds nothing: the frame's drawing is recorded with marque().
    void restaure(QImage& image, const QImage& fond);

    // Pixels of rows y0 .. y1 of columns x0 .. x1 were (or may have been)
    // drawn, in either order.
    void marque(int x0, int x1, int y0, int y1);
    // A line from (x1, y1) to (x2, y2) one pixel wide was drawn: each column
    // it crosses is marked over the rows it goes through there, give or take
    // a pixel all round.
    void marqueSegment(int x1, int y1, int x2, int y2);

    // Every change of `image` up to now is recorded: any later one that does
    // not go through marque() and scelle() again makes the next restaure()
    // copy the whole picture.
    void scelle(const QImage& image) { cle_ = image.cacheKey(); }

    // `image` is as last sealed: what is drawn on it now may be recorded.
    bool suit(const QImage& image) const { return cle_ != 0 && image.cacheKey() == cle_; }

    // Tests and the benchmark: pixels the last restaure() copied.
    qsizetype pixelsRestaures() const { return restaures_; }

private:
    bool restaurable(const QImage& image, const QImage& fond) const;

    // Rows haut .. bas of one column.
    struct TTroncon {
        int haut, bas;
    };
    // Spans kept per column: one per curve of eight inputs. A column with
    // more joins the new rows to its nearest span.
    static constexpr int kTronconsParColonne = 8;

    void marqueColonne(int x, int y0, int y1);
    qsizetype pixelsMarques(int derniereLigne) const;

    qint64 cle_ = 0;     // the picture's key when sealed, 0: unknown
    qint64 cleFond_ = 0; // the empty screen's key when the picture was made from it
    // Column x's spans: troncons_[x * kTronconsParColonne + i], i < nombres_[x].
    std::vector<TTroncon> troncons_;
    std::vector<int> nombres_;
    int xMin_ = 0, xMax_ = -1; // the columns marked
    int rang_ = 0;             // rank of the span the last mark went to
    qsizetype restaures_ = 0;
};
