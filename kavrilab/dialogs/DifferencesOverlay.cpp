#include "DifferencesOverlay.h"

#include <QSize>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The clear square reaches this far before and after a differing pixel, on both axes.
constexpr int differencesReachBefore = 50;
constexpr int differencesReachAfter = 49;
constexpr int differencesSquareSize = differencesReachBefore + differencesReachAfter + 1;

struct DifferencesSizes {
    QSize common;
    QSize whole;
};

DifferencesSizes differencesSizes(QVector<QImage> const& pictures)
{
    DifferencesSizes sizes{pictures.first().size(), pictures.first().size()};
    for (QImage const& picture : pictures) {
        sizes.common = sizes.common.boundedTo(picture.size());
        sizes.whole = sizes.whole.expandedTo(picture.size());
    }
    return sizes;
}

// Marks every pixel of the row that lies within reach of a marked one: a running count of the
// marks in the window from x - reachAfter to x + reachBefore.
void differencesDilateRow(std::uint8_t const* marks, std::uint8_t* near, int length)
{
    int inWindow = 0;
    for (int x = 0; x <= std::min(differencesReachBefore, length - 1); ++x)
        inWindow += marks[x];
    for (int x = 0; x < length; ++x) {
        near[x] = inWindow > 0 ? 1 : 0;
        int const entering = x + differencesReachBefore + 1;
        int const leaving = x - differencesReachAfter;
        if (entering < length)
            inWindow += marks[entering];
        if (leaving >= 0)
            inWindow -= marks[leaving];
    }
}

// The square is separable: a pixel is clear when a pixel near it in its row is near a difference
// in that pixel's row. The rows are swept from top to bottom with one running count per column of
// the rows in the window from y - reachAfter to y + reachBefore; only the rows of that window are
// kept, so a large sheet needs no mask of its own size.
class DifferencesSweep {
public:
    DifferencesSweep(QVector<QImage> const& pictures, QSize common)
        : width(common.width())
        , differing(static_cast<std::size_t>(width))
        , window(static_cast<std::size_t>(width) * differencesSquareSize)
        , inWindow(static_cast<std::size_t>(width), 0)
    {
        for (QImage const& picture : pictures)
            rgb.append(picture.convertToFormat(QImage::Format_RGB32));
    }

    void enter(int y)
    {
        std::fill(differing.begin(), differing.end(), 0);
        auto const* first = reinterpret_cast<QRgb const*>(rgb.first().constScanLine(y));
        for (int i = 1; i < rgb.size(); ++i) {
            auto const* other = reinterpret_cast<QRgb const*>(rgb[i].constScanLine(y));
            for (int x = 0; x < width; ++x)
                differing[x] |= first[x] != other[x] ? 1 : 0;
        }
        std::uint8_t* near = windowRow(y);
        differencesDilateRow(differing.data(), near, width);
        for (int x = 0; x < width; ++x)
            inWindow[x] += near[x];
    }

    // Must come before the row that takes its place in the window enters.
    void leave(int y)
    {
        std::uint8_t const* near = windowRow(y);
        for (int x = 0; x < width; ++x)
            inWindow[x] -= near[x];
    }

    bool isClear(int x) const { return inWindow[x] > 0; }

private:
    std::uint8_t* windowRow(int y)
    {
        return window.data() + static_cast<std::size_t>(y % differencesSquareSize) * width;
    }

    int const width;
    QVector<QImage> rgb;
    std::vector<std::uint8_t> differing;
    std::vector<std::uint8_t> window;
    std::vector<int> inWindow;
};

} // namespace

QImage differencesOverlay(QVector<QImage> const& pictures)
{
    if (pictures.isEmpty())
        return QImage();
    DifferencesSizes const sizes = differencesSizes(pictures);
    QImage overlay(sizes.whole, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    int const width = sizes.common.width();
    int const height = sizes.common.height();
    if (width <= 0 || height <= 0)
        return overlay;

    DifferencesSweep sweep(pictures, sizes.common);
    for (int y = 0; y <= std::min(differencesReachBefore, height - 1); ++y)
        sweep.enter(y);
    QRgb const veil = qPremultiply(qRgba(0, 0, 0, 63));
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!sweep.isClear(x))
                out[x] = veil;
        }
        int const leaving = y - differencesReachAfter;
        int const entering = y + differencesReachBefore + 1;
        if (leaving >= 0)
            sweep.leave(leaving);
        if (entering < height)
            sweep.enter(entering);
    }
    return overlay;
}
