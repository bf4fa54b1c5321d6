// JSON forms of structured settings values (page programme, tab captions,
// media records, dynamic-list rows).
//
// A serialisable class names its members once, in Serialize; the serializer's
// mode decides whether the members are written into a JSON value or read from
// one. Reading is done in two passes by ISerializedObject::SerializeFromString:
// a check pass that converts every member but stores nothing, and, only when
// that found no member of the wrong type, the pass that stores. A text that
// does not parse, or that has a member of the wrong type, therefore leaves the
// object unchanged. No exception leaves the public calls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <json/json.h>

#include "StringServices.h"

class JsonSerializer
{
public:
    enum EMode
    {
        MODE_WRITE,  // members are written into the value
        MODE_READ,   // members are read from the value and stored
        MODE_CHECK   // members are read and converted, nothing is stored
    };

    // A write serializer starts from null.
    explicit JsonSerializer(EMode eMode) : m_eMode(eMode) {}
    // Reads the value in place: it must outlive the serializer.
    JsonSerializer(const Json::Value& value, EMode eMode) : m_pSource(&value), m_eMode(eMode) {}

    bool IsWriting() const { return m_eMode == MODE_WRITE; }
    bool IsReading() const { return m_eMode != MODE_WRITE; }
    // Reading and allowed to change the object.
    bool IsStoring() const { return m_eMode == MODE_READ; }
    // A member had the wrong JSON type; the first such member is described.
    bool Failed() const { return m_bFailed; }
    const std::string& FailureText() const { return m_failure; }

    // The written value, or the value being read.
    Json::Value& GetValue() { return m_value; }
    const Json::Value& GetValue() const { return Source(); }

    // The one entry point of Serialize functions. Keys are member names
    // (narrow or wide text) or array indexes.
    template <class K, class V>
    void Serialize(const K& key, V& value)
    {
        if (m_bFailed)
            return;
        if constexpr (IsVector<V>::value)
        {
            if (IsWriting())
                WriteOnly(key, value.begin(), value.end());
            else
                ReadContainer(key, value);
        }
        else if constexpr (IsMap<V>::value)
        {
            if (IsWriting())
                WriteOnlyMap(key, value.begin(), value.end());
            else
                ReadContainer(key, value);
        }
        else if constexpr (IsPair<V>::value)
        {
            SerializePair(key, value);
        }
        else if constexpr (IsScalar<V>::value)
        {
            if (IsWriting())
                Write(key, value);
            else
                Read(key, value);
        }
        else
        {
            SerializeNested(key, value);
        }
    }

    // A list that Serialize would read, of which reading takes the first
    // maxCount elements and ignores the others unread, so that a long list
    // costs neither memory nor time. Writing writes every element.
    template <class K, class T>
    void SerializeAtMost(const K& key, std::vector<T>& value, std::size_t maxCount)
    {
        if (m_bFailed)
            return;
        if (IsWriting())
        {
            WriteOnly(key, value.begin(), value.end());
            return;
        }
        const Json::Value* slot = nullptr;
        if (!TryGetSlot(key, slot))
            return;
        JsonSerializer nested(*slot, m_eMode);
        nested.ReadOnly(value, maxCount);
        if (nested.m_bFailed)
            Fail(DescribeKey(key) + ": " + nested.m_failure);
    }

    // Stores one scalar or string under the key.
    template <class K, class V>
    void Write(const K& key, const V& value)
    {
        WriteSlot(key) = ToJson(value);
    }

    // Reads one scalar or string; a missing member reads as 0, false or empty.
    template <class K, class V>
    void Read(const K& key, V& value)
    {
        const Json::Value* slot = nullptr;
        if (!TryGetSlot(key, slot))
            return;
        V converted{};
        // The member's description is built only for a refusal.
        if (const char* refusal = FromJson(*slot, converted))
        {
            Fail(DescribeKey(key) + ": " + refusal);
            return;
        }
        if (IsStoring())
            value = converted;
    }

