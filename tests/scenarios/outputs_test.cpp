// What the programs write for the person or script that runs them: the
// printer file, and the dumps asked for on the command line or in a key
// script. An output that cannot be written is said, loses nothing, and
// shows in the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::fresh_dir;

using scenario::k_orbilane;

// One Print in the 640 x 480 mode sends this many bytes.
constexpr size_t k_print_bytes = 41884;

TEST(PrinterFile, APrintThatDoesNotFitIsCutBackAndSaidSo) {
    // Room for one print and a part of the second.
    const auto dir = fresh_dir("print-full");
    auto r =
        testing::run_cli(k_orbilane, {"--keys-text", "<cr>VPP<dump:message>x", "--text-dump", "screen.txt"},
                         dir, k_print_bytes + 8000);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir / "LPT1.PRN"), k_print_bytes)
        << "the second job cut back, and not sent again at the end";
    const std::string message = r.file("message.txt");
    EXPECT_NE(message.find("Cannot write the printer file: File too large; the printer"), std::string::npos)
        << message;
    EXPECT_NE(message.find("file is as it was before this print."), std::string::npos) << message;
}

TEST(PrinterFile, ANamedPipeThatNothingReadsIsSaidAtOnce) {
    const auto dir = fresh_dir("print-fifo");
    ASSERT_EQ(::mkfifo((dir / "spool").c_str(), 0644), 0);
    const auto start = std::chrono::steady_clock::now();
    // Timed out after 20 s: the program would wait for a reader for good.
    auto r = testing::run_cli(k_orbilane, {"--keys-text", "<cr>VP<dump:message>x", "--printer", "spool"}, dir,
                              0, 20);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const std::string message = r.file("message.txt");
    EXPECT_NE(message.find("File spool:"), std::string::npos) << message;
    EXPECT_NE(message.find("Cannot open the printer file: it is a named pipe that no"), std::string::npos)
        << message;
    EXPECT_NE(message.find("program is reading. Nothing was printed."), std::string::npos) << message;
}

}  // namespace
}  // namespace orbi
