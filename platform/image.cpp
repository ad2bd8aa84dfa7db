// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include "pictures/picture_loader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QWidget>

// Shows the visible part of a picture file, painted without scaling. TImage loads the part that
// fits its widget's current size into the view's picture field, and both painting and PixelAt take
// placement and pixels from there. A null image means that there is no picture.
class TPictureView : public QWidget {
public:
    explicit TPictureView(QWidget* parent) : QWidget(parent) {}

    TVisiblePicture picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.pixels.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(picture.placement.targetLeft, picture.placement.targetTop, picture.pixels);
    }
};

namespace {

// Tells assistive technology that the picture is a graphic.
QAccessibleInterface* PictureAccessibility(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<TPictureView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

}  // namespace

TImage::TImage(QWidget* parent, const TBounds& bounds)
    : TControl(new TPictureView(parent), bounds), view_(static_cast<TPictureView*>(Widget()))
{
    // A static initialiser runs once, so the factory is installed with the first TImage and not
    // again for later ones.
    static const bool installed = (QAccessible::installFactory(PictureAccessibility), true);
    (void)installed;
}

void TImage::LoadFromFile(const std::string& path)
{
    // If loading throws, the assignment does not happen and the earlier picture stays.
    view_->picture = LoadVisiblePicture(path, view_->width(), view_->height());
    view_->update();
}

void TImage::ClearPicture()
{
    view_->picture = {};
    SetAccessibleDescription("");  // nothing left to describe
    view_->update();
}

bool TImage::HasPicture() const { return !view_->picture.pixels.isNull(); }

const TPicturePlacement& TImage::Placement() const { return view_->picture.placement; }

std::uint32_t TImage::PixelAt(int x, int y) const
{
    const TVisiblePicture& picture = view_->picture;
    // Turns control coordinates into image coordinates: with targetLeft 50, x = 60 reads column
    // 10, while x = 40 gives -10 and so returns 0.
    const int px = x - picture.placement.targetLeft;
    const int py = y - picture.placement.targetTop;
    if (picture.pixels.isNull() || px < 0 || py < 0 || px >= picture.pixels.width() ||
        py >= picture.pixels.height()) {
        return 0;
    }
    return picture.pixels.pixel(px, py);
}
