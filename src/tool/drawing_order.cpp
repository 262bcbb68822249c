/*
 * Rebuilds the atoms' last drawing order by reversing the stored locations, giving each its depth
 * as seen from the current face, sorting by that depth, and mapping the sorted pairs back to
 * locations.
 */
#include "tool/drawing_order.h"

#include <algorithm>
#include <utility>

#include "geometry/view.h"
#include "render/drawing.h"

namespace orbi::tool {

std::vector<AtomLocation> last_drawing_order(const FactStore& store) {
    std::vector<AtomLocation> out;
    const auto face = face_of(store.current_face().value_or(Symbol{}).text());
    if (!face || store.chemical.empty() || !store.addfile.empty()) return out;
    std::vector<AtomLocation> list = store.atomlocation.all();
    std::reverse(list.begin(), list.end());
    std::vector<std::pair<int32_t, int16_t>> order;
    order.reserve(list.size());
    for (const auto& loc : list) {
        const Point3 o = view_transform(*face, Point3{loc.l.x, loc.l.y, loc.l.z});
        // The index is the atom's position in the reversed list, so once depth_sort reorders the
        // pairs, it picks the location back out of list.
        order.emplace_back(static_cast<int32_t>(order.size()), o.z);
    }
    depth_sort(order);
    out.reserve(order.size());
    for (const auto& [index, depth] : order) out.push_back(list[static_cast<size_t>(index)]);
    return out;
}

}  // namespace orbi::tool
