#pragma once
// Making a failing random key script short enough to read: what the key
// monkey and the command storm share.
#include <functional>
#include <string>
#include <vector>

namespace orbi::scenario {

inline std::string joined(const std::vector<std::string>& tokens) {
    std::string s;
    for (const auto& t : tokens) s += t;
    return s;
}

// Drops pieces of `tokens` while `fails` still holds for what is left,
// halving the piece size down to single tokens; the first `keep` tokens
// (the display mode, a first read) always stay. At most `budget` runs.
inline std::vector<std::string> shortest_failing(
    std::vector<std::string> tokens, std::size_t keep, int budget,
    const std::function<bool(const std::vector<std::string>&)>& fails) {
    for (std::size_t piece = tokens.size() / 2; piece >= 1 && budget > 0; piece /= 2) {
        for (std::size_t at = keep; at + piece <= tokens.size() && budget > 0;) {
            std::vector<std::string> shorter(tokens.begin(), tokens.begin() + static_cast<long>(at));
            shorter.insert(shorter.end(), tokens.begin() + static_cast<long>(at + piece), tokens.end());
            --budget;
            if (fails(shorter)) {
                tokens = std::move(shorter);
            } else {
                at += piece;
            }
        }
    }
    return tokens;
}

}  // namespace orbi::scenario
