#pragma once
// An image control: shows a picture canvas that its form draws into, and reports the mouse in the
// canvas's coordinates.

#include <QImage>
#include <QWidget>
#include <functional>

class TImage : public QWidget {
  public:
    explicit TImage(QWidget* parent);

    // The picture shown; the form changes it and calls update().
    QImage canvas;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseDown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
