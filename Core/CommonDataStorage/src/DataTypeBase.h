// The common header of the value records, their text fields and value comparison.
//
// Every record begins with DataTypeBase. Assignment between two records of one
// class copies the value fields only (with the class's range corrections) and
// never the header, so a record keeps its key, valid word and status word.
// Text fields are fixed arrays of wide characters: a field of n characters
// holds n - 1 and a terminator, and is cleared before text is written into it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "DataKeys.h"
#include "JsonSerializer.h"
#include "PaperSizeServices.h"

// ---------------------------------------------------------------------------
// Text fields

// Clears the field, then copies at most maxChars characters of text (never
// more than the field holds), stopping at the text's terminator. The whole
// field is cleared and searched in one go: records copy these texts often.
template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const C* text, std::size_t maxChars = N - 1)
{
    std::char_traits<C>::assign(field, N, C());
    if (text == nullptr)
        return;
    const std::size_t limit = maxChars < N - 1 ? maxChars : N - 1;
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i)
        field[i] = text[i];
}

template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const std::basic_string<C>& text, std::size_t maxChars = N - 1)
{
    std::char_traits<C>::assign(field, N, C());
    const std::size_t length = std::min(std::min(maxChars, N - 1), text.size());
    const C* end = std::char_traits<C>::find(text.data(), length, C());
    std::char_traits<C>::copy(field, text.data(), end ? static_cast<std::size_t>(end - text.data()) : length);
}

// The field's text up to its terminator.
template <class C, std::size_t N>
std::basic_string<C> GetFixedText(const C (&field)[N])
{
    const C* end = std::char_traits<C>::find(field, N, C());
    return std::basic_string<C>(field, end ? static_cast<std::size_t>(end - field) : N);
}

// Whether two fields hold the same text, compared up to their terminators.
template <class C, std::size_t N>
bool SameFixedText(const C (&a)[N], const C (&b)[N])
{
    const C* end = std::char_traits<C>::find(a, N, C());
    const std::size_t length = end ? static_cast<std::size_t>(end - a) : N;
    return std::char_traits<C>::compare(a, b, length) == 0 && (length == N || b[length] == C());
}

// ---------------------------------------------------------------------------
// Value comparison used by the store to tell a change: plain fields by value,
// fixed arrays element by element, containers by content.

template <class T>
bool SameValue(const T& a, const T& b);
template <class T, std::size_t N>
bool SameValue(const T (&a)[N], const T (&b)[N]);
template <class T>
bool SameValue(const std::vector<T>& a, const std::vector<T>& b);
template <class K, class T>
bool SameValue(const std::map<K, T>& a, const std::map<K, T>& b);
template <class C>
bool SameValue(const std::basic_string<C>& a, const std::basic_string<C>& b);

