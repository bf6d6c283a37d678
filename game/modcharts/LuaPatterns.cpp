/*
 * Matches Lua patterns by backtracking over the subject, and replaces the string library's find,
 * match, gmatch and gsub with functions built on that matcher. Each of them fills a Matcher,
 * resets its level and depth, and calls match at one start position after another until it gets an
 * end pointer instead of null. match and matchItems call each other through the helpers for
 * captures and repeats, which undo their capture changes when the rest of the pattern fails.
 * Malformed patterns, too deep nesting and a used-up time budget leave through a Lua error, not
 * through a return value.
 */
#include "game/modcharts/LuaPatterns.hpp"

#include "game/modcharts/LuaBudget.hpp"

#include <lua.hpp>

#include <cctype>
#include <cstring>

namespace {

// Size of the fixed capture array; startCapture raises an error before it would write past it.
constexpr int maxCaptures = 32;
// Nested matcher calls (one per capture, optional item or backtracking point still open).
constexpr int maxDepth = 200;
// Steps between two looks at the clock.
constexpr unsigned checkInterval = 1024;

// Both markers are negative, so neither can be taken for the length of a closed capture, which is
// zero or more.
constexpr ptrdiff_t capUnfinished = -1;
constexpr ptrdiff_t capPosition = -2;

// State of one library call. The pointers go into strings Lua owns, so those strings must stay on
// the stack or in upvalues while it is used. Callers reset level and depth for each start
// position, but steps runs on, so many short attempts still reach the clock check.
struct Matcher {
    lua_State* L;
    const char* srcBegin;
    const char* srcEnd;
    const char* patEnd;
    // Captures opened so far, closed or not; entries at or above it hold nothing valid.
    int level = 0;
    int depth = 0;
    unsigned steps = 0;
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[maxCaptures];
};

// The ctype functions are undefined for negative values other than EOF, and a plain char above 127
// may be negative.
unsigned char uc(char c) {
    return static_cast<unsigned char>(c);
}

void step(Matcher& m) {
    if (++m.steps % checkInterval == 0) {
        ScriptBudget::checkTime(m.L);
    }
}

// Past the end of a class item starting at p.
const char* classEnd(Matcher& m, const char* p) {
    // Callers make sure p is before patEnd, so this read is within the pattern.
    const char c = *p++;
    if (c == '%') {
        if (p >= m.patEnd) {
            luaL_error(m.L, "malformed pattern (ends with '%%')");
        }
        return p + 1;
    }
    if (c == '[') {
        if (p < m.patEnd && *p == '^') {
            ++p;
        }
        // The first character of a set is itself even when it is ']'.
        do {
            if (p >= m.patEnd) {
                luaL_error(m.L, "malformed pattern (missing ']')");
            }
            const char d = *p++;
            // An escaped character is skipped whole, so the ']' in "[%]]" does not end the set.
            // With the pattern used up, the loop goes round once more to raise the missing ']'
            // error.
            if (d == '%' && p < m.patEnd) {
                ++p;
            }
        } while (p >= m.patEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// An upper-case class letter is the complement of the lower-case one: 'D' accepts whatever 'd'
// refuses. A character that is no class letter stands for itself, so "%." matches only a dot.
bool inClass(int c, int cls) {
    bool yes;
    switch (std::tolower(cls)) {
    case 'a':
        yes = std::isalpha(c);
        break;
    case 'c':
        yes = std::iscntrl(c);
        break;
    case 'd':
        yes = std::isdigit(c);
        break;
    case 'l':
        yes = std::islower(c);
        break;
    case 'p':
        yes = std::ispunct(c);
        break;
    case 's':
        yes = std::isspace(c);
        break;
    case 'u':
        yes = std::isupper(c);
        break;
    case 'w':
        yes = std::isalnum(c);
        break;
    case 'x':
        yes = std::isxdigit(c);
        break;
    case 'z':
        yes = c == 0;
        break;
    default:
        return cls == c;
    }
    return std::isupper(cls) ? !yes : yes;
}

// Whether c is in the set from p ('[') to last (its ']').
bool inSet(int c, const char* p, const char* last) {
    bool wanted = true;
    if (p[1] == '^') {
        wanted = false;
        ++p;
    }
    while (++p < last) {
        if (*p == '%') {
            ++p;
            if (inClass(c, uc(*p))) {
                return wanted;
            }
        } else if (p[1] == '-' && p + 2 < last) {
            // A range needs a character on both sides of the '-'. In "[a-z]" p moves from 'a' to
            // 'z' and c is compared with both; in "[a-]" nothing follows before last, so the '-'
            // is an ordinary member.
            p += 2;
            if (uc(p[-2]) <= c && c <= uc(*p)) {
                return wanted;
            }
        } else if (uc(*p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// Tests one subject character against the item from p to ep without moving. The end of the subject
// never matches, so a caller may step past s after a true result.
bool singleMatch(const Matcher& m, const char* s, const char* p, const char* ep) {
    if (s >= m.srcEnd) {
        return false;
    }
    const int c = uc(*s);
    switch (*p) {
    case '.':
        return true;
    case '%':
        return inClass(c, uc(p[1]));
    case '[':
        return inSet(c, p, ep - 1);
    default:
        return uc(*p) == c;
    }
}

const char* match(Matcher& m, const char* s, const char* p);

// Here p is at the two delimiters, after "%b". With "()" on "(a(b)c)d" the count goes 1, 2, 1, 0
// and the result points at 'd'.
const char* matchBalance(Matcher& m, const char* s, const char* p) {
    if (p + 1 >= m.patEnd) {
        luaL_error(m.L, "unbalanced pattern");
    }
    if (s >= m.srcEnd || *s != *p) {
        return nullptr;
    }
    const char open = p[0];
    const char close = p[1];
    int count = 1;
    while (++s < m.srcEnd) {
        // The closing character is tested first, so that with two equal delimiters the next one
        // closes the run instead of nesting deeper.
        if (*s == close) {
            if (--count == 0) {
                return s + 1;
            }
        } else if (*s == open) {
            ++count;
        }
    }
    return nullptr;
}

// Takes as many characters as the item allows, then gives them back one by one until the rest
// matches. For "a*ab" on "aaab", i reaches 3, the rest fails there, and succeeds with i at 2.
const char* maxExpand(Matcher& m, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (singleMatch(m, s + i, p, ep)) {
        ++i;
        step(m);
    }
    for (; i >= 0; --i) {
        if (const char* end = match(m, s + i, ep + 1)) {
            return end;
        }
    }
    return nullptr;
}

// Tries the rest of the pattern first and takes one more character only when that fails, so the
// shortest run wins.
const char* minExpand(Matcher& m, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* end = match(m, s, ep + 1)) {
            return end;
        }
        if (!singleMatch(m, s, p, ep)) {
            return nullptr;
        }
        ++s;
    }
}

// The capture has to be recorded before the rest is matched, since the rest may close it or refer
// to it. On failure the level drops again, so the next alternative does not see it.
const char* startCapture(Matcher& m, const char* s, const char* p, ptrdiff_t what) {
    if (m.level >= maxCaptures) {
        luaL_error(m.L, "too many captures");
    }
    m.capture[m.level].init = s;
    m.capture[m.level].len = what;
    ++m.level;
    const char* end = match(m, s, p);
    if (!end) {
        --m.level;
    }
    return end;
}

// Closes the innermost capture still open, so in "((a)b)" the first ')' belongs to the second '('.
// On failure it is marked open again, because backtracking may close it at another place.
const char* endCapture(Matcher& m, const char* s, const char* p) {
    int open = m.level - 1;
    while (open >= 0 && m.capture[open].len != capUnfinished) {
        --open;
    }
    if (open < 0) {
        luaL_error(m.L, "invalid pattern capture");
    }
    m.capture[open].len = s - m.capture[open].init;
    const char* end = match(m, s, p);
    if (!end) {
        m.capture[open].len = capUnfinished;
    }
    return end;
}

// Turns the digit of "%1" into index 0. "%0", a capture not yet opened and one still open are
// errors.
int captureIndex(Matcher& m, int digit) {
    const int index = digit - '1';
    if (index < 0 || index >= m.level || m.capture[index].len == capUnfinished) {
        luaL_error(m.L, "invalid capture index");
    }
    return index;
}

const char* matchCapture(Matcher& m, const char* s, int digit) {
    const int index = captureIndex(m, digit);
    const ptrdiff_t len = m.capture[index].len;
    // A position capture has a negative length, so a reference to it fails to match. The remaining
    // length is checked before memcmp to keep the comparison inside the subject.
    if (len < 0 || m.srcEnd - s < len || std::memcmp(m.capture[index].init, s, size_t(len)) != 0) {
        return nullptr;
    }
    return s + len;
}

// Returns the end of the match, or null. Items with a single way forward advance s and p in this
// loop; those that may have to be retried or undone go through match, so a long plain pattern uses
// no extra depth.
const char* matchItems(Matcher& m, const char* s, const char* p) {
    for (;;) {
        step(m);
        if (p >= m.patEnd) {
            return s;
        }
        switch (*p) {
        case '(':
            if (p + 1 < m.patEnd && p[1] == ')') {
                return startCapture(m, s, p + 2, capPosition);
            }
            return startCapture(m, s, p + 1, capUnfinished);
        case ')':
            return endCapture(m, s, p + 1);
        case '$':
            // '$' is an anchor only as the last pattern character; elsewhere it falls through and
            // matches itself.
            if (p + 1 == m.patEnd) {
                return s == m.srcEnd ? s : nullptr;
            }
            break;
        case '%':
            if (p + 1 >= m.patEnd) {
                break; // classEnd reports it
            }
            if (p[1] == 'b') {
                s = matchBalance(m, s, p + 2);
                if (!s) {
                    return nullptr;
                }
                // Skips '%', 'b' and the two delimiters.
                p += 4;
                continue;
            }
            if (p[1] == 'f') {
                p += 2;
                if (p >= m.patEnd || *p != '[') {
                    luaL_error(m.L, "missing '[' after '%%f' in pattern");
                }
                const char* ep = classEnd(m, p);
                // A frontier consumes nothing: the character before s must be outside the set and
                // the one at s inside it. Both ends of the subject count as '\0', so "%f[%a]"
                // matches at the very start of "abc".
                const int before = s == m.srcBegin ? 0 : uc(s[-1]);
                const int at = s < m.srcEnd ? uc(*s) : 0;
                if (inSet(before, p, ep - 1) || !inSet(at, p, ep - 1)) {
                    return nullptr;
                }
                p = ep;
                continue;
            }
            if (std::isdigit(uc(p[1]))) {
                s = matchCapture(m, s, uc(p[1]));
                if (!s) {
                    return nullptr;
                }
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }
        const char* ep = classEnd(m, p);
        const bool single = singleMatch(m, s, p, ep);
        if (ep < m.patEnd) {
            switch (*ep) {
            case '?':
                // Taking the character is tried first. If the rest then fails, the item is skipped
                // and the loop goes on from the same s.
                if (single) {
                    if (const char* end = match(m, s + 1, ep + 1)) {
                        return end;
                    }
                }
                p = ep + 1;
                continue;
            case '*':
                return maxExpand(m, s, p, ep);
            case '+':
                // The first character is already matched, so what remains is the same as '*' from
                // the next one.
                return single ? maxExpand(m, s + 1, p, ep) : nullptr;
            case '-':
                return minExpand(m, s, p, ep);
            default:
                break;
            }
        }
        if (!single) {
            return nullptr;
        }
        ++s;
        p = ep;
    }
}

// Bounds the C recursion. An error skips the decrement, which does no harm because that Matcher is
// not used again.
const char* match(Matcher& m, const char* s, const char* p) {
    if (++m.depth > maxDepth) {
        luaL_error(m.L, "pattern too complex");
    }
    const char* end = matchItems(m, s, p);
    --m.depth;
    return end;
}

// With no captures in the pattern, index 0 stands for the whole match from s to e; a higher index
// is an error.
void pushCapture(Matcher& m, int i, const char* s, const char* e) {
    if (i >= m.level) {
        if (i != 0) {
            luaL_error(m.L, "invalid capture index");
        }
        lua_pushlstring(m.L, s, size_t(e - s));
        return;
    }
    const ptrdiff_t len = m.capture[i].len;
    // Reached when the pattern ends with a '(' still open, as in "(a".
    if (len == capUnfinished) {
        luaL_error(m.L, "unfinished capture");
    }
    if (len == capPosition) {
        // Positions are 1-based: "()" matched at offset 2 gives 3.
        lua_pushinteger(m.L, m.capture[i].init - m.srcBegin + 1);
    } else {
        lua_pushlstring(m.L, m.capture[i].init, size_t(len));
    }
}

// The captures (the whole match when there are none and s is given); their count.
int pushCaptures(Matcher& m, const char* s, const char* e) {
    const int count = m.level == 0 && s ? 1 : m.level;
    luaL_checkstack(m.L, count, "too many captures");
    for (int i = 0; i < count; ++i) {
        pushCapture(m, i, s, e);
    }
    return count;
}

Matcher matcherFor(lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
    Matcher m;
    m.L = L;
    m.srcBegin = s;
    m.srcEnd = s + ls;
    m.patEnd = p + lp;
    return m;
}

bool hasSpecials(const char* p, size_t lp) {
    for (size_t i = 0; i < lp; ++i) {
        // strchr also finds the terminator of its list, so a zero byte in the pattern must be
        // excluded separately.
        if (std::strchr("^$*+?.([%-", p[i]) && p[i] != '\0') {
            return true;
        }
    }
    return false;
}

const char* findPlain(const char* s, size_t ls, const char* p, size_t lp) {
    if (lp == 0) {
        return s;
    }
    if (lp > ls) {
        return nullptr;
    }
    for (const char* at = s; at + lp <= s + ls; ++at) {
        // Jumps to the next place where the first byte fits. The bound is tested again afterwards,
        // since that place may be too near the end for the whole pattern.
        at = static_cast<const char*>(std::memchr(at, *p, size_t(s + ls - at)));
        if (!at || at + lp > s + ls) {
            return nullptr;
        }
        if (std::memcmp(at, p, lp) == 0) {
            return at;
        }
    }
    return nullptr;
}

int findOrMatch(lua_State* L, bool find) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    ptrdiff_t init = luaL_optinteger(L, 3, 1);
    // Turns the 1-based start into an offset. On a 5-byte subject, 2 gives 1, -2 gives 3, and -9
    // gives 0.
    if (init < 0) {
        init = ptrdiff_t(ls) + init < 0 ? 0 : ptrdiff_t(ls) + init;
    } else if (init > 0) {
        --init;
    }
    // Past the end it is the end: an empty pattern still matches there.
    init = init > ptrdiff_t(ls) ? ptrdiff_t(ls) : init;
    // A pattern without special characters means the same as plain text, so the matcher is not
    // needed for it.
    if (find && (lua_toboolean(L, 4) || !hasSpecials(p, lp))) {
        const char* at = findPlain(s + init, ls - size_t(init), p, lp);
        if (!at) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, at - s + 1);
        lua_pushinteger(L, at - s + ptrdiff_t(lp));
        return 2;
    }
    Matcher m = matcherFor(L, s, ls, p, lp);
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
    }
    const char* from = s + init;
    // The condition is tested after the attempt, so the end of the subject is tried too, where an
    // empty match is possible. An anchored pattern gets one attempt.
    do {
        m.level = 0;
        m.depth = 0;
        if (const char* end = match(m, from, p)) {
            if (find) {
                lua_pushinteger(L, from - s + 1);
                lua_pushinteger(L, end - s);
                // The null start keeps pushCaptures from adding the whole match, which find
                // reports by its two positions.
                return pushCaptures(m, nullptr, nullptr) + 2;
            }
            return pushCaptures(m, from, end);
        }
    } while (from++ < m.srcEnd && !anchor);
    lua_pushnil(L);
    return 1;
}

int find(lua_State* L) {
    return findOrMatch(L, true);
}

int matchFunction(lua_State* L) {
    return findOrMatch(L, false);
}

// One step of the iterator: upvalues 1 and 2 are the subject and pattern, 3 is the offset where
// the next search starts. '^' gets no special treatment here, so it matches itself. Returning
// nothing ends the script's loop.
int gmatchNext(lua_State* L) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    Matcher m = matcherFor(L, s, ls, p, lp);
    for (const char* from = s + lua_tointeger(L, lua_upvalueindex(3)); from <= m.srcEnd; ++from) {
        m.level = 0;
        m.depth = 0;
        if (const char* end = match(m, from, p)) {
            // An empty match moves on by one, or the loop would never end.
            lua_pushinteger(L, end - s + (end == from ? 1 : 0));
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(m, from, end);
        }
    }
    return 0;
}

// The argument checks also turn numbers into strings in place, so the closure keeps real strings
// alive for gmatchNext.
int gmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, &gmatchNext, 3);
    return 1;
}

// Appends what replaces the match from s to e. A function gets the captures, a table is indexed by
// the first capture, and other values are read as text with "%0" to "%9" filled in.
void addReplacement(Matcher& m, luaL_Buffer& b, const char* s, const char* e) {
    lua_State* L = m.L;
    switch (lua_type(L, 3)) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int count = pushCaptures(m, s, e);
        lua_call(L, count, 1);
        break;
    }
    case LUA_TTABLE:
        pushCapture(m, 0, s, e);
        lua_gettable(L, 3);
        break;
    default: {
        size_t length = 0;
        const char* text = lua_tolstring(L, 3, &length);
        for (size_t i = 0; i < length; ++i) {
            if (text[i] != '%') {
                luaL_addchar(&b, text[i]);
                continue;
            }
            ++i;
            const char c = i < length ? text[i] : '\0';
            if (!std::isdigit(uc(c))) {
                luaL_addchar(&b, c);
            } else if (c == '0') {
                luaL_addlstring(&b, s, size_t(e - s));
            } else {
                // "%1" is index 0, so in a pattern without captures it gives the whole match.
                pushCapture(m, c - '1', s, e);
                luaL_addvalue(&b);
            }
        }
        return;
    }
    }
    // nil or false from the function or table keeps the matched text unchanged.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, size_t(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&b);
}

