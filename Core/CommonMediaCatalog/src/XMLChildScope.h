// Walks the children of the element under an XMLMarkup cursor in document
// order, for the readers of printer answers. The element is entered only when
// it has child nodes and is left exactly once, so the cursor always ends back
// on it and can never climb above it.
#pragma once

#include <string>

#include "XMLMarkupWrap.h"

class XMLChildScope
{
public:
    explicit XMLChildScope(XMLMarkup& markup) : m_markup(markup), m_entered(markup.IntoElement()), m_atFirst(m_entered)
    {
    }
    ~XMLChildScope()
    {
        if (m_entered)
            m_markup.OutOfElement();
    }
    XMLChildScope(const XMLChildScope&) = delete;
    XMLChildScope& operator=(const XMLChildScope&) = delete;

    // Whether the element had child nodes.
    bool Entered() const { return m_entered; }

    // The next child element of that name after the one found last; the first
    // lookup that succeeds considers every child from the first one. A failed
    // lookup leaves the cursor where it was.
    bool Find(const std::wstring& name)
    {
        if (!m_entered)
            return false;
        const bool found = m_atFirst ? m_markup.FindElem(name) : m_markup.FindNextElem(name);
        if (found)
            m_atFirst = false;
        return found;
    }

    // The text of the child found last; false, text untouched, when its first
    // node is no text (an empty element, say).
    bool Text(std::wstring& text) { return m_markup.GetChildData(text); }

private:
    XMLMarkup& m_markup;
    const bool m_entered;
    bool m_atFirst;
};
