/*
 * Parses a whole JSON text into a Json tree for tests to inspect. JsonReader walks a string_view
 * with one cursor: value() dispatches on the first character to objects, arrays, strings, literals
 * and numbers, recursing for nested values. read() then demands that only whitespace remain. Any
 * malformed input makes read() return nullopt rather than a partial tree. Lookups by key never
 * fail, while lookups by index go through vector::at.
 */
#pragma once
// Just enough of a JSON reader for the tests to look into what the host
// hands the page: a strict parse (a test fails on anything that is not
// JSON) into a tree of values.
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbi::testing {

struct Json {
    // Only the members matching kind are filled; the others keep their defaults.
    enum Kind { null, boolean, number, string, array, object } kind = null;
    double num = 0;
    bool flag = false;
    std::string text;  // UTF-8
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // A missing key yields one shared static null value, so a chain such as m["a"]["b"] on absent
    // fields reads as null, empty text and zero instead of failing.
    const Json& operator[](const std::string& key) const {
        static const Json missing;
        auto it = fields.find(key);
        return it == fields.end() ? missing : it->second;
    }
    // at() throws std::out_of_range past the end, which is why tests assert a size before
    // indexing.
    const Json& operator[](size_t i) const { return items.at(i); }
    // Every kind other than array reports its fields count, which is zero for scalars and for the
    // missing value.
    size_t size() const { return kind == array ? items.size() : fields.size(); }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}
    // The value, or nullopt unless the whole text is one JSON value.
    std::optional<Json> read() {
        Json v;
        if (!value(v)) return std::nullopt;
        space();
        if (i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_;
    }
    // Skips whitespace before the punctuation, so separators may have spaces around them. word()
    // does not skip, and relies on value() having done so.
    bool eat(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    static void put_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool str(std::string& out) {
        if (!eat('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            // Raw control characters inside a string are not JSON and fail the parse; other bytes,
            // non-ASCII included, are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            switch (e) {
                case '"':
                case '\\':
                case '/': out += e; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) return false;
                    const std::string hex(s_.substr(i_, 4));
                    char* end = nullptr;
                    const unsigned cp = static_cast<unsigned>(std::strtoul(hex.c_str(), &end, 16));
                    // strtoul must consume exactly the four characters; fewer hex digits leave end
                    // short, and the parse fails.
                    if (end != hex.c_str() + 4) return false;
                    i_ += 4;
                    put_utf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
    bool value(Json& v) {
        space();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = Json::object;
            if (eat('}')) return true;
            do {
                std::string key;
                Json item;
                if (!str(key) || !eat(':') || !value(item)) return false;
                // A repeated key keeps its last value.
                v.fields[key] = std::move(item);
            } while (eat(','));
            return eat('}');
        }
        if (c == '[') {
            ++i_;
            v.kind = Json::array;
            if (eat(']')) return true;
            do {
                Json item;
                if (!value(item)) return false;
                v.items.push_back(std::move(item));
            } while (eat(','));
            return eat(']');
        }
        if (c == '"') return v.kind = Json::string, str(v.text);
        if (word("null")) return v.kind = Json::null, true;
        if (word("true")) return v.kind = Json::boolean, v.flag = true, true;
        if (word("false")) return v.kind = Json::boolean, v.flag = false, true;
        if (c != '-' && (c < '0' || c > '9')) return false;
        // Copies at most 64 characters so that strtod reads from a terminated string. The cursor
        // then advances by what strtod consumed.
        const std::string rest(s_.substr(i_, 64));
        char* end = nullptr;
        v.num = std::strtod(rest.c_str(), &end);
        // No characters consumed means the text only looked like the start of a number.
        if (end == rest.c_str()) return false;
        v.kind = Json::number;
        i_ += static_cast<size_t>(end - rest.c_str());
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace orbi::testing
