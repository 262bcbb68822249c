// Programs DOS exec runs inside this process: a machine of their own on the
// same backend, and the parent's machine as it was when they end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/backend.h"
#include "dos/pc.h"

namespace orbi {
namespace {

// Hands out its keys one a poll to whichever machine asks, and ends that
// machine when they run out; notes when the display changes hands.
class RecordingBackend : public Backend {
public:
    void poll(Pc& pc) override {
        if (keys.empty()) pc.end_program(0);
        pc.keyboard.push_char(keys.front());
        keys.pop_front();
    }
    void machine_switched() override { events.push_back("switch"); }
    bool has_mouse() const override { return true; }

    std::deque<uint8_t> keys;
    std::vector<std::string> events;
};

// A parent machine whose in-process table holds one program, `body`.
struct Parent {
    Parent(const std::string& table_name, std::function<void(Pc&)> body)
        : pc(config(table_name, body), backend) {}

    static PcConfig config(const std::string& table_name, std::function<void(Pc&)> body) {
        PcConfig c;
        c.adapter = Adapter::ega;  // not the default, so the child's is seen to follow
        c.printer_path = "test-in-process-" + std::to_string(::getpid()) + ".PRN";
        // Headless, so that a name wrongly looked for on disk runs nothing
        // that waits.
        c.child.headless = true;
        c.child.in_process.push_back({table_name, std::move(body)});
        return c;
    }

