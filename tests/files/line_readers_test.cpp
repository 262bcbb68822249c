// The two line readers of the chemical file side by side, on many generated
// texts of many lines: written facts of every kind, and the same lines
// damaged (cut short inside a quote or between fields, a byte lost or
// added, blanks, CR LF, texts at and past the longest a file holds). Each
// text is cut at its line feeds; on every line, what the quick reader takes
// the full reader takes as the same fact, and a whole text reads as its
// lines do one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "files/chemical_text.h"
#include "files/field_layouts.h"
#include "files/quick_line_reader.h"
#include "store/fact_kinds.h"
#include "store/setting_names.h"

namespace orbi {
namespace {

// Fills a fact's fields, walking its layout, with values drawn from `rng`.
class RandomFields {
public:
    explicit RandomFields(std::mt19937& rng) : rng_(rng) {}

    void field(int16_t& value, const char*) {
        const int pick = draw(4);
        value = pick == 0   ? int16_t{-32768}
                : pick == 1 ? int16_t{32767}
                            : static_cast<int16_t>(draw(200) - 20);
    }
    void field(double& value, const char*) {
        const double values[] = {0, -0.5, 6.2832, 1.2345678901e11, 1e-12, -3.75e200, 700};
        value = values[draw(std::size(values))];
    }
    void field(Symbol& value, const char*) { value.assign(text()); }
    void field(std::string& value, const char*) { value = text(); }
    template <class Body>
    void record(char, const char*, Body&& body) {
        body();
    }

    std::size_t draw(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

private:
    std::string text() {
        // Bytes the writer escapes or that look like syntax, among plain ones.
        static constexpr std::string_view bytes = "Cc1 s'p\"\\\n\r\t,()\xE5\x01";
        std::string t;
        const std::size_t size = draw(3) == 0 ? k_max_text_bytes - draw(2) : draw(12);
        for (std::size_t i = 0; i < size; ++i) t += bytes[draw(bytes.size())];
        return t;
    }

    std::mt19937& rng_;
};

template <std::size_t I>
AnyFact random_fact_of_kind(RandomFields& fields) {
    std::variant_alternative_t<I, AnyFact> fact;
    fact_text::layout(fields, fact);
    // The command bar and the face column hold names the program knows,
    // most of the time.
    if constexpr (std::is_same_v<decltype(fact), CommandActive>) {
        if (fields.draw(4) != 0) fact.name = Symbol(k_command_names[fields.draw(std::size(k_command_names))]);
    }
    if constexpr (std::is_same_v<decltype(fact), ViewShown>) {
        if (fields.draw(4) != 0) fact.face = Symbol(k_faces[fields.draw(std::size(k_faces))]);
    }
    return fact;
}

template <std::size_t... I>
AnyFact random_fact(RandomFields& fields, std::index_sequence<I...>) {
    using Make = AnyFact (*)(RandomFields&);
    static constexpr Make makers[] = {&random_fact_of_kind<I>...};
    return makers[fields.draw(sizeof...(I))](fields);
}

// A written line, damaged or not.
std::string random_line(RandomFields& fields, bool& damaged) {
    std::string line = fact_line(random_fact(fields, std::make_index_sequence<fact_kinds::count>{}));
    damaged = true;
    switch (fields.draw(8)) {
        case 0: line.resize(fields.draw(line.size())); break;  // cut short: a quote left open, fields missing
        case 1: line.erase(fields.draw(line.size()), 1); break;
        case 2: {
            static constexpr std::string_view bytes = " \t,\"\\\r()x0.-E";
            line.insert(fields.draw(line.size() + 1), 1, bytes[fields.draw(bytes.size())]);
            break;
        }
        case 3: line += '\r'; break;
        case 4: line.insert(line.find('(') + 1, "  "); break;
        case 5:
            line = "chemical_name(\"" + std::string(k_max_text_bytes + fields.draw(2), 'x') + "\")";
            break;
        default: damaged = false;
    }
    return line;
}

FactStore alone(const AnyFact& fact) {
    FactStore store;
    std::visit([&](const auto& f) { fact_kinds::list_of<std::decay_t<decltype(f)>>(store).append(f); }, fact);
    return store;
}

TEST(LineReaders, AgreeOnEveryLineOfGeneratedTexts) {
    std::mt19937 rng(33);
    RandomFields fields(rng);
    int quick_lines = 0, full_only_lines = 0, refused_lines = 0;
    for (int t = 0; t < 400; ++t) {
        std::string text;
        std::vector<bool> damaged_lines;
        const std::size_t lines = 1 + fields.draw(12);
        for (std::size_t i = 0; i < lines; ++i) {
            bool damaged = false;
            text += random_line(fields, damaged);
            damaged_lines.push_back(damaged);
            if (i + 1 < lines || fields.draw(2)) text += fields.draw(3) == 0 ? "\r\n" : "\n";
        }

        // The text cut at its line feeds, read line by line by each reader.
        FactStore by_lines;
        std::optional<Error> first_error;
        int line_number = 0;
        for (std::size_t pos = 0; pos <= text.size();) {
            const std::size_t eol = std::min(text.find('\n', pos), text.size());
            const std::string line = text.substr(pos, eol - pos);
            pos = eol + 1;
            if (eol == text.size() && line.empty()) break;
            ++line_number;
            const std::optional<AnyFact> quick = fact_text::quick_fact_line(line);
            const Result<AnyFact> full = parse_fact_line(line);
            if (quick) {
                ++quick_lines;
                ASSERT_TRUE(full.ok()) << "the quick reader takes a line the full one refuses: " << line
                                       << "\n  " << full.error().message;
                EXPECT_TRUE(*quick == *full) << line << "\n  quick: " << fact_lines(alone(*quick))
                                             << "  full:  " << fact_lines(alone(*full));
            } else if (full.ok()) {
                ++full_only_lines;
            } else {
                ++refused_lines;
            }
            // A line as the writer wrote it, with no escape in it, is the
            // quick reader's to take.
            const std::string body =
                !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
            const std::size_t index = static_cast<std::size_t>(line_number - 1);
            if (index < damaged_lines.size() && !damaged_lines[index] && full.ok() &&
                body.find('\\') == std::string::npos && body == fact_line(*full)) {
                EXPECT_TRUE(quick.has_value()) << "a written line left to the full reader: " << line;
            }

            if (first_error) continue;
            if (body.find_first_not_of(" \t") == std::string::npos) continue;
            if (!full.ok()) {
                first_error = full.error();
                first_error->line = line_number;
                continue;
            }
            std::visit(
                [&](const auto& f) { fact_kinds::list_of<std::decay_t<decltype(f)>>(by_lines).append(f); },
                *full);
        }

        // The whole text reads as its lines one by one.
        const Result<FactStore> whole = parse_chemical_text(text, "GEN.DAT");
        ASSERT_EQ(whole.ok(), !first_error) << text.substr(0, 400);
        if (first_error) {
            EXPECT_EQ(whole.error().line, first_error->line) << text.substr(0, 400);
            EXPECT_EQ(whole.error().message, first_error->message) << text.substr(0, 400);
        } else {
            EXPECT_TRUE(*whole == by_lines) << text.substr(0, 400);
        }
    }
    // Each way a line can go was taken many times.
    EXPECT_GT(quick_lines, 500);
    EXPECT_GT(full_only_lines, 100);
    EXPECT_GT(refused_lines, 100);
}

}  // namespace
}  // namespace orbi
