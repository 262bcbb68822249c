#pragma once
// The View picture made for a worksheet: larger, on white paper, with each
// atom's symbol beside it.
//
// The screen around the model (bars, texts, the symbol column, the grid)
// is the builder's own picture, recoloured for white paper and enlarged
// pixel for pixel: it is made of 8 x 8 text, which has no finer form. The
// model itself (atom ellipses and bond lines) is drawn again at the larger
// size with smooth edges, from the same positions, radii, colours and depth
// order the builder's drawing takes; the builder draws into a screen of the
// mode's fixed size, so it cannot draw them larger itself. So are the
// labels, from an outline font (render/label_font.h).
#include <cstddef>
#include <memory>
#include <vector>

#include "common/result.h"
#include "machine/image.h"
#include "store/fact_store.h"
#include "render/model_picture.h"
#include "render/worksheet_labels.h"

namespace orbi::tool {

struct WorksheetStyle {
    int scale = 1;         // 1 to 16
    bool white = false;    // white background, atoms outlined, texts dark
    bool labels = false;   // each atom's symbol beside it
    bool numbers = false;  // labels with the atom's number: "C1"
    // Only the model (atoms, bond lines, labels) on the background, with a
    // margin of 16 pixels a scale around it: none of the screen around it.
    bool crop = false;
};

// At scale 1 with neither white, labels nor crop: model_picture itself,
// pixel for pixel. Fails as model_picture does, and on a scale outside 1..16.
Result<Image> worksheet_drawing(FactStore&& file, const PictureOptions& options, const WorksheetStyle& style);

// The same picture made a part at a time, so that a caller can do other
// work between the parts (a page stays responsive while a large model is
// drawn). Starting draws the screen around the model; each step then draws
// some atoms or places some labels. However it is cut into steps, the
// picture is the one worksheet_drawing makes.
class WorksheetDrawing {
public:
    // Fails as worksheet_drawing does.
    static Result<WorksheetDrawing> start(FactStore&& file, const PictureOptions& options,
                                          const WorksheetStyle& style);
    ~WorksheetDrawing();
    WorksheetDrawing(WorksheetDrawing&&) noexcept;
    WorksheetDrawing& operator=(WorksheetDrawing&&) noexcept;

    // Draws about `work` more atoms and labels (at least one; a bond line
    // counts as an atom); true once the picture is whole.
    bool step(size_t work);
    bool done() const;
    // How far it is, from 0 to 1.
    double progress() const;
    // The picture, once done; the drawing is left empty.
    Image take();
    // Where the picture lies on the whole screen drawn at the scale, in its
    // pixels: the screen itself unless cropped, when it may reach past the
    // screen's edges (the margin there is background).
    LabelBox window() const;
    // The labels placed so far, in the whole screen's pixels.
    const std::vector<PlacedLabel>& labels() const;

private:
    struct State;
    static void crop_to_model(State&);
    explicit WorksheetDrawing(std::unique_ptr<State>);
    std::unique_ptr<State> state_;
};

}  // namespace orbi::tool
