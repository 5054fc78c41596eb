/*
 * Adapts Qt's widget events to the canvas's handler functions. Each paint renders into a fresh
 * transparent premultiplied ARGB image through a drawing surface, then copies that image onto the
 * widget. A left press asks the down handler whether to claim the drag, and only a claimed press
 * lets moves with a button held reach the drag handler, until the left button is released.
 */
#include "app/canvas_widget.h"

#include "draw/qt_drawing.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

CanvasWidget::CanvasWidget(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Pointer moves without a button are reported too.
    setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent *) {
    if (!onPaint || width() <= 0 || height() <= 0)
        return;
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the surface's life before the image is copied onto the widget.
        QtSurface surface(&image);
        onPaint(surface);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CanvasWidget::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    // With no down handler set, a press claims nothing, so the moves that follow are not passed on
    // as drags.
    m_dragClaimed = onMouseDown && onMouseDown(p.x(), p.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    if (event->buttons() == Qt::NoButton) {
        if (onMouseMove)
            onMouseMove(p.x(), p.y());
    } else if (m_dragClaimed && onMouseDrag) {
        onMouseDrag(p.x(), p.y());
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        m_dragClaimed = false;
}

void CanvasWidget::enterEvent(QEnterEvent *) {
    if (onMouseEnter)
        onMouseEnter();
}

void CanvasWidget::leaveEvent(QEvent *) {
    if (onMouseExit)
        onMouseExit();
}
