#pragma once
// The exact share of each pixel that a shape of straight and quadratic
// edges covers: smooth edges without sampling.
//
// Every edge adds, in each pixel row it crosses, the signed area it sweeps
// to its right; summed along the row that is the area of the pixel inside
// the shape, counted once for each contour around it, going one way or the
// other. A pixel's coverage is that sum's size, at most 1: the non-zero
// rule, exact wherever contours do not overlap (as in a font's glyphs).
#include <vector>

namespace orbi::tool {

class CoverageRaster {
public:
    // Pixels (0, 0) to (width, height), y downwards; nothing outside.
    CoverageRaster(int width, int height);

    void line(double x0, double y0, double x1, double y1);
    // A quadratic piece from (x0, y0) to (x2, y2), controlled by (x1, y1),
    // drawn as lines no farther than 1/100 of a pixel from it.
    void quad(double x0, double y0, double x1, double y1, double x2, double y2);

    // Row-major, width x height, each 0 to 1.
    std::vector<double> coverage() const;

private:
    void row_piece(int row, double xa, double xb, double height);
    int width_, height_;
    std::vector<double> area_;  // (width + 2) a row: the edges' contributions
};

}  // namespace orbi::tool
