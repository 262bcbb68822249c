#pragma once
// Errors are values: a failure carries a message and, where it applies, the
// file and line it concerns. A Result may not be dropped unread; a failure
// goes up the calls by returning its error(), which converts to the caller's
// Result: `if (!r) return r.error();`.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace orbi {

struct Error {
    Error(std::string msg, std::string file_name = {}, int line_no = 0)
        : message(std::move(msg)), file(std::move(file_name)), line(line_no) {}
    std::string message;  // complete, user-readable sentence
    std::string file;     // empty when no file is involved
    int line = 0;         // 0 when no line applies
};

// `E` is the failure's kind: an Error, or a caller's own record of one
// (orbitool's verbs add an exit status).
template <class T, class E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(E e) : v_(std::move(e)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const E& error() const { return std::get<1>(v_); }

private:
    std::variant<T, E> v_;
};

struct Ok {};
using Status = Result<Ok>;

}  // namespace orbi
