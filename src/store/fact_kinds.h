#pragma once
// The eleven kinds of fact as data: one fact of any kind, the kind names (as
// the chemical file writes them) and the FactStore lists, all in the order of
// the store's members, so code that walks every kind is written once and
// cannot skip or reorder one.
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "store/fact_store.h"

namespace orbi {

// One fact of any kind; the alternatives are in the order of the kinds.
using AnyFact = std::variant<ChemicalName, Chemical, AtomLocation, CommandActive, ViewShown, Grid, Number,
                             AtomCount, BondList, ValenceList, AddFile>;

}  // namespace orbi

namespace orbi::fact_kinds {

inline constexpr std::size_t count = std::variant_size_v<AnyFact>;

inline constexpr std::array<std::string_view, count> names = {
    "chemical_name", "chemical",   "atomlocation", "commandactive", "viewshown", "grid",
    "number",        "atom_count", "bondlist",     "valencelist",   "addfile"};

inline constexpr auto lists = std::make_tuple(
    &FactStore::chemical_name, &FactStore::chemical, &FactStore::atomlocation, &FactStore::commandactive,
    &FactStore::viewshown, &FactStore::grid, &FactStore::number, &FactStore::atom_count, &FactStore::bondlist,
    &FactStore::valencelist, &FactStore::addfile);

static_assert(std::tuple_size_v<decltype(lists)> == count);

namespace detail {

template <class Fact, std::size_t... I>
constexpr std::size_t find_index(std::index_sequence<I...>) {
    std::size_t found = count;
    ((std::is_same_v<Fact, std::variant_alternative_t<I, AnyFact>> ? (found = I) : 0), ...);
    return found;
}

template <class Store, class Visit, std::size_t... I>
void visit_lists(Store& store, Visit& visit, std::index_sequence<I...>) {
    (visit(store.*std::get<I>(lists), I), ...);
}

template <std::size_t I>
using ListFact = typename decltype((std::declval<FactStore&>().*std::get<I>(lists)).first())::value_type;

template <std::size_t... I>
constexpr bool lists_hold_alternatives(std::index_sequence<I...>) {
    return (std::is_same_v<ListFact<I>, std::variant_alternative_t<I, AnyFact>> && ...);
}

}  // namespace detail

// Each list holds the facts of the alternative with the same number.
static_assert(detail::lists_hold_alternatives(std::make_index_sequence<count>{}));

// The kind number (position in the file order) of a fact type.
template <class Fact>
inline constexpr std::size_t index_of = detail::find_index<Fact>(std::make_index_sequence<count>{});

// The list of a fact type's kind in a store (const or not).
template <class Fact, class Store>
auto& list_of(Store& store) {
    return store.*std::get<index_of<Fact>>(lists);
}

// Calls visit(list, kind_number) for the eleven lists of a store, in file order.
template <class Store, class Visit>
void for_each_list(Store& store, Visit&& visit) {
    detail::visit_lists(store, visit, std::make_index_sequence<count>{});
}

}  // namespace orbi::fact_kinds