    // Writes the range as an array under the name; an empty range as null.
    template <class K, class It>
    void WriteOnly(const K& name, It first, It last)
    {
        if (!IsWriting())
            return;
        JsonSerializer array(MODE_WRITE);
        Json::ArrayIndex index = 0;
        for (; first != last; ++first, ++index)
        {
            auto element = *first;
            array.Serialize(index, element);
        }
        WriteSlot(name) = std::move(array.m_value);
    }

    // Writes a map range as an object under the key; an empty map as null.
    template <class K, class It>
    void WriteOnlyMap(const K& key, It first, It last)
    {
        if (!IsWriting())
            return;
        JsonSerializer object(MODE_WRITE);
        for (; first != last; ++first)
        {
            auto element = first->second;
            object.Serialize(first->first, element);
        }
        WriteSlot(key) = std::move(object.m_value);
    }

    // Fills a vector from this serializer's own value: null gives an empty
    // vector, anything but an array or null leaves it unchanged. Elements
    // past maxCount are ignored.
    template <class T>
    void ReadOnly(std::vector<T>& container, std::size_t maxCount = std::numeric_limits<std::size_t>::max())
    {
        if (IsWriting())
            return;
        const Json::Value& source = Source();
        if (!source.isNull() && !source.isArray())
            return;
        std::vector<T> result;
        const std::size_t size = std::min<std::size_t>(source.isArray() ? source.size() : 0, maxCount);
        result.reserve(size);
        for (Json::ArrayIndex index = 0; index < size && !m_bFailed; ++index)
        {
            T element{};
            Serialize(index, element);
            result.push_back(std::move(element));
        }
        if (IsStoring() && !m_bFailed)
            container.swap(result);
    }

    // Fills a map from this serializer's own value: every member becomes an
    // entry; null or a number gives an empty map, an array fails.
    template <class K, class T>
    void ReadOnly(std::map<K, T>& container)
    {
        if (IsWriting())
            return;
        std::map<K, T> result;
        const Json::Value& source = Source();
        if (source.isArray())
        {
            Fail("a list where named members were expected");
            return;
        }
        if (source.isObject())
        {
            for (const std::string& name : source.getMemberNames())
            {
                K key{};
                Convert(Json::Value(name), key);
                T element{};
                Serialize(name, element);
                if (m_bFailed)
                    return;
                result[key] = std::move(element);
            }
        }
        if (IsStoring())
            container.swap(result);
    }

    // Turns a member name into a map key.
    static void Convert(const Json::Value& name, std::string& out) { out = name.asString(); }
    static void Convert(const Json::Value& name, std::wstring& out) { out = stringToWString(name.asString()); }

private:
    template <class T>
    struct IsVector : std::false_type
    {
    };
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type
    {
    };
    template <class T>
    struct IsMap : std::false_type
    {
    };
    template <class K, class T, class C, class A>
    struct IsMap<std::map<K, T, C, A>> : std::true_type
    {
    };
    template <class T>
    struct IsPair : std::false_type
    {
    };
    template <class A, class B>
    struct IsPair<std::pair<A, B>> : std::true_type
    {
    };
    template <class T>
    struct IsScalar
        : std::integral_constant<bool, std::is_arithmetic<T>::value || std::is_enum<T>::value ||
                                           std::is_same<T, std::string>::value || std::is_same<T, std::wstring>::value>
    {
    };

    static std::string KeyText(const char* name) { return name; }
    static std::string KeyText(const std::string& name) { return name; }
    static std::string KeyText(const std::wstring& name) { return stringFromWString(name); }
    template <std::size_t N>
    static std::string KeyText(const char (&name)[N])
    {
        return name;
    }

    template <class K>
    static std::string DescribeKey(const K& key)
    {
        if constexpr (std::is_integral<K>::value)
            return "element " + std::to_string(key);
        else
            return "member \"" + KeyText(key) + "\"";
    }

