#pragma once
// Errors are values: a failure carries a message and, where it applies, the
// file and line it concerns.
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

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error e) : v_(std::move(e)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

struct Ok {};
using Status = Result<Ok>;

}  // namespace orbi
