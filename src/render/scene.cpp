#include "render/scene.h"

#include <array>
#include <utility>

namespace orbi {

void Scene::begin(const FactStore& store, SceneScreen screen) {
    face_ = face_of(store.current_face().value_or(Symbol{}).text());
    const int16_t opts = store.current_option_bits().value_or(0);
    expand_ = (opts & k_option_expand_view) != 0;
    colour_scale_ = (opts & k_option_colour_scale) != 0;
    screen_ = screen;
    scale_ = ScreenScale(screen.max_x, screen.max_y);
    atoms_.clear();
}

void Scene::finish() {
    // The pivot-first quicksort puts every atom whose depth equals the
    // pivot's before the pivot, and keeps the order within each part, so
    // ties end reversed. A stable sort of the reversed list gives the same
    // order in O(n log n), also for flat models where every depth is equal
    // (the quicksort itself would take quadratic time and recurse as deep
    // as there are atoms). That stable sort is a two-pass radix sort on the
    // 16-bit depth whose first pass reads the list back to front; both
    // passes' counts are made in one walk. Whole records are sorted, so the
    // drawing reads them in turn instead of jumping about.
    spare_.resize(atoms_.size());
    auto key = [](const SceneAtom& a) { return static_cast<uint16_t>(static_cast<uint16_t>(a.seen.z) ^ 0x8000u); };
    std::array<size_t, 256> low{}, high{};
    for (const SceneAtom& a : atoms_) {
        const uint16_t k = key(a);
        ++low[k & 0xFF];
        ++high[k >> 8];
    }
    auto starts = [](std::array<size_t, 256>& count) {
        size_t at = 0;
        for (size_t& c : count) at += std::exchange(c, at);
    };
    starts(low);
    starts(high);
    for (size_t i = atoms_.size(); i-- > 0;) spare_[low[key(atoms_[i]) & 0xFF]++] = atoms_[i];
    for (const SceneAtom& a : spare_) atoms_[high[key(a) >> 8]++] = a;
}

Scene last_scene(const FactStore& store, SceneScreen screen) {
    Scene scene;
    scene.begin(store, screen);
    if (!scene.face() || store.chemical.empty() || !store.addfile.empty()) return scene;
    std::vector<const AtomLocation*> met;
    met.reserve(store.atomlocation.size());
    store.atomlocation.for_each([&](const AtomLocation& loc) {
        if (loc.mark == 1) met.push_back(&loc);
    });
    for (size_t i = met.size(); i-- > 0;) scene.add(*met[i]);
    scene.finish();
    return scene;
}

}  // namespace orbi
