/*
 * Turns the arguments after the program name into Options in one pass from left to right, and also
 * builds the help text. Parsing stops at the first unknown option or at an option that has no
 * value. An option that takes a value uses the next argument whatever it looks like, so "--keys
 * --help" reads a script named --help. A repeated option overwrites the earlier one.
 */
#include "support/options.h"

namespace orbi {

Result<Options> parse_options(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it. At the end of the list it
        // returns false and leaves i on the option, so missing() can name it.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        auto missing = [&] { return Error{"option " + a + " needs a value (try --help)", "", 0}; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--keys") {
            // --keys and --keys-text share have_keys, and whichever comes last sets
            // keys_from_text: "--keys a --keys-text b" runs the inline text b.
            if (!value(o.keys_file)) return missing();
            o.have_keys = true;
            o.keys_from_text = false;
            o.headless = true;
        } else if (a == "--keys-text") {
            if (!value(o.keys_text)) return missing();
            o.have_keys = true;
            o.keys_from_text = true;
            o.headless = true;
        } else if (a == "--dump-dir") {
            if (!value(o.dump_dir)) return missing();
        } else if (a == "--text-dump") {
            if (!value(o.text_dump)) return missing();
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return missing();
        } else if (a == "--adapter") {
            if (!value(o.adapter_name)) return missing();
            // Checking the name here makes a bad adapter fail at parsing, before any backend
            // exists; adapter_name keeps the name as given.
            auto ad = adapter_from_name(o.adapter_name);
            if (!ad)
                return Error{"unknown adapter '" + o.adapter_name + "' (cga, mcga, ega, ega64, herc or vga)",
                             "", 0};
            o.adapter = *ad;
        } else if (a == "--printer") {
            if (!value(o.printer)) return missing();
        } else if (a == "--check-store") {
            o.check_store = true;
        } else if (a == "--child-keys") {
            if (!value(o.child_keys)) return missing();
        } else {
            // Any other word, a bare file name included, is refused, because no positional
            // arguments are taken.
            return Error{"unknown option '" + a + "' (try --help)", "", 0};
        }
    }
    return o;
}

// The program name heads the text. The exit statuses listed must agree with those run_program and
// the programs return.
std::string usage_text(const std::string& program) {
    return "Usage: " + program + R"( [options]
  --headless          run without a window, keys from a script
  --keys FILE         key script file (implies --headless)
  --keys-text TEXT    key script given inline, e.g. "<cr>A<esc>" (implies --headless)
  --dump-dir DIR      where <dump:NAME> writes NAME.txt and NAME.png (default .)
  --text-dump FILE    at the end, write the 80x25 text screen as UTF-8
  --screenshot FILE   at the end, write the screen as PNG
  --adapter NAME      graphics adapter detection reports: cga, mcga, ega, ega64,
                      herc or vga (default vga)
  --printer FILE      file that receives printer output (default LPT1.PRN)
  --child-keys FILE   key script for a program started from this one (headless)
  --check-store       after every command, check the model's consistency and
                      end with status 3 naming what broke (for tests)
  --help              this text
  --version           program version

Exit status: 0 ended normally; 1 could not start (no display mode, no
graphics) or failed inside; 2 bad command line or key script; 3 --check-store
found a problem; 4 the program ended normally but an output asked for
(--text-dump, --screenshot, <dump:NAME>) was not written.
)";
}

}  // namespace orbi
