/*
 * Finds animation frames by name and returns their positions in the collection, not the frames
 * themselves. One search orders everything under a prefix by the number that follows; the other
 * picks wanted numbers in the caller's order. Both read the collection without changing it, so the
 * indices hold for as long as its order does.
 */
#include "engine/anim/frame_lookup.hpp"

#include "engine/scene/frame.hpp"
#include "engine/util/str.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

namespace engine {

// Sorting by value and not by text puts "walk2.png" ahead of "walk10.png" for the prefix "walk".
std::vector<int> framesByPrefix(const FrameCollection& frames, std::string_view prefix) {
    struct Match {
        int index;
        int32_t number;
    };
    std::vector<Match> matches;
    const auto& all = frames.frames();
    for (size_t i = 0; i < all.size(); ++i) {
        std::string_view name = all[i].name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        std::string_view rest = name.substr(prefix.size());
        // Without a dot, find gives npos and the whole rest is kept.
        rest = rest.substr(0, rest.find('.'));
        matches.push_back({int(i), str::parseInt(rest).value_or(0)});
    }
    // Stability matters for equal numbers, such as several unnumbered names: they stay in
    // collection order.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.number < b.number; });
    std::vector<int> indices;
    indices.reserve(matches.size());
    for (const Match& m : matches) {
        indices.push_back(m.index);
    }
    return indices;
}

std::vector<int> framesByIndices(const FrameCollection& frames, std::string_view prefix,
                                 const std::vector<int>& numbers, std::string_view postfix) {
    // The first frame for every number the names spell, found in one pass.
    std::unordered_map<int32_t, int> firstByNumber;
    const auto& all = frames.frames();
    for (size_t i = 0; i < all.size(); ++i) {
        std::string_view name = all[i].name;
        // The length test stops prefix and postfix from sharing characters. With "ab" and "bc" the
        // name "abc" passes both other tests, but the middle's length would be 3 - 2 - 2 and wrap
        // around.
        if (name.size() < prefix.size() + postfix.size() || !name.starts_with(prefix) ||
            !name.ends_with(postfix)) {
            continue;
        }
        std::string_view middle =
            name.substr(prefix.size(), name.size() - prefix.size() - postfix.size());
        // Demanding a digit first also turns away signs. The cast is needed because isdigit is
        // undefined for negative char values.
        if (middle.empty() || !std::isdigit(static_cast<unsigned char>(middle[0]))) {
            continue;
        }
        if (std::optional<int32_t> n = str::parseInt(middle)) {
            // emplace leaves an existing entry alone, so with both "walk1" and "walk0001" the
            // earlier frame wins.
            firstByNumber.emplace(*n, int(i));
        }
    }
    std::vector<int> indices;
    indices.reserve(numbers.size());
    // A number asked for twice yields its index twice, which lets an animation repeat frames.
    for (int n : numbers) {
        auto it = firstByNumber.find(n);
        if (it != firstByNumber.end()) {
            indices.push_back(it->second);
        }
    }
    return indices;
}

} // namespace engine
