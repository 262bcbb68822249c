// The worksheet's labels, placed through the grid, against the rule
// applied plainly: every atom against every other, every label against
// every label placed before it.
#include "render/worksheet_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "render/label_font.h"

namespace orbi::tool {
namespace {

// The rule as the header states it, with nothing to make it fast.
std::vector<PlacedLabel> plain_placement(const std::vector<LabelAtom>& atoms, int width, int height, int k) {
    // none marks an atom that nothing hides. For a hidden atom, front[i] ends as the last later
    // atom that hides it, because each later hit overwrites it.
    constexpr size_t none = SIZE_MAX;
    std::vector<size_t> shown, hidden, front(atoms.size(), none);
    double mx = 0, my = 0;
    for (size_t i = 0; i < atoms.size(); ++i) {
        // Only later atoms are tested, since an atom can only be hidden by one drawn after it.
        for (size_t j = i + 1; j < atoms.size(); ++j)
            if (atoms[i].hidden_by(atoms[j])) front[i] = j;
        // Hidden atoms stay out of the centre (mx, my) that label_places steers labels away from.
        if (front[i] != none) {
            hidden.push_back(i);
            continue;
        }
        shown.push_back(i);
        mx += atoms[i].cx;
        my += atoms[i].cy;
    }
    // This returns nothing only for an empty model. The last atom has no later atom to hide it, so
    // it is always shown. The check also keeps the division below from being by zero.
    if (shown.empty()) return {};
    mx /= static_cast<double>(shown.size());
    my /= static_cast<double>(shown.size());
    // The stable sorts keep drawing order among equal numbers. Shown atoms take their places
    // first, then hidden ones, which fit around them.
    auto by_number = [&](size_t a, size_t b) { return atoms[a].number < atoms[b].number; };
    std::stable_sort(shown.begin(), shown.end(), by_number);
    std::stable_sort(hidden.begin(), hidden.end(), by_number);
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    std::vector<PlacedLabel> placed;
    for (size_t i : shown) {
        const LabelAtom& a = atoms[i];
        // An atom without text gets no entry, so placed can be shorter than atoms.
        if (a.text.empty()) continue;
        const int w = label_width(a.text, k), h = 8 * k;
        // A hidden atom's candidate boxes come from around the atom in front of it.
        const LabelAtom& beside = front[i] == none ? a : atoms[front[i]];
        PlacedLabel best{};
        int64_t best_cost = -1;
        for (const LabelBox& b : label_places(beside, w, h, 2 * k, mx, my)) {
            int64_t cost = 0;
            // Costs add up. Coming within k of a picture edge costs k_off_picture. Each placed
            // label met by the box widened by k costs k_per_label. Each other atom's core under
            // the box costs k_per_atom, skipping the atom itself and the one in front of it.
            if (b.left < k || b.top < k || b.right > width - k || b.bottom > height - k)
                cost += k_off_picture;
            const LabelBox wide{b.left - k, b.top - k, b.right + k, b.bottom + k};
            for (const PlacedLabel& p : placed) cost += p.box.overlaps(wide) ? k_per_label : 0;
            for (size_t j = 0; j < atoms.size(); ++j)
                if (j != i && j != front[i] && atoms[j].core().overlaps(b)) cost += k_per_atom;
            // The strict comparison keeps the earliest of equally cheap boxes, so label_places'
            // order breaks ties. A cost of 0 ends the search.
            if (best_cost < 0 || cost < best_cost) {
                best = PlacedLabel{i, b, front[i] != none};
                best_cost = cost;
            }
            if (cost == 0) break;
        }
        placed.push_back(best);
    }
    return placed;
}

// A model as the picture shows it: atoms over the picture and a little
// past its edges, some crowded into one corner, some stacked on one spot
// (an atom written twice, a column seen end on), some too small to have a
// radius; symbols with numbers or without, and atoms without a symbol.
std::vector<LabelAtom> random_atoms(std::mt19937& rng, int count, int width, int height, int k,
                                    bool numbers) {
    // Centres reach 40 k past every edge, so some labels must fall partly off the picture.
    std::uniform_real_distribution<double> x(-40.0 * k, width + 40.0 * k), y(-40.0 * k, height + 40.0 * k);
    std::uniform_int_distribution<int> radius(0, 30), pick(0, 9);
    const char* symbols[] = {"C", "H", "O", "N", "Na", "Cl", ""};
    // Numbers 1 to count are shuffled so numbering order differs from drawing order, which
    // exercises the sorts.
    std::vector<int16_t> numbers_left(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) numbers_left[static_cast<size_t>(n)] = static_cast<int16_t>(n + 1);
    std::shuffle(numbers_left.begin(), numbers_left.end(), rng);
    std::vector<LabelAtom> out;
    for (int n = 0; n < count; ++n) {
        LabelAtom a;
        a.number = numbers_left[static_cast<size_t>(n)];
        const int kind = pick(rng);
        // Kind 0 (one in ten) stacks the atom on an earlier one. With no earlier atom, it falls to
        // the crowded branch instead.
        if (kind == 0 && !out.empty()) {
            const LabelAtom& under = out[std::uniform_int_distribution<size_t>(0, out.size() - 1)(rng)];
            a.cx = under.cx;
            a.cy = under.cy;
        } else if (kind <= 2) {
            // Dividing by 6 packs these atoms near the top-left corner.
            a.cx = x(rng) / 6;
            a.cy = y(rng) / 6;
        } else {
            a.cx = x(rng);
            a.cy = y(rng);
        }
        // Kind 9 gives radius 0, which still yields rx = ry = 0.5 k.
        const int r = kind == 9 ? 0 : radius(rng);
        a.rx = (r + 0.5) * k;
        // Integer division flattens ry. For r = 30 it gives 30*479/639 = 22, so ry = 22.5 k
        // against rx = 30.5 k.
        a.ry = (r * 479 / 639 + 0.5) * k;
        const std::string symbol = symbols[std::uniform_int_distribution<size_t>(0, 6)(rng)];
        // Empty symbols stay empty and get no label. With numbers on, "Cl" with number 12 becomes
        // "Cl12".
        a.text = symbol.empty() || !numbers ? symbol : symbol + std::to_string(a.number);
        out.push_back(a);
    }
    return out;
}

TEST(WorksheetLabels, GridPlacesEveryLabelWhereThePlainRuleDoes) {
    // A fixed seed makes every run draw the same models.
    std::mt19937 rng(20261217);
    int compared = 0, crowded = 0;
    // Three scales times two text styles times four counts gives 24 models.
    for (int k : {1, 2, 3})
        for (bool numbers : {false, true})
            for (int count : {1, 40, 300, 600}) {
                const int width = 640 * k, height = 480 * k;
                const auto atoms = random_atoms(rng, count, width, height, k, numbers);
                const auto want = plain_placement(atoms, width, height, k);
                const auto got = place_labels(atoms, width, height, k);
                const std::string what = std::to_string(count) + " atoms at " + std::to_string(k) + "x" +
                                         (numbers ? " with numbers" : "");
                // The grid version must match the plain rule label by label: same atom, box and
                // leader flag, in the same order.
                ASSERT_EQ(got.size(), want.size()) << what;
                for (size_t n = 0; n < want.size(); ++n) {
                    ASSERT_EQ(got[n].atom, want[n].atom) << what << ", label " << n;
                    ASSERT_EQ(got[n].box, want[n].box) << what << ", atom " << atoms[want[n].atom].number;
                    ASSERT_EQ(got[n].leader, want[n].leader)
                        << what << ", atom " << atoms[want[n].atom].number;
                }
                compared += static_cast<int>(want.size());
                // Overlapping neighbours show that the costs had to accept overlaps in some
                // models, so the ranking of imperfect boxes is compared too.
                for (size_t n = 1; n < want.size(); ++n) crowded += want[n].box.overlaps(want[n - 1].box);
            }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(crowded, 0) << "some models crowded enough that labels had to overlap";
}

// Every atom has its label. An atom hides another only when it is drawn
// after it and covers it whole; the hidden one's label lies beside the
// atom in front, clear of it and of the other labels, with a leader line.
TEST(WorksheetLabels, AnAtomHiddenWholeIsLabelledBesideTheOneInFront) {
    struct Case {
        std::vector<LabelAtom> atoms;  // in drawing order
        std::vector<bool> hidden;
        const char* what;
    };
    // Each hidden list gives, per atom in drawing order, whether it expects a leader line.
    const Case cases[] = {
        {{{1, 300, 200, 10, 10, "C"}, {2, 300, 200, 20, 20, "O"}},
         {true, false},
         "a larger atom on the same centre"},
        {{{1, 300, 200, 10, 10, "C"}, {2, 300, 200, 10, 10, "O"}}, {true, false}, "the same atom twice"},
        {{{1, 300, 200, 20, 20, "C"}, {2, 300, 200, 10, 10, "O"}}, {false, false}, "a smaller atom in front"},
        {{{1, 300, 200, 10, 10, "C"}, {2, 315, 200, 20, 20, "O"}},
         {false, false},
         "a larger atom half over it"},
        {{{1, 300, 200, 0, 0, "C"}, {2, 300, 200, 0, 0, "O"}}, {false, false}, "two atoms without a radius"},
        {{{3, 300, 200, 5, 5, "H"}, {2, 302, 200, 10, 10, "N"}, {1, 300, 200, 30, 30, "Cl"}},
         {true, true, false},
         "a column of three seen end on"},
    };
    for (const Case& c : cases) {
        // Every case fits well inside 640 by 480 at 1x, so no label needs to touch an edge.
        const auto placed = place_labels(c.atoms, 640, 480, 1);
        ASSERT_EQ(placed.size(), c.atoms.size()) << c.what;
        // The last atom drawn is taken as the one in front of every hidden atom.
        const LabelAtom& front = c.atoms.back();
        for (const PlacedLabel& p : placed) {
            EXPECT_EQ(p.leader, c.hidden[p.atom]) << c.what << ", atom " << c.atoms[p.atom].number;
            for (const PlacedLabel& q : placed)
                EXPECT_TRUE(&p == &q || !p.box.overlaps(q.box)) << c.what << ": labels over one another";
            if (!p.leader) continue;
            // around bounds the front atom's ellipse. Adding one to the right and bottom makes
            // those edges exclusive.
            const LabelBox around{
                static_cast<int>(front.cx - front.rx), static_cast<int>(front.cy - front.ry),
                static_cast<int>(front.cx + front.rx) + 1, static_cast<int>(front.cy + front.ry) + 1};
            // near widens that bound by 12 pixels on each side. A hidden atom's label must reach
            // into it without covering the front atom's core.
            const LabelBox near{around.left - 12, around.top - 12, around.right + 12, around.bottom + 12};
            EXPECT_FALSE(p.box.overlaps(front.core())) << c.what << ": beside the atom in front, not on it";
            EXPECT_TRUE(p.box.overlaps(near)) << c.what << ": close to it";
        }
    }
}

}  // namespace
}  // namespace orbi::tool
