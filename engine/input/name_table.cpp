/*
 * Builds both directions of a name table from one entry list and looks names up without regard to
 * ASCII case. The maps store string views, so the characters behind the entries must outlive the
 * table.
 */
#include "engine/input/name_table.hpp"

namespace engine {
namespace {

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return out;
}

template <typename K, typename V, typename Fn>
std::vector<std::pair<K, V>> collect(std::initializer_list<NameTable::Entry> entries, Fn pick) {
    std::vector<std::pair<K, V>> out;
    out.reserve(entries.size());
    for (const auto& e : entries) {
        // Entry order is kept, and with it the iteration order; for a repeated key, get() finds
        // the first entry.
        out.push_back(pick(e));
    }
    return out;
}

} // namespace

NameTable::NameTable(std::initializer_list<Entry> entries)
    : toString_(collect<int, std::string_view>(entries,
                                               [](const Entry& e) {
                                                   return std::pair{e.code, e.name};
                                               })),
      fromString_(collect<std::string_view, int>(entries, [](const Entry& e) {
          return std::pair{e.name, e.code};
      })) {}

int NameTable::fromString(std::string_view name) const {
    // Only the query is upper-cased, so a table name containing lower-case ASCII letters could
    // never match.
    const int* code = fromString_.get(upperAscii(name));
    return code ? *code : -1;
}

std::string_view NameTable::toString(int code) const {
    const std::string_view* name = toString_.get(code);
    return name ? *name : std::string_view{};
}

} // namespace engine
