/*
 * Moves, shrinks and tests rectangles by plain arithmetic on their sides; the ByCopy forms run the
 * BySelf ones on a copy.
 */
#include "host/interface/Rect.h"

BRect& BRect::OffsetBySelf(float dx, float dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

BRect BRect::OffsetByCopy(float dx, float dy) const
{
    BRect copy = *this;
    return copy.OffsetBySelf(dx, dy);
}

void BRect::OffsetTo(float x, float y)
{
    // Right and bottom go first, while left and top still hold the old position the shift is
    // measured from.
    right += x - left;
    bottom += y - top;
    left = x;
    top = y;
}

BRect& BRect::InsetBySelf(float dx, float dy)
{
    // Nothing is clamped: a width of 10 inset by 6 ends invalid, at -2.
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
}

BRect BRect::InsetByCopy(float dx, float dy) const
{
    BRect copy = *this;
    return copy.InsetBySelf(dx, dy);
}

bool BRect::Contains(BPoint point) const
{
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

bool BRect::Intersects(const BRect& other) const
{
    // Sides are inclusive, so rectangles that merely touch intersect; an invalid one never does.
    return IsValid() && other.IsValid() && left <= other.right && other.left <= right
        && top <= other.bottom && other.top <= bottom;
}

bool BRect::operator==(const BRect& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}