    template <class K>
    Json::Value& WriteSlot(const K& key)
    {
        if constexpr (std::is_integral<K>::value)
        {
            if (!m_value.isArray())
                m_value = Json::Value(Json::arrayValue);
            return m_value[static_cast<Json::ArrayIndex>(key)];
        }
        else
        {
            if (!m_value.isObject())
                m_value = Json::Value(Json::objectValue);
            return m_value[KeyText(key)];
        }
    }

    // The slot of the key, null when missing. A value of the wrong kind for
    // the lookup (a name looked up in a list, an index in an object, anything
    // looked up in a number or text) fails.
    template <class K>
    bool TryGetSlot(const K& key, const Json::Value*& slot)
    {
        static const Json::Value kMissing;
        slot = &kMissing;
        const Json::Value& source = Source();
        if (source.isNull())
            return true;
        if constexpr (std::is_integral<K>::value)
        {
            if (!source.isArray())
                return Fail("an index looked up in a value that is no list");
            if (static_cast<Json::ArrayIndex>(key) < source.size())
                slot = &source[static_cast<Json::ArrayIndex>(key)];
        }
        else
        {
            if (!source.isObject())
                return Fail("a member looked up in a value that is no object");
            const std::string name = KeyText(key);
            if (const Json::Value* found = source.find(name.data(), name.data() + name.size()))
                slot = found;
        }
        return true;
    }

    const Json::Value& Source() const { return m_pSource ? *m_pSource : m_value; }

    bool Fail(const std::string& text)
    {
        if (!m_bFailed)
        {
            m_bFailed = true;
            m_failure = text;
        }
        return false;
    }

    static Json::Value ToJson(bool value) { return Json::Value(value); }
    static Json::Value ToJson(const std::string& value) { return Json::Value(value); }
    static Json::Value ToJson(const std::wstring& value) { return Json::Value(stringFromWString(value)); }
    template <class V>
    static Json::Value ToJson(const V& value)
    {
        return Json::Value(static_cast<Json::Int>(value));
    }

    // Conversions of one member: nullptr, or why the member is refused.

    // Integer conversion: null 0, a boolean 0 or 1, a real truncated toward
    // zero; text, lists, objects and numbers outside 32 bits fail.
    static const char* ToInt(const Json::Value& slot, Json::Int& out)
    {
        switch (slot.type())
        {
            case Json::nullValue: out = 0; return nullptr;
            case Json::booleanValue: out = slot.asBool() ? 1 : 0; return nullptr;
            case Json::intValue:
            case Json::uintValue:
                if (!slot.isInt())
                    return "integer out of signed integer range";
                out = slot.asInt();
                return nullptr;
            case Json::realValue: {
                const double real = slot.asDouble();
                if (!(real >= static_cast<double>(std::numeric_limits<Json::Int>::min()) &&
                      real <= static_cast<double>(std::numeric_limits<Json::Int>::max())))
                    return "real out of signed integer range";
                out = static_cast<Json::Int>(real);
                return nullptr;
            }
            default: return "type is not convertible to int";
        }
    }

    static const char* FromJson(const Json::Value& slot, bool& out)
    {
        switch (slot.type())
        {
            case Json::nullValue: out = false; return nullptr;
            case Json::booleanValue:
            case Json::intValue:
            case Json::uintValue:
            case Json::realValue: out = slot.asBool(); return nullptr;
            default: return "type is not convertible to bool";
        }
    }

    static const char* FromJson(const Json::Value& slot, std::string& out)
    {
        if (slot.isArray() || slot.isObject())
            return "type is not convertible to string";
        out = slot.isNull() ? std::string() : slot.asString();
        return nullptr;
    }

    static const char* FromJson(const Json::Value& slot, std::wstring& out)
    {
        std::string narrow;
        if (const char* refusal = FromJson(slot, narrow))
            return refusal;
        out = stringToWString(narrow);
        return nullptr;
    }

