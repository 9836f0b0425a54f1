#pragma once
// The XY view's panel, shown in the screen's place: the picture of TEcranXY,
// under it the list "Abscisse", the horizontal zoom buttons and scroll bar,
// at its right the vertical ones. The pointer's sample goes to the
// read-outs through surLectures. From the keyboard, on the picture: + and -
// zoom both axes, the arrows scroll a zoomed axis.
#include "display/EcranXY.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;

class TImageXY : public QWidget {
public:
    TImageXY(TEcranXY& xy, QWidget* parent);
    std::function<void()> surLectures;
    // A key pressed on the picture; true when it was used.
    std::function<bool(int)> surTouche;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TEcranXY& xy_;
};

class TWidgetXY : public QWidget {
    Q_OBJECT
public:
    explicit TWidgetXY(QWidget* parent = nullptr);

    TEcranXY& xy() { return xy_; }
    // The curves shown and their names in the list "Abscisse" (the choice
    // kept when the same curves come back), then the picture drawn again.
    void montre(const TCourbesMontrees& courbes);
    // The picture drawn again as it is (a zoom, a scroll, a resize).
    void redessine();

    QWidget* image() { return image_; }
    QComboBox* CBAbscisse = nullptr;
    QToolButton* SBZoomPlusH = nullptr;
    QToolButton* SBZoomMoinsH = nullptr;
    QToolButton* SBZoomPlusV = nullptr;
    QToolButton* SBZoomMoinsV = nullptr;
    QScrollBar* SBHor = nullptr;
    QScrollBar* SBVert = nullptr;

    // The read-outs changed (xy().EditSerieP, xy().EditPointP).
    std::function<void()> surLectures;
    // The abscissa was chosen in the list.
    std::function<void(int)> surAbscisse;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TEcranXY xy_;
    TImageXY* image_ = nullptr;
    QLabel* LAbscisse = nullptr;
    bool bloque_ = false;

    void disposition();
    void majBarres();
    bool touche(int cle);
};
