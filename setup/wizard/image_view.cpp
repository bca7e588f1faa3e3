/*
 * Paints the canvas at the widget's origin and passes mouse moves and presses to the form's
 * callbacks.
 */
#include "setup/wizard/image_view.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // With tracking on, moves arrive even when no button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void TImage::mousePressEvent(QMouseEvent* /*event*/) {
    if (OnMouseDown) OnMouseDown();
}
