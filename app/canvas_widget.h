#pragma once
// A canvas of the main window: a plain widget that passes its paint, mouse and
// enter/exit events on to handler functions. A paint hands the handler a drawing
// surface of the canvas's size whose content is then shown; the area starts
// transparent before each paint. A canvas never takes the keyboard focus.

#include <QWidget>
#include <functional>

class Surface;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget *parent = nullptr);

    // Draws the whole canvas on the surface.
    std::function<void(Surface &g)> onPaint;
    // A press at (x, y) in canvas pixels; returning true claims the drag that follows.
    std::function<bool(int x, int y)> onMouseDown;
    // The pointer moved with the button down after a claimed press.
    std::function<void(int x, int y)> onMouseDrag;
    // The pointer moved over the canvas with no button down.
    std::function<void(int x, int y)> onMouseMove;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

    // Marks the whole canvas for repainting; its paint handler runs on the next paint.
    void invalidate() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_dragClaimed = false;
};
