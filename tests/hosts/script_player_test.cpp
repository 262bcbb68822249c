// A key script played one keyboard test at a time: what each test finds,
// and where the dumps fall between them.
#include "hosts/input/script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "hosts/headless/headless_backend.h"
#include "dos/pc.h"

namespace orbi {
namespace {

// Every step until the script is used up, and one more after it: "key:a",
// "ext:72", "none" for a test that finds no key, "end" for used up, and
// "dump:NAME" where a dump was taken, "undo" or "redo" for a host action
// the PC took. With `host_actions_open`, the PC takes them as at the model
// builder's command loop.
std::string play_all(const std::string& script_text, bool host_actions_open = false) {
    HeadlessBackend backend({}, ".");
    Pc pc(PcConfig{}, backend);
    // Whether the PC accepts host actions stays fixed for the whole run.
    pc.set_host_actions_open(host_actions_open);
    auto parsed = parse_key_script(script_text, "test");
    // A script that does not parse returns its error as the trace, so the table case fails and
    // shows the message.
    if (!parsed) return "bad script: " + parsed.error().message;
    ScriptQueue script(std::move(*parsed));
    std::string trace;
    // Joins entries with single spaces, with none before the first.
    const auto add = [&trace](const std::string& s) { trace += (trace.empty() ? "" : " ") + s; };
    // The dump callback only logs the name; the PC passed to it goes unused.
    const ScriptDump dump = [&add](Pc&, const std::string& name) { add("dump:" + name); };
    // Stops after the second used_up, which shows that a used-up script stays used up, and stops
    // at 100 steps in case a step never reports used_up.
    for (int ends = 0, steps = 0; ends < 2 && steps < 100; ++steps) {
        switch (play_script_step(pc, script, dump)) {
            case ScriptStep::input:
                // A host action taken by the PC is checked first; an input step must give either
                // an action or a key.
                if (auto a = pc.take_host_action()) {
                    add(*a == HostAction::undo ? "undo" : "redo");
                } else if (!pc.keyboard.has_key()) {
                    add("input without a key");
                } else if (uint8_t b = pc.keyboard.pop(); b != 0) {
                    add("key:" + std::string(1, static_cast<char>(b)));
                } else {
                    add("ext:" + std::to_string(pc.keyboard.pop()));
                }
                // One step may give the PC at most one key.
                if (pc.keyboard.has_key()) add("more than one key");
                break;
            case ScriptStep::no_input: add("none"); break;
            case ScriptStep::used_up:
                add("end");
                ++ends;
                break;
        }
    }
    return trace;
}

TEST(ScriptPlayer, StepsAndDumpsTable) {
    struct Case {
        const char* what;
        const char* script;
        const char* want;
    };
    // frames:N gives N steps without a key before the next key, and a count of zero gives none;
    // dumps are taken inside the step that reaches the next key or the end.
    const Case cases[] = {
        {"empty script", "", "end end"},
        {"keys, then used up for good", "a<up>", "key:a ext:72 end end"},
        {"frames hold back the next key", "<frames:2>a", "none none key:a end end"},
        {"each repeat of frames counts anew", "<frames:1*2>a", "none none key:a end end"},
        {"zero frames let no test pass empty", "a<frames:0>b", "key:a key:b end end"},
        {"repeated zero frames too", "<frames:0*3>a", "key:a end end"},
        {"zero frames last", "a<frames:0>", "key:a end end"},
        {"dumps come on the way to the next key", "<dump:one>a<dump:two><dump:three>b",
         "dump:one key:a dump:two dump:three key:b end end"},
        {"a dump after the last key is still taken", "a<dump:last>", "key:a dump:last end end"},
        {"a dump after frames", "<frames:1><dump:x>a", "none dump:x key:a end end"},
        {"a dump alone", "<dump:only>", "dump:only end end"},
    };
    for (const auto& c : cases) EXPECT_EQ(play_all(c.script), c.want) << c.what;
}

TEST(ScriptPlayer, HostActionsTakenOrDroppedTable) {
    struct Case {
        const char* what;
        const char* script;
        bool open;  // the program waits for a command key
        const char* want;
        const char* said;  // on standard error
    };
    // Open, each action takes a step of its own; closed, the action is dropped with a line on
    // standard error and the player goes on, so the next key arrives in the same step with no
    // "none" between.
    const Case cases[] = {
        {"taken at the command loop, one per test", "<undo>a<redo*2>", true, "undo key:a redo redo end end",
         ""},
        {"dropped elsewhere, the next key comes in the same test", "<undo>a<redo>", false, "key:a end end",
         "orbilane: <undo> ignored: not at the command bar\n"
         "orbilane: <redo> ignored: not at the command bar\n"},
        {"each dropped repeat is said", "<undo*2>", false, "end end",
         "orbilane: <undo> ignored: not at the command bar\n"
         "orbilane: <undo> ignored: not at the command bar\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // The run sits between capturing and reading standard error, so said holds only what this
        // case printed.
        const std::string trace = play_all(c.script, c.open);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(trace, c.want) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

TEST(ScriptPlayer, AnActionWaitsBehindKeysAndIsNeverKept) {
    HeadlessBackend backend({}, ".");
    Pc pc(PcConfig{}, backend);
    pc.set_host_actions_open(true);
    pc.keyboard.push_char('a');
    // A request is refused while a typed key still waits, so an action cannot overtake keys typed
    // before it.
    EXPECT_FALSE(pc.request_host_action(HostAction::undo)) << "a key typed before it is unread";
    pc.keyboard.clear();
    // With the keyboard empty the request is taken, and a second one is refused until the first is
    // taken up.
    EXPECT_TRUE(pc.request_host_action(HostAction::undo));
    EXPECT_FALSE(pc.request_host_action(HostAction::redo)) << "one action at a time";
    // Closing drops any pending action, and a closed PC refuses new requests.
    pc.set_host_actions_open(false);
    EXPECT_EQ(pc.take_host_action(), std::nullopt) << "closing drops the action not taken";
    EXPECT_FALSE(pc.request_host_action(HostAction::undo)) << "closed";
    // Reopening does not bring back the dropped action.
    pc.set_host_actions_open(true);
    EXPECT_EQ(pc.take_host_action(), std::nullopt) << "nothing was kept for later";
}

}  // namespace
}  // namespace orbi
