#include "render/coverage_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orbi::tool {

CoverageRaster::CoverageRaster(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      area_(static_cast<size_t>(width_ + 2) * static_cast<size_t>(height_), 0.0) {}

// A piece of edge within one row, from x = xa at its top to xb at its
// bottom, `height` high (negative going up). In each column it crosses, the
// part of it there covers the column to its right, a trapezoid, and every
// column further right whole: the latter is added once, at the next column,
// for the sum along the row to carry.
void CoverageRaster::row_piece(int row, double xa, double xb, double height) {
    const double w = width_;
    const double lo = std::clamp(std::min(xa, xb), 0.0, w), hi = std::clamp(std::max(xa, xb), 0.0, w);
    double* a = &area_[static_cast<size_t>(row) * static_cast<size_t>(width_ + 2)];
    const int c0 = static_cast<int>(std::floor(lo));
    if (hi - lo < 1e-12 || static_cast<int>(std::floor(hi)) == c0) {
        const double m = (lo + hi) / 2;
        a[c0] += height * (c0 + 1 - m);
        a[c0 + 1] += height * (m - c0);
        return;
    }
    const int c1 = std::min(static_cast<int>(std::ceil(hi)) - 1, width_ - 1);
    for (int c = c0; c <= c1; ++c) {
        const double l = std::max(lo, static_cast<double>(c)), r = std::min(hi, c + 1.0);
        if (r <= l) continue;
        const double h = height * (r - l) / (hi - lo), m = (l + r) / 2;
        a[c] += h * (c + 1 - m);
        a[c + 1] += h * (m - c);
    }
}

void CoverageRaster::line(double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;
    double sign = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        sign = -1;
    }
    const double dxdy = (x1 - x0) / (y1 - y0);
    const int first = std::max(0, static_cast<int>(std::floor(y0)));
    const int last = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int row = first; row < last; ++row) {
        const double top = std::max(static_cast<double>(row), y0), bottom = std::min(row + 1.0, y1);
        if (bottom <= top) continue;
        row_piece(row, x0 + (top - y0) * dxdy, x0 + (bottom - y0) * dxdy, sign * (bottom - top));
    }
}

void CoverageRaster::quad(double x0, double y0, double x1, double y1, double x2, double y2) {
    // n lines stray at most |p0 - 2 p1 + p2| / (4 n^2) from the curve.
    const double bend =
        std::sqrt((x0 - 2 * x1 + x2) * (x0 - 2 * x1 + x2) + (y0 - 2 * y1 + y2) * (y0 - 2 * y1 + y2));
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4 * 0.01)))), 1, 100);
    double px = x0, py = y0;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double qx = i == n ? x2 : u * u * x0 + 2 * u * t * x1 + t * t * x2;
        const double qy = i == n ? y2 : u * u * y0 + 2 * u * t * y1 + t * t * y2;
        line(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

std::vector<double> CoverageRaster::coverage() const {
    std::vector<double> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const double* a = &area_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 2)];
        double sum = 0;
        for (int x = 0; x < width_; ++x) {
            sum += a[x];
            out[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
                std::min(1.0, std::abs(sum));
        }
    }
    return out;
}

}  // namespace orbi::tool
