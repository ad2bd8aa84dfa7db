// SPDX-License-Identifier: GPL-3.0-or-later
#include "photo_like_jpeg.h"

#include "pictures/jpeg_encoder.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

// Paints a simple animal over a vertical background gradient, then hands the image's 32-bit pixels
// and row stride to EncodeJpeg at quality 90.
std::string PhotoLikeJpeg()
{
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(0.6, QColor(200, 220, 180));
    sky.setColorAt(1, QColor(90, 130, 60));
    painter.fillRect(image.rect(), sky);
    QRadialGradient body(200, 230, 150);
    body.setColorAt(0, QColor(150, 100, 60));
    body.setColorAt(1, QColor(70, 40, 20));
    painter.setBrush(body);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(200, 230), 140, 80);
    painter.drawEllipse(QPointF(320, 150), 45, 35);
    // The legs start at x = 110, 165, 220 and 275 and share the body's brush, whose gradient is
    // fixed to the image, so they darken away from its centre.
    for (int leg = 0; leg < 4; ++leg)
        painter.drawRect(110 + leg * 55, 280, 18, 90);
    painter.end();
    return EncodeJpeg(reinterpret_cast<const std::uint32_t*>(image.constBits()), 400, 400,
                      static_cast<std::size_t>(image.bytesPerLine()), 90);
}
