#pragma once
// Host pointer motion turned into the mouse's whole-pixel steps in its
// 640 x 200 virtual screen. One sweep across the picture the host shows is
// one sweep across the virtual screen, at any size; the part of a motion
// not yet worth a whole virtual pixel is kept for the next one, so slow
// motion still moves the pointer and nothing is lost or gained on the way.
namespace orbi {

struct MouseSteps {
    int dx = 0, dy = 0;
    friend bool operator==(const MouseSteps&, const MouseSteps&) = default;
};

class MouseMotion {
public:
    static constexpr int k_virtual_w = 640, k_virtual_h = 200;

    // Host motion (dx, dy) over a picture shown picture_w x picture_h host
    // pixels: the whole virtual pixels it adds up to, each toward zero, with
    // the rest kept. Nothing, and nothing kept, when the picture has no size.
    MouseSteps add(double dx, double dy, double picture_w, double picture_h);
    // Forget the rest (the pointer was given up or taken anew).
    void reset() { rest_x_ = rest_y_ = 0; }

private:
    double rest_x_ = 0, rest_y_ = 0;
};

}  // namespace orbi
