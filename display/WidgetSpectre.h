#pragma once
// The spectrum's graduated screen: the drawing (TDessinSpectre) and, under
// it, the frequency axis's zoom buttons and scroll bar. The pointer's point
// (frequency and amplitude) is handed to the window's read-out; the keyboard
// zooms ("+", "-") and scrolls (arrows) as the mouse does.
#include "display/CadenceDessin.h"
#include "display/DessinSpectre.h"

#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

class TWidgetSpectre;

class TImageSpectre : public QWidget {
public:
    TImageSpectre(TWidgetSpectre& spectre, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TWidgetSpectre& spectre_;
};

class TWidgetSpectre : public QWidget {
public:
    explicit TWidgetSpectre(QWidget* parent = nullptr);

    TDessinSpectre& dessin() { return dessin_; }
    const TDessinSpectre& dessin() const { return dessin_; }
    // The spectra or the view changed: the geometry again, then a repaint.
    void actualise();
    // True when a drawing asked now would be made now, not at the end of
    // the cadence's interval: what follows the frames of the permanent mode
    // computes only the frames that will be drawn.
    bool dessinImmediat() const;
    // Zoom of the frequency axis by steps (+1 enlarges), about the middle.
    void zoom(int pas);
    // Scrolls by a tenth of the visible width per step.
    void defile(int pas);
    // The pointer at (x, y) of the drawing: the pointed point and its texts.
    void pointeEn(int x, int y);
    void oubliePointe();

    QWidget* image() { return image_; }
    QToolButton* SBZoomMoinsF = nullptr;
    QToolButton* SBZoomPlusF = nullptr;
    QScrollBar* SBFrequences = nullptr;

    // Series name and point texts of the pointed point (empty: none).
    std::function<void(const std::string& serie, const std::string& point)> surPointe;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TDessinSpectre dessin_;
    TImageSpectre* image_ = nullptr;
    QWidget* barre_ = nullptr;
    bool bloque_ = false;
    TCadenceDessin cadence_;
    bool dessinEnAttente_ = false;

    void disposition();
    // The drawing asked for: now, or at the end of the cadence's interval.
    void redessine();
    void MAJBarre();
};
