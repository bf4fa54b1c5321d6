// The document pages a job prints, as CUPS's "page-ranges" and "page-set"
// options select them. Pages are counted from 1 in document order.
#pragma once

#include <string>
#include <utility>
#include <vector>

class PageSelection
{
public:
    // Every page.
    PageSelection() = default;

    // "page-ranges": comma-separated "N", "N-M", "N-" or "-M", N and M from
    // 1, N not above M. False, and the selection unchanged, for any other text.
    bool TrySetRanges(const std::string& text);
    // "page-set": "all", "odd" or "even". False, and the selection unchanged,
    // for any other text.
    bool TrySetPageSet(const std::string& text);

    // True while no option narrows the selection.
    bool All() const { return m_ranges.empty() && m_parity == PARITY_ALL; }
    bool Prints(int page) const;

private:
    enum Parity
    {
        PARITY_ALL,
        PARITY_ODD,
        PARITY_EVEN
    };
    // Inclusive first and last pages; empty for every page.
    std::vector<std::pair<int, int>> m_ranges;
    Parity m_parity = PARITY_ALL;
};
