/*
 * Tests not_a_chemical_file, which returns a refusal text for bytes that do not look like a
 * chemical file and nothing for bytes that do. The table shows which lines count as facts (CR LF,
 * blank lines, indenting and a blank before the parenthesis pass), that a malformed fact is passed
 * on to the reader, and which refusals name the line.
 */
#include "files/chemical_sniff.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cli.h"

namespace orbi {
namespace {

TEST(ChemicalSniffTest, WhatPassesForAChemicalFile) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;  // nullptr: a chemical file
    };
    const Case cases[] = {
        {"a saved model", testing::file_bytes(std::string(ORBI_SOURCE_DIR) + "/tests/scenarios/golden/molecules/water.DAT"),
         nullptr},
        {"CR LF lines, blank lines and indented facts", "chemical_name(\"W\")\r\n\r\n  atom_count(3)\r\n", nullptr},
        {"a bad fact is the reader's to report", "chemical(a(1,\"H \",o(\nnumber(2)\n", nullptr},
        {"a blank before the parenthesis", "grid (1)\n", nullptr},
        {"empty", "", "it holds no facts."},
        {"blank lines only", "\n \r\n\t\n", "it holds no facts."},
        {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it is not text (it holds zero bytes)."},
        {"a word processor's text", "Dear class,\nchemical(a(1))\n", "line 1 is not a fact of a chemical file."},
        {"a kind name alone", "chemical_name(\"X\")\nchemical\n", "line 2 is not a fact of a chemical file."},
        {"a name that only begins like a kind", "chemicals(1)\n", "line 1 is not a fact of a chemical file."},
    };
    for (const Case& c : cases) {
        auto refusal = not_a_chemical_file(c.bytes);
        if (c.refusal)
            EXPECT_EQ(refusal.value_or("(passed)"), c.refusal) << c.what;
        else
            EXPECT_FALSE(refusal) << c.what << ": " << refusal.value_or("");
    }
}

}  // namespace
}  // namespace orbi
