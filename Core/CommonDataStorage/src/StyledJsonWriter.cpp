/*
 * Turns a Json::Value tree into indented text, with short arrays of scalars kept on one line.
 * WriteStyledJson runs a StyledTextWriter over the root; WriteValue picks the form by type and
 * recurses through WriteObject and WriteArray. Text goes straight to the output string, except
 * while IsMultiLine measures an array: then m_collecting diverts the elements to m_children, from
 * which WriteArray takes them. m_indented tells whether the current line is already indented,
 * which decides where an opening bracket goes.
 */
#include "StyledJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
const char kIndentation[] = "   ";
const std::size_t kIndentationLength = sizeof kIndentation - 1;
// An array of scalars reaching this width, or of a third as many
// elements, is written one element a line.
const unsigned kRightMargin = 74;

void AppendQuoted(const char* text, std::size_t length, std::string& out)
{
    static const char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + length + 2);
    out += '"';
    const char* run = text;  // bytes copied as they are, in one go
    const char* const end = text + length;
    for (const char* c = text; c != end; ++c)
    {
        // Unsigned, because a UTF-8 byte in a signed char would be negative and pass for a control
        // character.
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(run, static_cast<std::size_t>(c - run));
        run = c + 1;
        switch (byte)
        {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
                out.append(escape, sizeof escape);
                break;
            }
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

template <class Integer>
void AppendInteger(Integer value, std::string& out)
{
    // The longest 64-bit integer takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendReal(double value, std::string& out)
{
    if (!std::isfinite(value))
    {
        // JSON has no infinity or NaN: an infinity becomes a number too large for a double, a NaN
        // becomes null.
        out += std::isnan(value) ? "null" : value < 0 ? "-1e+9999" : "1e+9999";
        return;
    }
    char buffer[40];
    // Seventeen significant digits bring back the same double when read, at the price of forms
    // like 0.10000000000000001 for 0.1.
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return;
    bool marked = false;  // a decimal point or an exponent
    for (int i = 0; i < length; ++i)
    {
        if (buffer[i] == ',')
            buffer[i] = '.';  // whatever the locale's decimal mark
        if (buffer[i] == '.' || buffer[i] == 'e')
            marked = true;
    }
    out.append(buffer, static_cast<std::size_t>(length));
    // Keeps a whole real from reading back as an integer: 3.0 is printed as 3 and completed to
    // 3.0.
    if (!marked)
        out += ".0";
}

class StyledTextWriter
{
public:
    explicit StyledTextWriter(std::string& out) : m_out(out) {}

    void WriteValue(const Json::Value& value)
    {
        switch (value.type())
        {
            case Json::arrayValue: WriteArray(value); return;
            case Json::objectValue: WriteObject(value); return;
            default: break;
        }
        if (m_collecting)
        {
            // One entry for each element, in order, since IsMultiLine and WriteArray look the
            // texts up by element index.
            m_children.emplace_back();
            AppendScalar(value, m_children.back());
        }
        else
        {
            AppendScalar(value, m_out);
        }
    }

private:
    static void AppendScalar(const Json::Value& value, std::string& out)
    {
        switch (value.type())
        {
            case Json::nullValue: out += "null"; break;
            case Json::intValue: AppendInteger(value.asLargestInt(), out); break;
            case Json::uintValue: AppendInteger(value.asLargestUInt(), out); break;
            case Json::realValue: AppendReal(value.asDouble(), out); break;
            case Json::booleanValue: out += value.asBool() ? "true" : "false"; break;
            case Json::stringValue: {
                const char* begin = nullptr;
                const char* end = nullptr;
                if (value.getString(&begin, &end))
                    AppendQuoted(begin, static_cast<std::size_t>(end - begin), out);
                break;
            }
            default: break;
        }
    }

    // Writes an empty container, which is laid out like a scalar and so must follow m_collecting
    // too.
    void Push(const char* text)
    {
        if (m_collecting)
            m_children.emplace_back(text);
        else
            m_out += text;
    }

    void NewLine()
    {
        m_out += '\n';
        m_out += m_indent;
    }

    // Starts a new line unless the line was just started.
    void WriteWithIndent(const char* text, std::size_t length)
    {
        if (!m_indented)
            NewLine();
        m_out.append(text, length);
        m_indented = false;
    }

    void Indent() { m_indent += kIndentation; }
    // Must be paired with an earlier Indent; on an empty m_indent the subtraction would wrap
    // around.
    void Unindent() { m_indent.resize(m_indent.size() - kIndentationLength); }

    void WriteObject(const Json::Value& value)
    {
        if (value.empty())
        {
            Push("{}");
            return;
        }
        WriteWithIndent("{", 1);
        Indent();
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (it != value.begin())
                m_out += ',';
            const char* end = nullptr;
            // The end pointer gives the name's true length, even with a zero byte inside.
            const char* name = it.memberName(&end);
            if (!m_indented)
                NewLine();
            // Cleared before the value is written, so a non-empty object or a multi-line array
            // opens on a new line below its name, while scalars, empty containers and one-line
            // arrays stay after the colon.
            m_indented = false;
            AppendQuoted(name, static_cast<std::size_t>(end - name), m_out);
            m_out += " : ";
            WriteValue(*it);
        }
        Unindent();
        WriteWithIndent("}", 1);
    }

    void WriteArray(const Json::Value& value)
    {
        const Json::ArrayIndex size = value.size();
        if (size == 0)
        {
            Push("[]");
            return;
        }
        // Has a side effect the branch below needs: on false, m_children holds the text of every
        // element.
        if (!IsMultiLine(value))
        {
            m_out += "[ ";
            for (Json::ArrayIndex index = 0; index < size; ++index)
            {
                if (index > 0)
                    m_out += ", ";
                m_out += m_children[index];
            }
            m_out += " ]";
            return;
        }
        WriteWithIndent("[", 1);
        Indent();
        // The elements measured for one line, when they were measured.
        const std::vector<std::string> measured = std::move(m_children);
        m_children.clear();
        for (Json::ArrayIndex index = 0; index < size; ++index)
        {
            if (index > 0)
                m_out += ',';
            // Non-empty only when the array was measured and found too wide; its elements are then
            // scalars or empty containers, and their texts are reused.
            if (!measured.empty())
            {
                WriteWithIndent(measured[index].data(), measured[index].size());
                continue;
            }
            if (!m_indented)
                NewLine();
            // The indentation is already written, so a nested bracket must open on this line.
            // Scalars and one-line arrays leave the flag set, hence the reset after the call.
            m_indented = true;
            WriteValue(value[index]);
            m_indented = false;
        }
        Unindent();
        WriteWithIndent("]", 1);
    }

    // Measures the elements into m_children when the array may fit on a line.
    bool IsMultiLine(const Json::Value& value)
    {
        const Json::ArrayIndex size = value.size();
        // Drops the texts of an earlier array. Left empty by the early returns, it also tells
        // WriteArray that nothing was measured.
        m_children.clear();
        // Each element takes at least three characters with its separator; 25 elements give 75 and
        // are split without measuring.
        if (size * 3 >= kRightMargin)
            return true;
        for (Json::ArrayIndex index = 0; index < size; ++index)
        {
            const Json::Value& child = value[index];
            if ((child.isArray() || child.isObject()) && !child.empty())
                return true;
        }
        m_children.reserve(size);
        // The children are now known to be scalars or empty containers, so WriteValue adds exactly
        // one entry for each and never comes back here to clear m_children.
        m_collecting = true;
        // For [ 1, 2, 3 ] this starts at 4 + 2 * 2 = 8, and the three digits bring it to 11.
        Json::ArrayIndex length = 4 + (size - 1) * 2;  // "[ ", ", " between, " ]"
        for (Json::ArrayIndex index = 0; index < size; ++index)
        {
            WriteValue(value[index]);
            length += static_cast<Json::ArrayIndex>(m_children[index].size());
        }
        m_collecting = false;
        // A width of exactly 74 is already split. Indentation and a member name before the array
        // are not counted.
        return length >= kRightMargin;
    }

    std::string& m_out;
    std::string m_indent;
    bool m_indented = true;  // at the start of a line already
    bool m_collecting = false;
    std::vector<std::string> m_children;
};
}  // namespace

// Adds no line end after the root; JsonText::Styled does that.
std::string WriteStyledJson(const Json::Value& root)
{
    std::string out;
    StyledTextWriter(out).WriteValue(root);
    return out;
}
