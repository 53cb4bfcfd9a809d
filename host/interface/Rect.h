// A rectangle in float pixel coordinates. Its width is right - left and its
// height bottom - top; it is valid when right >= left and bottom >= top.
#pragma once

#include "host/interface/Point.h"

class BRect {
public:
    float left;
    float top;
    float right;
    float bottom;

    // The default rectangle is (0, 0, -1, -1): invalid.
    constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x),
          top(leftTop.y),
          right(rightBottom.x),
          bottom(rightBottom.y)
    {
    }

    void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool IsValid() const { return right >= left && bottom >= top; }

    BPoint LeftTop() const { return BPoint(left, top); }
    BPoint RightBottom() const { return BPoint(right, bottom); }
    BPoint LeftBottom() const { return BPoint(left, bottom); }
    BPoint RightTop() const { return BPoint(right, top); }

    BRect& OffsetBySelf(float dx, float dy);
    BRect& OffsetBySelf(BPoint delta) { return OffsetBySelf(delta.x, delta.y); }
    BRect OffsetByCopy(float dx, float dy) const;
    void OffsetBy(float dx, float dy) { OffsetBySelf(dx, dy); }
    void OffsetBy(BPoint delta) { OffsetBySelf(delta.x, delta.y); }
    void OffsetTo(float x, float y);
    void OffsetTo(BPoint where) { OffsetTo(where.x, where.y); }

    // Moves the left and right sides dx inward and the top and bottom dy.
    BRect& InsetBySelf(float dx, float dy);
    BRect InsetByCopy(float dx, float dy) const;
    void InsetBy(float dx, float dy) { InsetBySelf(dx, dy); }

    bool Contains(BPoint point) const;
    bool Intersects(const BRect& other) const;

    bool operator==(const BRect& other) const;
    bool operator!=(const BRect& other) const { return !(*this == other); }
};