template <class T, std::size_t N>
bool SameValue(const T (&a)[N], const T (&b)[N])
{
    // Integer arrays (the text fields, some of 30,000 characters) in one go.
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return std::memcmp(a, b, sizeof a) == 0;
    for (std::size_t i = 0; i < N; ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else
        return a.IsSameValue(b);
}

template <class T>
bool SameValue(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

template <class K, class T>
bool SameValue(const std::map<K, T>& a, const std::map<K, T>& b)
{
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (!(ia->first == ib->first) || !SameValue(ia->second, ib->second))
            return false;
    return true;
}

template <class C>
bool SameValue(const std::basic_string<C>& a, const std::basic_string<C>& b)
{
    return a == b;
}

// Records list their value fields once; equality of values follows, field
// by field. The comparison names each field directly rather than through a
// tuple of references: the store compares whole records (a programme of 250
// steps) whenever it looks for a change, and in the sanitizer build every
// reference bound costs a check.
#define DATATYPE_VALUE_FIELDS(...)                \
    template <class O>                            \
    bool IsSameValue(const O& other) const        \
    {                                             \
        return DATATYPE_SAME_FIELDS(__VA_ARGS__); \
    }

// DATATYPE_SAME_FIELDS(a, b, ...) is SameValue(a, other.a) && SameValue(b, other.b) && ...
// for up to 24 fields.
#define DATATYPE_SAME_1(f) SameValue(f, other.f)
#define DATATYPE_SAME_2(f, ...) SameValue(f, other.f) && DATATYPE_SAME_1(__VA_ARGS__)
#define DATATYPE_SAME_3(f, ...) SameValue(f, other.f) && DATATYPE_SAME_2(__VA_ARGS__)
#define DATATYPE_SAME_4(f, ...) SameValue(f, other.f) && DATATYPE_SAME_3(__VA_ARGS__)
#define DATATYPE_SAME_5(f, ...) SameValue(f, other.f) && DATATYPE_SAME_4(__VA_ARGS__)
#define DATATYPE_SAME_6(f, ...) SameValue(f, other.f) && DATATYPE_SAME_5(__VA_ARGS__)
#define DATATYPE_SAME_7(f, ...) SameValue(f, other.f) && DATATYPE_SAME_6(__VA_ARGS__)
#define DATATYPE_SAME_8(f, ...) SameValue(f, other.f) && DATATYPE_SAME_7(__VA_ARGS__)
#define DATATYPE_SAME_9(f, ...) SameValue(f, other.f) && DATATYPE_SAME_8(__VA_ARGS__)
#define DATATYPE_SAME_10(f, ...) SameValue(f, other.f) && DATATYPE_SAME_9(__VA_ARGS__)
#define DATATYPE_SAME_11(f, ...) SameValue(f, other.f) && DATATYPE_SAME_10(__VA_ARGS__)
#define DATATYPE_SAME_12(f, ...) SameValue(f, other.f) && DATATYPE_SAME_11(__VA_ARGS__)
#define DATATYPE_SAME_13(f, ...) SameValue(f, other.f) && DATATYPE_SAME_12(__VA_ARGS__)
#define DATATYPE_SAME_14(f, ...) SameValue(f, other.f) && DATATYPE_SAME_13(__VA_ARGS__)
#define DATATYPE_SAME_15(f, ...) SameValue(f, other.f) && DATATYPE_SAME_14(__VA_ARGS__)
#define DATATYPE_SAME_16(f, ...) SameValue(f, other.f) && DATATYPE_SAME_15(__VA_ARGS__)
#define DATATYPE_SAME_17(f, ...) SameValue(f, other.f) && DATATYPE_SAME_16(__VA_ARGS__)
#define DATATYPE_SAME_18(f, ...) SameValue(f, other.f) && DATATYPE_SAME_17(__VA_ARGS__)
#define DATATYPE_SAME_19(f, ...) SameValue(f, other.f) && DATATYPE_SAME_18(__VA_ARGS__)
#define DATATYPE_SAME_20(f, ...) SameValue(f, other.f) && DATATYPE_SAME_19(__VA_ARGS__)
#define DATATYPE_SAME_21(f, ...) SameValue(f, other.f) && DATATYPE_SAME_20(__VA_ARGS__)
#define DATATYPE_SAME_22(f, ...) SameValue(f, other.f) && DATATYPE_SAME_21(__VA_ARGS__)
#define DATATYPE_SAME_23(f, ...) SameValue(f, other.f) && DATATYPE_SAME_22(__VA_ARGS__)
#define DATATYPE_SAME_24(f, ...) SameValue(f, other.f) && DATATYPE_SAME_23(__VA_ARGS__)
#define DATATYPE_SAME_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                           _21, _22, _23, _24, NAME, ...)                                                             \
    NAME
#define DATATYPE_SAME_FIELDS(...)                                                                                \
    DATATYPE_SAME_PICK(__VA_ARGS__, DATATYPE_SAME_24, DATATYPE_SAME_23, DATATYPE_SAME_22, DATATYPE_SAME_21,      \
                       DATATYPE_SAME_20, DATATYPE_SAME_19, DATATYPE_SAME_18, DATATYPE_SAME_17, DATATYPE_SAME_16, \
                       DATATYPE_SAME_15, DATATYPE_SAME_14, DATATYPE_SAME_13, DATATYPE_SAME_12, DATATYPE_SAME_11, \
                       DATATYPE_SAME_10, DATATYPE_SAME_9, DATATYPE_SAME_8, DATATYPE_SAME_7, DATATYPE_SAME_6,     \
                       DATATYPE_SAME_5, DATATYPE_SAME_4, DATATYPE_SAME_3, DATATYPE_SAME_2, DATATYPE_SAME_1)      \
    (__VA_ARGS__)

// Copy construction builds a fresh record and assigns the value to it, so a
// copy has the header of a new record (valid word 0).
// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a class name
#define DATATYPE_RECORD_COPY(Class)     \
    Class(const Class& other) : Class() \
    {                                   \
        *this = other;                  \
    }                                   \
    Class& operator=(const Class& other);
// NOLINTEND(bugprone-macro-parentheses)

// ---------------------------------------------------------------------------
// The common header

class DataTypeBase
{
public:
    // Argument of the derived-value getters.
    enum EValueType : int32_t
    {
        VALUETYPE_CURRENT = 0,
        VALUETYPE_EFFECTIVE = 1
    };

    DATATYPE m_eDataType;
    int32_t m_iValid;   // 0 in a new record, 1 after a typed read and in the store's copies
    int32_t m_iStatus;  // set by the constructor; read by the derived-value getters

    // Header words only; the store tells a change by header and value together.
    bool IsSameHeader(const DataTypeBase& other) const
    {
        return m_eDataType == other.m_eDataType && m_iValid == other.m_iValid && m_iStatus == other.m_iStatus;
    }

protected:
    explicit DataTypeBase(DATATYPE eDataType, int32_t iStatus = 2)
        : m_eDataType(eDataType), m_iValid(0), m_iStatus(iStatus)
    {
    }
    DataTypeBase(const DataTypeBase&) = default;
    // Never copies the header.
    DataTypeBase& operator=(const DataTypeBase&) { return *this; }
    ~DataTypeBase() = default;
};

// Header and value equal: what the store's change test and reset compare.
template <class T>
bool IsSameRecord(const T& a, const T& b)
{
    return a.IsSameHeader(b) && a.IsSameValue(b);
}

// A record of one 32-bit value behind the header; its assignment (with the
// class's range rule) is defined with the other assignments.
// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a class name
#define DATATYPE_SIMPLE_RECORD(Class, Key, Field, Default) \
    class Class : public DataTypeBase                      \
    {                                                      \
    public:                                                \
        int32_t Field = Default;                           \
        Class() : DataTypeBase(Key) {}                     \
        DATATYPE_RECORD_COPY(Class)                        \
        DATATYPE_VALUE_FIELDS(Field)                       \
    };
// NOLINTEND(bugprone-macro-parentheses)
