/*
 * Turns the text of the two page options into inclusive ranges and a parity, then tests single
 * page numbers against both. The two setters are independent and may be called in either order.
 */
#include "PageSelection.h"

#include <climits>
#include <cstdint>

#include "NumberReader.h"

namespace
{
// A page number from 1: digits only.
bool TryReadPage(const std::string& text, int& page)
{
    int32_t number = 0;
    if (text.empty() || text[0] == '+' || text[0] == '-' ||
        !NumberReader::TryReadPlainWholeNumber(std::wstring(text.begin(), text.end()), number) || number < 1)
        return false;
    page = number;
    return true;
}

bool TryReadRange(const std::string& text, std::pair<int, int>& range)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
    {
        int page = 0;
        if (!TryReadPage(text, page))
            return false;
        range = {page, page};
        return true;
    }
    const std::string first = text.substr(0, dash);
    const std::string last = text.substr(dash + 1);
    if (first.empty() && last.empty())
        return false;
    // These defaults stand for an open end, since a side left out is not read: "3-" gives 3 to
    // INT_MAX, "-4" gives 1 to 4.
    int from = 1;
    int to = INT_MAX;
    if ((!first.empty() && !TryReadPage(first, from)) || (!last.empty() && !TryReadPage(last, to)) || from > to)
        return false;
    range = {from, to};
    return true;
}
}  // namespace

bool PageSelection::TrySetRanges(const std::string& text)
{
    // Collected apart, so that a bad piece late in the list leaves the earlier selection whole. An
    // empty piece, as in "1,,3" or behind a last comma, refuses the whole text.
    std::vector<std::pair<int, int>> ranges;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = text.find(',', start);
        std::pair<int, int> range;
        if (!TryReadRange(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), range))
            return false;
        ranges.push_back(range);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    m_ranges = std::move(ranges);
    return true;
}

bool PageSelection::TrySetPageSet(const std::string& text)
{
    if (text == "all")
        m_parity = PARITY_ALL;
    else if (text == "odd")
        m_parity = PARITY_ODD;
    else if (text == "even")
        m_parity = PARITY_EVEN;
    else
        return false;
    return true;
}

bool PageSelection::Prints(int page) const
{
    // Parity goes by the page's number in the document, not its place in a range: "2-5" with "odd"
    // prints 3 and 5.
    if ((m_parity == PARITY_ODD && page % 2 == 0) || (m_parity == PARITY_EVEN && page % 2 != 0))
        return false;
    if (m_ranges.empty())
        return true;
    // One hit is enough, so ranges may overlap or stand out of order.
    for (const std::pair<int, int>& range : m_ranges)
        if (page >= range.first && page <= range.second)
            return true;
    return false;
}
