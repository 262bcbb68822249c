#pragma once
// The formats Open Babel lists as writable that `orbitool export` refuses
// before it reads the model, each with the reason the user is told. The
// list was made by exporting the five tutorial molecules in every format
// Open Babel 3.1 lists: these crashed (png), never finished (mcdl), drew a
// flat picture, or failed for want of data a model does not have; every
// other format writes all five (tests/orbitool check this on the whole list).
// An id here also refuses the other ids of the same Open Babel format.

namespace orbi::tool {

struct RefusedFormat {
    const char* id;
    const char* reason;  // completes "the format "ID" is not exported: "
};

inline constexpr const char k_refused_picture[] =
    "it is a flat drawing, not a model file; for a picture of the model use orbitool render MODEL.DAT "
    "OUT.png";
inline constexpr const char k_refused_reaction[] = "it holds a reaction, and a model is no reaction";
inline constexpr const char k_refused_grid[] =
    "it holds values on a grid in space, which a model has none of";
inline constexpr const char k_refused_thermo[] = "it holds thermochemical data, which a model has none of";
inline constexpr const char k_refused_copy[] = "it copies an input file unchanged, and writes no model";

inline constexpr RefusedFormat k_refused_formats[] = {
    {"png", k_refused_picture},
    {"svg", k_refused_picture},
    {"ascii", k_refused_picture},
    {"paint", k_refused_picture},
    {"mcdl", "Open Babel's writer of it does not finish, even on methane"},
    {"ck", k_refused_reaction},
    {"cmlr", k_refused_reaction},
    {"rinchi", k_refused_reaction},
    {"rsmi", k_refused_reaction},
    {"rxn", k_refused_reaction},
    {"cub", k_refused_grid},
    {"cube", k_refused_grid},
    {"dx", k_refused_grid},
    {"tdd", k_refused_thermo},
    {"therm", k_refused_thermo},
    {"lpmd", "it needs a unit cell, which a model has none of"},
    {"confabreport", "it compares conformers with a reference file"},
    {"fs", "it is a search index of a file of many molecules"},
    {"gukout", "Open Babel only reads it"},
    {"copy", k_refused_copy},
    {"text", k_refused_copy},
    {"nul", "it writes nothing"},
};

}  // namespace orbi::tool