    RecordingBackend backend;
    Pc pc;
};

const Cell k_parent_cell{'P', 0x1F};

// What a child saw of its machine.
struct Seen {
    const Pc* machine = nullptr;
    Adapter adapter = Adapter::vga;
    std::string printer_path;
    std::string program_name;
    const Backend* backend = nullptr;
    Cell first_cell;
    bool key_buffered_at_start = true;
    uint8_t key = 0;
    int runs = 0;
};

TEST(DosInProcess, RunsOnAMachineOfItsOwnWhateverTheLetterCase) {
    for (const char* typed : {"rotaskop", "ROTASKOP", "RoTaSkOp"}) {
        Seen seen;
        RecordingBackend* backend = nullptr;
        Parent parent("Rotaskop", [&](Pc& child) {
            ++seen.runs;
            backend->events.push_back("body");
            seen.machine = &child;
            seen.adapter = child.config().adapter;
            seen.printer_path = child.config().printer_path;
            seen.program_name = child.config().program_name;
            seen.backend = &child.backend();
            seen.first_cell = child.screen.get(0, 0);
            seen.key_buffered_at_start = child.keyboard.has_key();
            child.screen.put(0, 0, {'C', 0x4E});
            seen.key = child.read_char();
            child.keyboard.push_char('z');  // left behind in the child's buffer
            child.end_program(3);
        });
        backend = &parent.backend;
        Pc& pc = parent.pc;
        pc.screen.put(0, 0, k_parent_cell);
        pc.keyboard.push_char('p');
        parent.backend.keys = {'k'};

        const Status st = pc.dos.exec(pc, typed);
        ASSERT_TRUE(st.ok()) << typed << ": " << st.error().message;
        EXPECT_EQ(seen.runs, 1) << typed;
        EXPECT_EQ(parent.backend.events, (std::vector<std::string>{"switch", "body", "switch"}))
            << typed << ": the display goes to the child before it runs and comes back after";
        EXPECT_NE(seen.machine, &pc) << typed << ": a machine of its own";
        EXPECT_EQ(seen.backend, &parent.backend) << typed << ": the parent's backend, so its screen and keys";
        EXPECT_EQ(seen.adapter, Adapter::ega) << typed << ": the parent's adapter";
        EXPECT_EQ(seen.printer_path, pc.config().printer_path) << typed << ": the parent's printer";
        EXPECT_EQ(seen.program_name, "rotaskop") << typed << ": named in small letters";
        EXPECT_EQ(seen.first_cell, Cell{}) << typed << ": the child starts on a blank screen";
        EXPECT_FALSE(seen.key_buffered_at_start)
            << typed << ": the parent's typed-ahead key stays the parent's";
        EXPECT_EQ(seen.key, 'k') << typed << ": the child reads the backend's keys";
        EXPECT_EQ(pc.screen.get(0, 0), k_parent_cell) << typed << ": the parent's screen is as it was";
        ASSERT_TRUE(pc.keyboard.has_key()) << typed;
        EXPECT_EQ(pc.keyboard.pop(), 'p') << typed << ": the parent's key is still waiting";
        EXPECT_FALSE(pc.keyboard.has_key()) << typed << ": nothing of the child's buffer came back";
    }
}

// A child that runs out of input is ended by the backend as any program
// is, and that too is an ordinary end.
TEST(DosInProcess, ABackendEndingTheChildIsAnOrdinaryEnd) {
    int keys_read = 0;
    Parent parent("ROTASKOP", [&](Pc& child) {
        for (;;) {
            child.read_char();
            ++keys_read;
        }
    });
    parent.backend.keys = {'a', 'b'};
    const Status st = parent.pc.dos.exec(parent.pc, "rotaskop");
    ASSERT_TRUE(st.ok()) << st.error().message;
    EXPECT_EQ(keys_read, 2) << "every key, then the end";
    EXPECT_EQ(parent.backend.events, (std::vector<std::string>{"switch", "switch"})) << "once each way";
}

// An in-process program is taken before a file of the same name beside us
// (this test program sits beside orbilane).
TEST(DosInProcess, ComesBeforeAProgramOnDisk) {
    int runs = 0;
    Parent parent("orbilane", [&](Pc& child) {
        ++runs;
        child.end_program(0);
    });
    const Status st = parent.pc.dos.exec(parent.pc, "ORBILANE");
    ASSERT_TRUE(st.ok()) << st.error().message;
    EXPECT_EQ(runs, 1) << "the table's program ran, not the file";
}

// A program that fails is an error for the caller, and leaves the parent as
// it was: its screen, its keys, and the program itself can run again.
TEST(DosInProcess, AFailedProgramIsAnErrorAndTheParentGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string want;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "Not enough memory to run ROTASKOP."},
        {"an internal error", [] { throw std::runtime_error("x"); }, "ROTASKOP stopped: x"},
    };
    for (const Case& c : cases) {
        int runs = 0;
        Parent parent("ROTASKOP", [&](Pc& child) {
            if (++runs == 2) child.end_program(0);
            child.screen.put(0, 0, {'C', 0x4E});
            child.read_char();
            c.fail();
        });
        Pc& pc = parent.pc;
        pc.screen.put(0, 0, k_parent_cell);
        parent.backend.keys = {'k', 'n'};

        const Status st = pc.dos.exec(pc, "rotaskop");
        ASSERT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.error().message, c.want) << c.what;
        EXPECT_EQ(st.error().file, "") << c.what << ": no file is involved";
        EXPECT_EQ(parent.backend.events, (std::vector<std::string>{"switch", "switch"}))
            << c.what << ": the display comes back after a failure too";
        EXPECT_EQ(pc.screen.get(0, 0), k_parent_cell) << c.what << ": the parent's screen is as it was";
        EXPECT_EQ(pc.read_char(), 'n') << c.what << ": the parent reads the next key";

        const Status again = pc.dos.exec(pc, "ROTASKOP");
        EXPECT_TRUE(again.ok()) << c.what << ": the program runs again";
        EXPECT_EQ(runs, 2) << c.what;
    }
}

// Names the table does not hold go the way they went before it.
TEST(DosInProcess, OtherNamesGoToDiskAsBefore) {
    struct Case {
        const char* command;
        std::string want;  // "" for success
    };
    const Case cases[] = {
        {"NOSUCHPROGRAM", "Program not found: NOSUCHPROGRAM"},
        {"rotaskopx", "Program not found: rotaskopx"},
        {"rotaskop.exe", "Program not found: rotaskop.exe"},
        {"true", ""},
    };
    for (const Case& c : cases) {
        int runs = 0;
        Parent parent("ROTASKOP", [&](Pc& child) {
            ++runs;
            child.end_program(0);
        });
        const Status st = parent.pc.dos.exec(parent.pc, c.command);
        if (st.ok())
            EXPECT_EQ("", c.want) << c.command << " ran";
        else
            EXPECT_EQ(st.error().message, c.want) << c.command;
        EXPECT_EQ(runs, 0) << c.command << ": the in-process program is not run";
        EXPECT_TRUE(parent.backend.events.empty()) << c.command << ": the display never changed hands";
    }
}

}  // namespace
}  // namespace orbi
