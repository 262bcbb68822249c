#include "chemistry/hybrid_steps.h"

#include <cassert>
#include <optional>
#include <string>

#include "chemistry/orbital_names.h"
#include "common/int16.h"

namespace orbi {
namespace {

std::string_view name_of(const Chemical& c) {
    return c.a.lobe.lobe.text();
}

int16_t electrons_of(const Chemical& c) {
    return c.a.lobe.electrons;
}

bool is_free(const Chemical& c) {
    return c.a.lobe.is_free();
}

// A pure orbital of the letter: a shell digit from '1' to `last_digit`, then
// the letter. The steps differ in the highest digit they accept: gathering
// stops at '7', every other search goes to '8'.
bool is_shell_orbital(const Chemical& c, char last_digit, char letter) {
    const std::string_view n = name_of(c);
    return n.size() >= 2 && n[0] >= '1' && n[0] <= last_digit && n[1] == letter;
}

bool has_d_second(const Chemical& c) {
    return second_is_d(name_of(c));
}

// Every hybrid lobe, and the "ion" record too.
bool is_lobe_name(const Chemical& c) {
    const std::string_view n = name_of(c);
    return !n.empty() && n[0] >= 'b' && n[0] <= 'y';
}

Chemical with_electrons(Chemical c, int16_t electrons) {
    c.a.lobe.electrons = electrons;
    return c;
}

// Removes a record that a first-match search of the atom has just returned.
void take_out(FactStore& store, const Chemical& found) {
    [[maybe_unused]] const bool removed = store.remove_chemical(found);
    assert(removed && "a record just found is still in the store");
}

template <class Pred>
std::optional<Chemical> first_of(const FactStore& store, int16_t atom, Pred&& pred) {
    return store.chemical.find_first_of_atom(atom, pred);
}

}  // namespace

bool convert_orbitals(FactStore& store, int16_t atom, std::string_view letters,
                      std::span<const std::string_view> lobes) {
    assert(letters.size() == lobes.size() && "one lobe per letter");
    for (std::size_t k = 0; k < letters.size() && k < lobes.size(); ++k) {
        const char letter = letters[k];
        // A half-filled orbital first, so that the new lobe can bond at once.
        std::optional<Chemical> found = first_of(store, atom, [&](const Chemical& c) {
            return is_free(c) && electrons_of(c) == 1 && is_shell_orbital(c, '8', letter);
        });
        if (!found)
            found = first_of(store, atom, [&](const Chemical& c) {
                return is_free(c) && is_shell_orbital(c, '8', letter);
            });
        if (!found) return false;
        take_out(store, *found);
        store.chemical.prepend(
            Chemical{A{atom, found->a.element, O{Symbol(lobes[k]), electrons_of(*found), Symbol("no"), 0}}});
    }
    return true;
}

void pair_d_electrons(FactStore& store, int16_t atom) {
    const auto single_d = [](const Chemical& c) {
        return is_free(c) && electrons_of(c) == 1 && has_d_second(c);
    };
    for (;;) {
        const std::optional<Chemical> r1 = first_of(store, atom, single_d);
        if (!r1) return;
        const std::optional<Chemical> r2 = first_of(
            store, atom, [&](const Chemical& c) { return single_d(c) && c.a.lobe.lobe != r1->a.lobe.lobe; });
        if (!r2) return;
        take_out(store, *r1);
        store.chemical.append(with_electrons(*r1, 2));
        take_out(store, *r2);
        store.chemical.prepend(with_electrons(*r2, 0));
    }
}

bool add_outer_d_orbitals(FactStore& store, int16_t atom) {
    const std::optional<Chemical> d = first_of(store, atom, has_d_second);
    if (!d) return false;
    // The next character code, not the next digit: the shell digit goes up by one.
    const char shell = static_cast<char>(static_cast<unsigned char>(name_of(*d)[0]) + 1);
    const Chemical outer{A{atom, d->a.element, O{Symbol(shell + std::string("d(a)")), 0, Symbol("no"), 0}}};
    store.chemical.prepend(outer);
    store.chemical.prepend(outer);
    return true;
}

void refill_electrons(FactStore& store, int16_t atom, std::string_view refill) {
    int16_t pool = 0;
    const auto letter_of = [](const char& c) { return is_orbital_letter(std::string_view(&c, 1)); };

    // Gather: the orbitals of each letter of the name, and every free lobe
    // (the lobes are taken at the first character that is not a letter or
    // whose orbitals are used up, so by the end all of them are).
    for (const char& c : refill) {
        const bool letter = letter_of(c);
        for (;;) {
            std::optional<Chemical> taken;
            if (letter)
                taken = first_of(store, atom, [&](const Chemical& r) {
                    return is_free(r) && electrons_of(r) > 0 && is_shell_orbital(r, '7', c);
                });
            if (!taken)
                taken = first_of(store, atom, [](const Chemical& r) {
                    return is_free(r) && electrons_of(r) > 0 && is_lobe_name(r);
                });
            if (!taken) break;
            pool = wrap16(int32_t{pool} + electrons_of(*taken));
            take_out(store, *taken);
            store.chemical.append(with_electrons(*taken, 0));
        }
    }

    // The prefix test is on characters, so "sp" also serves earlier sp2 and
    // sp3 lobes and "sp3" the ring variants.
    const auto deal_to_lobes = [&](int16_t from, int16_t to) {
        while (pool > 0) {
            const std::optional<Chemical> lobe = first_of(store, atom, [&](const Chemical& r) {
                return is_free(r) && electrons_of(r) == from && name_of(r).starts_with(refill);
            });
            if (!lobe) return;
            take_out(store, *lobe);
            store.chemical.prepend(with_electrons(*lobe, to));
            --pool;
        }
    };
    const auto deal_to_orbitals = [&](int16_t from, int16_t to) {
        for (const char& c : refill) {
            if (!letter_of(c)) continue;
            while (pool > 0) {
                const std::optional<Chemical> orbital = first_of(store, atom, [&](const Chemical& r) {
                    return is_free(r) && electrons_of(r) == from && is_shell_orbital(r, '8', c);
                });
                if (!orbital) break;
                take_out(store, *orbital);
                store.chemical.append(with_electrons(*orbital, to));
                --pool;
            }
        }
    };
    // One electron to each empty lobe, then to each empty orbital, before any
    // gets a second; what is left after that is lost.
    deal_to_lobes(0, 1);
    deal_to_orbitals(0, 1);
    deal_to_orbitals(1, 2);
    deal_to_lobes(1, 2);
}

}  // namespace orbi
