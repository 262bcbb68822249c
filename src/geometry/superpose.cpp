/*
 * Fits one point set onto another by least squares. best_turn sums the paired products into a 3x3
 * matrix and arranges them in a symmetric 4x4 matrix. The top eigenvector of that matrix, found by
 * largest_eigen, is the unit quaternion of the best turn, and best_turn writes it as a rotation
 * matrix. superpose centres both sets with centre_of, turns the centred moving set and adds the
 * fixed centre back.
 */
#include "geometry/superpose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbi::tool {
namespace {

using Matrix4 = std::array<std::array<double, 4>, 4>;

Vec3 centre_of(const std::vector<Vec3>& v) {
    Vec3 c;
    for (const Vec3& p : v) c = Vec3{c.x + p.x, c.y + p.y, c.z + p.z};
    // An empty set divides by 1, giving the origin rather than NaN.
    const double n = v.empty() ? 1.0 : static_cast<double>(v.size());
    return Vec3{c.x / n, c.y / n, c.z / n};
}

// The eigenvector of the largest eigenvalue of a symmetric matrix, by
// cyclic Jacobi rotations, and that eigenvalue.
std::pair<std::array<double, 4>, double> largest_eigen(Matrix4 a) {
    Matrix4 v{};
    for (int i = 0; i < 4; ++i) v[i][i] = 1;
    // Sweeps until the squared upper off-diagonal entries sum below 1e-30, at most 100 times; each
    // sweep zeroes the pairs (p, q) in turn.
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
        if (off < 1e-30) break;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q) {
                if (a[p][q] == 0) continue;
                // theta is cot(2 phi), and t is the smaller root of t^2 + 2 theta t - 1 = 0, that
                // is tan phi with |phi| <= pi/4, which keeps the rotation numerically stable.
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                // Rotating columns p and q, then rows p and q, makes A into J^T A J and keeps it
                // symmetric. Meanwhile v gathers the product of the J, so its columns end as the
                // eigenvectors.
                for (int k = 0; k < 4; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 4; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 4; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (a[i][i] > a[best][best]) best = i;
    return {{v[0][best], v[1][best], v[2][best], v[3][best]}, a[best][best]};
}

}  // namespace

Turn best_turn(const std::vector<Vec3>& moving, const std::vector<Vec3>& fixed) {
    const size_t n = std::min(moving.size(), fixed.size());
    // s[r][c] sums moving component r times fixed component c over the pairs. With no pair, m is
    // all zero, Jacobi stops at once and q is (1, 0, 0, 0), giving the identity.
    double s[3][3] = {};
    for (size_t i = 0; i < n; ++i) {
        const double x[3] = {moving[i].x, moving[i].y, moving[i].z}, y[3] = {fixed[i].x, fixed[i].y, fixed[i].z};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) s[r][c] += x[r] * y[c];
        }
    }
    const double xx = s[0][0], xy = s[0][1], xz = s[0][2], yx = s[1][0], yy = s[1][1], yz = s[1][2],
                 zx = s[2][0], zy = s[2][1], zz = s[2][2];
    const Matrix4 m{{{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                     {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                     {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                     {xy - yx, zx + xz, yz + zy, -xx - yy + zz}}};
    const std::array<double, 4> q = largest_eigen(m).first;
    const double q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
    // This is the rotation matrix of the unit quaternion with scalar part q0; q and -q give the
    // same matrix, so the eigenvector's sign does not matter.
    return Turn{{{q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3, 2 * (q1 * q2 - q0 * q3), 2 * (q1 * q3 + q0 * q2)},
                 {2 * (q1 * q2 + q0 * q3), q0 * q0 - q1 * q1 + q2 * q2 - q3 * q3, 2 * (q2 * q3 - q0 * q1)},
                 {2 * (q1 * q3 - q0 * q2), 2 * (q2 * q3 + q0 * q1), q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3}}};
}

Superposition superpose(const std::vector<Vec3>& moving, const std::vector<Vec3>& fixed) {
    Superposition out;
    const Vec3 cm = centre_of(moving), cf = centre_of(fixed);
    const size_t n = std::min(moving.size(), fixed.size());
    // With fewer than two pairs no turn is defined, so the moving points are only shifted, centre
    // onto centre, and rms_deviation stays 0.
    if (n < 2) {
        for (size_t i = 0; i < moving.size(); ++i)
            out.moved.push_back(
                Vec3{moving[i].x - cm.x + cf.x, moving[i].y - cm.y + cf.y, moving[i].z - cm.z + cf.z});
        return out;
    }
    std::vector<Vec3> a(n), b(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] = Vec3{moving[i].x - cm.x, moving[i].y - cm.y, moving[i].z - cm.z};
        b[i] = Vec3{fixed[i].x - cf.x, fixed[i].y - cf.y, fixed[i].z - cf.z};
    }
    const Turn r = best_turn(a, b);
    double deviation = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x[3] = {a[i].x, a[i].y, a[i].z};
        double t[3];
        for (int k = 0; k < 3; ++k) t[k] = r[k][0] * x[0] + r[k][1] * x[1] + r[k][2] * x[2];
        const Vec3 p{t[0] + cf.x, t[1] + cf.y, t[2] + cf.z};
        deviation += (p.x - fixed[i].x) * (p.x - fixed[i].x) + (p.y - fixed[i].y) * (p.y - fixed[i].y) +
                     (p.z - fixed[i].z) * (p.z - fixed[i].z);
        out.moved.push_back(p);
    }
    out.rms_deviation = std::sqrt(deviation / static_cast<double>(n));
    return out;
}

}  // namespace orbi::tool