int gsub(lua_State* L) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int type = lua_type(L, 3);
    luaL_argcheck(L,
                  type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION ||
                      type == LUA_TTABLE,
                  3, "string/function/table expected");
    // The default is one match per byte plus one at the end, the most there can be: an empty
    // pattern on "abc" with "-" gives "-a-b-c-" and 4.
    const lua_Integer most = luaL_optinteger(L, 4, lua_Integer(ls) + 1);
    Matcher m = matcherFor(L, s, ls, p, lp);
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    const char* from = s;
    lua_Integer count = 0;
    while (count < most) {
        m.level = 0;
        m.depth = 0;
        const char* end = match(m, from, p);
        if (end) {
            ++count;
            addReplacement(m, b, from, end);
        }
        // After an empty match, or none, one subject byte is copied and passed over, so the loop
        // always advances. At the end of the subject there is no byte left and it stops.
        if (end && end > from) {
            from = end;
        } else if (from < m.srcEnd) {
            luaL_addchar(&b, *from++);
        } else {
            break;
        }
        if (anchor) {
            break;
        }
    }
    // The rest is left over when the count limit or an anchor ended the loop early.
    luaL_addlstring(&b, from, size_t(m.srcEnd - from));
    luaL_pushresult(&b);
    lua_pushinteger(L, count);
    return 2;
}

} // namespace

namespace lua_patterns {

// The string library must be open already. openLibraries wraps gsub in its depth check after this
// call; the other order would drop that check.
void install(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {
        {"find", &find}, {"match", &matchFunction}, {"gmatch", &gmatch}, {"gsub", &gsub}};
    for (const auto& f : functions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_pop(L, 1);
}

} // namespace lua_patterns
