#pragma once
// The text of a chemical file: one fact per line, "kind(fields)", kinds in the
// order of the FactStore members and facts in list order. The writer gives one
// exact text for a store; the reader takes that text back, and also the
// looser forms people produce when they edit a file by hand.
//
// Writer (exact): no blanks outside quoted texts, a single LF after every line,
// no blank lines. Integers in decimal ("-32768" included). Strings and symbols
// in double quotes, with LF written \n, '"' written \" and '\' written \\;
// every other byte (CR, NUL, CP437 sigma 0xE5...) is written as it is. Reals
// as real_text() in real_text.h.
//
// Reader (liberal where it costs nothing): a CR before the LF, spaces and
// tabs around every item, blank lines and a last line without its LF are all
// accepted. A backslash followed by any byte other than n, '"' or '\' keeps
// both bytes ("\q" reads as backslash, q), which the writer then writes back
// as "\\q": the text changes, the fact does not. Reals: an optional '-',
// digits with an optional decimal point (".5", "5." and "5" all do), and an
// optional exponent "E+09", "e-3"; "nan", "inf", hex, and values a double
// cannot hold (1e999, or 1e-999, which would read as zero) are refused, so a
// parsed store never holds a NaN or an infinity. Integers: an optional '-' and decimal digits within
// -32768..32767.
//
// Length: a string or symbol field holds at most k_max_text_bytes bytes (as
// read, escapes undone). That bounds every line: longest_fact_line() is the
// longest line of any kind when each of its texts has k_max_text_bytes bytes,
// every one of them escaped, and every number its longest text. The writer
// never writes a longer line (it writes no more than k_max_text_bytes of a
// text: check_text_lengths first where a cut text would be lost), and the
// reader refuses a longer one (a CR before the LF aside, blanks included)
// as soon as it has read that much of it, so a file of one endless line
// costs no more memory than that.
//
// Failures are values: a reason that names the field it concerns; the file
// reader adds the file name and the line number.
//
// The fields of each kind are laid out once (field_layouts.h) and walked by
// the writer (chemical_text_writer.cpp) and by both line readers: the quick
// one for lines in the writer's exact form (quick_line_reader.h) and the
// full one for every other form, which words the errors (full_line_reader.h).
// chemical_text_reader.cpp cuts a text at its line feeds and hands each line
// to them, so neither reader can run past a line's end.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/piece_sink.h"
#include "common/result.h"
#include "files/atom_census.h"
#include "files/real_text.h"
#include "files/source_lines.h"
#include "store/fact_kinds.h"
#include "store/fact_store.h"

namespace orbi {

// The longest text of a string or symbol field: far above any name the
// program makes (an element, a lobe, a face) or a person types for a model,
// and the longest path a system call takes, for the file name of `addfile`.
inline constexpr std::size_t k_max_text_bytes = 4096;

// The longest line a chemical file can hold, without its line feed
// (about 24.6 KB: bondlist and chemical lines have three texts).
std::size_t longest_fact_line();

// An error naming the first text of `store` longer than k_max_text_bytes
// ("The chemical name is longer than ..."); ok when every text fits.
Status check_text_lengths(const FactStore& store);

// The reason for a text of the field `what` longer than k_max_text_bytes.
std::string text_too_long(const char* what);

// The kind name of a fact as the file writes it ("atom_count", "bondlist"...).
std::string_view kind_name(const AnyFact& fact);

// One fact as its line, without the line feed.
std::string fact_line(const AnyFact& fact);

// The whole store as the file holds it: every line followed by one LF.
std::string fact_lines(const FactStore& store);

// The same text handed to `put` in pieces of a few hundred kilobytes, in
// order, so that saving a large model never holds all of its text. The
// error check_text_lengths would give when a text is too long for a file
// (that text was then cut in what was handed over); ok otherwise.
Status put_fact_lines(const FactStore& store, const PieceSink& put);

// One line of a file (a trailing CR is allowed) as a fact. A blank line is an
// error here; parse_chemical_text skips blank lines before asking.
Result<AnyFact> parse_fact_line(std::string_view line);

// A whole file's text as a store holding exactly the file's facts, each
// appended to its kind in file order, unrepaired: a model is built through
// read_model_file or read_model_text (chemical_file.h), which repair it. The first line that does not parse
// gives an Error with `file_name`, that line's number (counting from 1, blank
// lines included) and the reason; nothing else is returned then.
Result<FactStore> parse_chemical_text(std::string_view text, const std::string& file_name);

// parse_chemical_text for a text that comes in pieces (a file as it is
// read): a line may be cut anywhere between two pieces.
class ChemicalTextReader {
public:
    explicit ChemicalTextReader(std::string file_name);

    // Takes the next piece; false once a line has failed (later pieces are
    // then ignored).
    bool take(std::string_view piece);
    // After the last piece: the store, or the first failing line's error.
    Result<FactStore> finish();
    // The line of every fact taken so far.
    const SourceLines& source_lines() const { return lines_; }
    // The atoms of the chemical facts taken so far.
    const AtomCensus& census() const { return census_; }

private:
    // One line, cut before its LF.
    bool take_line(std::string_view line);
    // A parsed line's fact to the end of its kind, its line number noted.
    template <class Fact>
    void keep(Fact&& fact);
    // The same for a fact made in its place in the store by fill(Fact&),
    // when fill says it is whole.
    template <class Fact, class Fill>
    bool keep_filled(Fill&& fill);
    bool refuse_long_line();

    std::string file_name_;
    std::size_t longest_line_;
    FactStore store_;
    SourceLines lines_;
    AtomCensus census_;
    std::string carry_;  // the start of a line cut by the end of a piece
    int line_number_ = 0;
    std::size_t last_kind_ = 0;  // the kind number of the last line read the quick way
    std::optional<Error> error_;
};

}  // namespace orbi
