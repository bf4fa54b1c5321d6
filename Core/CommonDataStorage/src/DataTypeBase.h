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
// more than the field holds), stopping at the text's terminator.
template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const C* text, std::size_t maxChars = N - 1)
{
    for (std::size_t i = 0; i < N; ++i)
        field[i] = 0;
    if (text == nullptr)
        return;
    const std::size_t limit = maxChars < N - 1 ? maxChars : N - 1;
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i)
        field[i] = text[i];
}

template <class C, std::size_t N>
void SetFixedText(C (&field)[N], const std::basic_string<C>& text, std::size_t maxChars = N - 1)
{
    for (std::size_t i = 0; i < N; ++i)
        field[i] = 0;
    const std::size_t limit = std::min(std::min(maxChars, N - 1), text.size());
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i)
        field[i] = text[i];
}

// The field's text up to its terminator.
template <class C, std::size_t N>
std::basic_string<C> GetFixedText(const C (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length] != 0)
        ++length;
    return std::basic_string<C>(field, length);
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

template <class Tuple, std::size_t... I>
bool SameFieldTuples(const Tuple& a, const Tuple& b, std::index_sequence<I...>)
{
    return (true && ... && SameValue(std::get<I>(a), std::get<I>(b)));
}

// Compares two tuples of references made by std::tie, field by field.
template <class... F>
bool SameFields(const std::tuple<F...>& a, const std::tuple<F...>& b)
{
    return SameFieldTuples(a, b, std::index_sequence_for<F...>());
}

// Records list their value fields once; equality of values follows.
#define DATATYPE_VALUE_FIELDS(...)                                 \
    auto ValueFields() const { return std::tie(__VA_ARGS__); }     \
    template <class O>                                             \
    bool IsSameValue(const O& other) const                         \
    {                                                              \
        return SameFields(ValueFields(), other.ValueFields());     \
    }

// Copy construction builds a fresh record and assigns the value to it, so a
// copy has the header of a new record (valid word 0).
#define DATATYPE_RECORD_COPY(Class)                  \
    Class(const Class& other) : Class() { *this = other; } \
    Class& operator=(const Class& other);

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
        return m_eDataType == other.m_eDataType && m_iValid == other.m_iValid &&
               m_iStatus == other.m_iStatus;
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
#define DATATYPE_SIMPLE_RECORD(Class, Key, Field, Default)                 \
    class Class : public DataTypeBase                                      \
    {                                                                      \
    public:                                                                \
        int32_t Field = Default;                                           \
        Class() : DataTypeBase(Key) {}                                     \
        DATATYPE_RECORD_COPY(Class)                                        \
        DATATYPE_VALUE_FIELDS(Field)                                       \
    };