    // Numbers and enumerations; short and byte fields keep the low bits.
    template <class V>
    static const char* FromJson(const Json::Value& slot, V& out)
    {
        Json::Int number = 0;
        if (const char* refusal = ToInt(slot, number))
            return refusal;
        if constexpr (std::is_enum<V>::value)
            out = static_cast<V>(static_cast<std::underlying_type_t<V>>(number));
        else
            out = static_cast<V>(static_cast<std::make_unsigned_t<V>>(number));
        return nullptr;
    }

    template <class K, class C>
    void ReadContainer(const K& key, C& container)
    {
        const Json::Value* slot = nullptr;
        if (!TryGetSlot(key, slot))
            return;
        JsonSerializer nested(*slot, m_eMode);
        nested.ReadOnly(container);
        if (nested.m_bFailed)
            Fail(DescribeKey(key) + ": " + nested.m_failure);
    }

    template <class K, class V>
    void SerializeNested(const K& key, V& value)
    {
        if (IsWriting())
        {
            JsonSerializer nested(MODE_WRITE);
            value.Serialize(nested);
            WriteSlot(key) = std::move(nested.m_value);
            return;
        }
        const Json::Value* slot = nullptr;
        if (!TryGetSlot(key, slot))
            return;
        JsonSerializer nested(*slot, m_eMode);
        value.Serialize(nested);
        if (nested.m_bFailed)
            Fail(DescribeKey(key) + ": " + nested.m_failure);
    }

    // A pair is an object with one member named by its first part.
    template <class K, class A, class B>
    void SerializePair(const K& key, std::pair<A, B>& value)
    {
        std::map<A, B> entries;
        if (IsWriting())
        {
            entries[value.first] = value.second;
            WriteOnlyMap(key, entries.begin(), entries.end());
            return;
        }
        ReadContainer(key, entries);
        if (IsStoring() && !m_bFailed)
        {
            for (auto& entry : entries)
            {
                value.first = entry.first;
                value.second = entry.second;
            }
        }
    }

    Json::Value m_value;                     // what a writer builds
    const Json::Value* m_pSource = nullptr;  // what a reader reads, not owned
    EMode m_eMode;
    bool m_bFailed = false;
    std::string m_failure;
};

// A value with a JSON text form.
class ISerializedObject
{
public:
    // Names the members of the class.
    virtual void Serialize(JsonSerializer& serializer) = 0;
    // Fills the object from the text. False, with the object unchanged and
    // the refusal logged, when the text does not parse or a member has the
    // wrong type.
    virtual bool SerializeFromString(const std::string& text);
    // The object as styled JSON text: three-space indentation, members in
    // name order, UTF-8 as is, a line end after the root.
    virtual std::string SerializedString();

protected:
    ISerializedObject() = default;
    ISerializedObject(const ISerializedObject&) = default;
    ISerializedObject& operator=(const ISerializedObject&) = default;
    ~ISerializedObject() = default;
};

// Helpers shared by ISerializedObject and the records with the same three
// operations.
namespace JsonText
{
// Parses with comments allowed and any root value; false when the text is no
// JSON, with the reason in error.
bool Parse(const std::string& text, Json::Value& root, std::string& error);
// The styled form described at ISerializedObject::SerializedString.
std::string Styled(const Json::Value& root);
// Check pass, then read pass; logs and returns false on any refusal.
template <class T>
bool ReadInto(T& object, const std::string& text, const char* what);
}  // namespace JsonText

void LogJsonRefusal(const char* what, const std::string& reason);

template <class T>
bool JsonText::ReadInto(T& object, const std::string& text, const char* what)
{
    Json::Value root;
    std::string error;
    if (!Parse(text, root, error))
    {
        LogJsonRefusal(what, error);
        return false;
    }
    JsonSerializer check(root, JsonSerializer::MODE_CHECK);
    object.Serialize(check);
    if (check.Failed())
    {
        LogJsonRefusal(what, check.FailureText());
        return false;
    }
    JsonSerializer reader(root, JsonSerializer::MODE_READ);
    object.Serialize(reader);
    return !reader.Failed();
}
