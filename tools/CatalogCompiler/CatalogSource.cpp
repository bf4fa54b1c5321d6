/*
 * Turns catalog source text into the library's binary catalog form. Rows become statements,
 * statements become attributes, labels and rules held in the CatalogSource members, and those are
 * replayed into a library builder whose committed result is read out as bytes and then fed back as
 * a check. TryParse has to succeed before TryBuild, since building relies on the checks made while
 * parsing. Declarations have to precede the rules that use them, because statements are handled in
 * source order. The first failure stops the work and leaves one message with its line in m_error.
 */
#include "CatalogSource.h"

#include "TLQ550_ICatalog.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

using vek::ctlrsvc::fcat::predicate_cast;
using vek::ctlrsvc::fcat::TLQ550_APredicate;
namespace fcat = vek::iface::fcat;

namespace
{

// Carriage return counts as blank, so a source with CRLF line ends splits into the same tokens as
// one with LF.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Strict decimal int32, "C" style whatever the locale.
bool parseInt(const std::string& text, int& value)
{
    // On failure the caller's value stays as it was. A sign with no digits after it is refused, as
    // is empty text.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        // The limit is one above INT_MAX because the sign is applied later: "-2147483648" has to
        // pass here, while "2147483648" is refused by the final range check. Testing after each
        // digit also keeps v from overflowing on long input.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// "n", "a..b", "..b" or "a.."; open ends reach the ends of the integer range.
bool parseRange(const std::string& text, int& lower, int& upper)
{
    // Splits at the first "..": "-5..-1" gives "-5" and "-1", and "7" gives 7 for both ends. A
    // bare ".." is refused. The order of the ends is not checked here, so "9..3" succeeds and
    // callers compare lower with upper themselves.
    size_t dots = text.find("..");
    if (dots == std::string::npos)
    {
        if (!parseInt(text, lower))
            return false;
        upper = lower;
        return true;
    }
    std::string a = text.substr(0, dots);
    std::string b = text.substr(dots + 2);
    lower = INT_MIN;
    upper = INT_MAX;
    if (!a.empty() && !parseInt(a, lower))
        return false;
    if (!b.empty() && !parseInt(b, upper))
        return false;
    return !(a.empty() && b.empty());
}

// Quoting turns a mark into plain text, so a value or label may be \":\" when quoted without
// ending a part of the statement.
bool isPunctuation(const std::string& text, bool quoted, const char* mark)
{
    return !quoted && text == mark;
}

// Compares predicate by predicate, and a list that is the beginning of a longer one comes first.
// The result depends on the order within each list, so both have to be sorted with isLessThan
// beforehand.
bool lexLess(const std::vector<std::shared_ptr<TLQ550_APredicate>>& a,
             const std::vector<std::shared_ptr<TLQ550_APredicate>>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const std::shared_ptr<TLQ550_APredicate>& p,
                                           const std::shared_ptr<TLQ550_APredicate>& q) { return p->isLessThan(q); });
}

using Ranges = std::vector<std::pair<int, int>>;

// Ascending, disjoint, with touching ranges joined (2100..2230 and 2231..2289 become one).
Ranges joined(Ranges ranges)
{
    std::sort(ranges.begin(), ranges.end());
    Ranges out;
    for (const auto& r : ranges)
    {
        // The INT_MAX test comes first because adding 1 to that end would overflow. Once a range
        // reaches INT_MAX, later ones start inside it or touch it, since the input is sorted by
        // lower end.
        if (!out.empty() && (out.back().second == INT_MAX || r.first <= out.back().second + 1))
        {
            // The maximum matters when a range lies inside the one before: 1..10 followed by 3..5
            // has to stay 1..10.
            out.back().second = std::max(out.back().second, r.second);
        }
        else
        {
            out.push_back(r);
        }
    }
    return out;
}

// Whether every integer of a lies in b; both joined.
bool covers(const Ranges& b, const Ranges& a)
{
    // Looking for one single range of b around each range of a is enough because b is joined. With
    // 1..5 and 6..9 left apart, 4..7 would wrongly count as not covered. An empty a is covered by
    // anything, even by an empty b.
    for (const auto& r : a)
    {
        bool inside = false;
        for (const auto& q : b)
            inside = inside || (q.first <= r.first && r.second <= q.second);
        if (!inside)
            return false;
    }
    return true;
}

// The integers of the signed 32-bit range outside the joined ranges.
Ranges complement(const Ranges& ranges)
{
    Ranges out;
    // Holds the first integer not yet handled, in a wider type because it becomes INT_MAX + 1
    // after a range that ends at INT_MAX. For 10..20 and 30..40 the gaps are INT_MIN..9, 21..29
    // and 41..INT_MAX; no ranges at all give the full integer range.
    long long next = INT_MIN;
    for (const auto& r : ranges)
    {
        // A range that starts at INT_MIN leaves no gap before it, and skipping it here also keeps
        // r.first - 1 from overflowing.
        if (r.first > next)
            out.emplace_back(static_cast<int>(next), r.first - 1);
        next = static_cast<long long>(r.second) + 1;
    }
    if (next <= INT_MAX)
        out.emplace_back(static_cast<int>(next), INT_MAX);
    return out;
}

}  // namespace

// Returns false in every case, so that a caller can record the message and give up in one return
// statement.
bool CatalogSource::fail(int line, const std::string& message)
{
    m_error = m_name + ":" + std::to_string(line) + ": " + message;
    return false;
}

// Splits the text row by row. A row that starts in the first column opens a statement, and an
// indented one adds its tokens to the statement before. The quoted flag stays with each token
// because later checks treat \"!\", \":\" and \";\" differently when they were quoted.
bool CatalogSource::tokenize(const std::string& text, std::vector<Statement>& statements)
{
    if (text.find('\0') != std::string::npos)
        return fail(1, "the source holds a zero byte");
    int line = 0;
    size_t pos = 0;
    while (pos < text.size())
    {
        ++line;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string row = text.substr(pos, end - pos);
        pos = end + 1;
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < row.size())
        {
            char c = row[i];
            if (isBlank(c))
            {
                ++i;
            }
            else if (c == '#')
            {
                break;
            }
            else if (c == ':' || c == ';')
            {
                tokens.push_back(Token{std::string(1, c), false});
                ++i;
            }
            else if (c == '"')
            {
                std::string word;
                ++i;
                bool closed = false;
                while (i < row.size())
                {
                    char d = row[i++];
                    if (d == '"')
                    {
                        closed = true;
                        break;
                    }
                    // A backslash takes the next character as it stands, so \\\" puts a quote into
                    // the text and \\n puts in the letter n. A quoted text cannot run over the end
                    // of its row.
                    if (d == '\\' && i < row.size())
                        d = row[i++];
                    word += d;
                }
                if (!closed)
                    return fail(line, "unterminated quoted text");
                tokens.push_back(Token{word, true});
            }
            else
            {
                size_t start = i;
                // A word also ends at a quote, with no blank needed: ab\"cd\" gives the two tokens
                // ab and cd.
                while (i < row.size() && !isBlank(row[i]) && row[i] != '#' && row[i] != ':' && row[i] != ';' &&
                       row[i] != '"')
                {
                    ++i;
                }
                tokens.push_back(Token{row.substr(start, i - start), false});
            }
        }
        // Rows that are blank or hold just a comment are dropped before the indentation test, so
        // they may stand between a statement and its continuation rows, or be indented at the very
        // top.
        if (tokens.empty())
            continue;
        const bool continues = !row.empty() && isBlank(row[0]);
        if (continues)
        {
            if (statements.empty())
                return fail(line, "an indented line continues no statement");
            auto& last = statements.back().tokens;
            last.insert(last.end(), tokens.begin(), tokens.end());
        }
        else
        {
            // Keeps the number of the opening row, so an error found later in a continuation row
            // is reported at the start of its statement.
            statements.push_back(Statement{line, tokens});
        }
    }
    return true;
}

// The result points into m_attributes, so it must not be kept across the adding of another
// attribute. Null means the name has not been declared so far.
const CatalogSource::Attribute* CatalogSource::findAttribute(const std::string& name) const
{
    for (const auto& attribute : m_attributes)
    {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

static bool validName(const std::string& text)
{
    return !text.empty() && text != "|";
}

// Dispatches on the first token, which exists because tokenize stores no empty statement. Each
// branch checks its statement fully before appending to the members. The sizes branch comes back
// here once with its leading part rewritten as a rule.
bool CatalogSource::parseStatement(const Statement& s)
{
    const auto& t = s.tokens;
    const std::string& keyword = t[0].text;
    if (t[0].quoted)
        return fail(s.line, "a statement begins with a keyword, not quoted text");
    for (size_t i = 1; i < t.size(); ++i)
    {
        if (!t[i].quoted && t[i].text == "|")
            return fail(s.line, "\"|\" is not allowed as a name");
    }
    if (keyword == "symbolic" || keyword == "numeric")
    {
        if (t.size() < 2 || !validName(t[1].text))
            return fail(s.line, keyword + ": attribute name missing");
        if (findAttribute(t[1].text))
            return fail(s.line, "attribute " + t[1].text + " declared twice");
        Attribute attribute;
        attribute.name = t[1].text;
        attribute.symbolic = keyword == "symbolic";
        attribute.line = s.line;
        if (attribute.symbolic)
        {
            std::set<std::string> seen;
            for (size_t i = 2; i < t.size(); ++i)
            {
                std::string value = t[i].text;
                bool available = true;
                // An unquoted leading \"!\" marks the value unavailable and is not part of its
                // name, whereas a quoted \"!x\" keeps it. Writing !\"x\" fails, because the
                // tokenizer splits it and the lone \"!\" leaves an empty name.
                if (!t[i].quoted && !value.empty() && value[0] == '!')
                {
                    available = false;
                    value.erase(0, 1);
                }
                if (!t[i].quoted && (value == ":" || value == ";"))
                    return fail(s.line, "unexpected \"" + value + "\"");
                if (!validName(value))
                    return fail(s.line, "invalid value in attribute " + attribute.name);
                // Compared after the mark is removed, so listing both x and !x is a duplicate.
                if (!seen.insert(value).second)
                    return fail(s.line, "value " + value + " listed twice");
                attribute.values.emplace_back(value, available);
            }
        }
        else
        {
            if (t.size() != 4 || !parseInt(t[2].text, attribute.lower) || !parseInt(t[3].text, attribute.upper))
            {
                return fail(s.line, "numeric: expected a name, a lower and an upper bound");
            }
            if (attribute.lower > attribute.upper)
                return fail(s.line, "lower bound above upper bound");
        }
        m_attributes.push_back(attribute);
        return true;
    }
    if (keyword == "label")
    {
        for (size_t i = 1; i < t.size(); ++i)
        {
            if (!validName(t[i].text) || (!t[i].quoted && (t[i].text == ":" || t[i].text == ";")))
            {
                return fail(s.line, "invalid label");
            }
            if (std::find(m_labels.begin(), m_labels.end(), t[i].text) != m_labels.end())
            {
                return fail(s.line, "label " + t[i].text + " declared twice");
            }
            // The order of declaration is kept, since TryBuild places the labels in that order.
            m_labels.push_back(t[i].text);
        }
        return true;
    }
    if (keyword == "rule")
    {
        Rule rule;
        rule.line = s.line;
        // The length test stands first because it protects the reads of t[1] to t[3]. The type is
        // limited to 1 to 3 here, and TryBuild later casts it to the library's enumeration without
        // another check.
        if (t.size() < 4 || !parseInt(t[1].text, rule.type) || rule.type < 1 || rule.type > 3)
        {
            return fail(s.line, "rule: expected the type 1, 2 or 3, a label and \":\"");
        }
        rule.label = t[2].text;
        if (!validName(rule.label))
            return fail(s.line, "rule: invalid label");
        if (!isPunctuation(t[3].text, t[3].quoted, ":"))
            return fail(s.line, "rule: \":\" expected after the label");
        // Each round takes an attribute name and then its values up to \";\". In \"rule 2 L : a x
        // y ; b 1..5\" the first round starts at token 4 and gathers x and y, and the second
        // gathers the range 1..5. A \";\" after the last condition is accepted, but two in a row
        // fail, the second being looked up as an attribute name.
        size_t i = 4;
        while (i < t.size())
        {
            Condition condition;
            condition.attribute = t[i].text;
            const Attribute* attribute = findAttribute(condition.attribute);
            if (!attribute)
                return fail(s.line, "undeclared attribute " + condition.attribute);
            for (++i; i < t.size() && !isPunctuation(t[i].text, t[i].quoted, ";"); ++i)
            {
                if (isPunctuation(t[i].text, t[i].quoted, ":"))
                    return fail(s.line, "unexpected \":\"");
                if (attribute->symbolic)
                {
                    bool declared = false;
                    // Values marked unavailable are accepted too, as only the name is compared.
                    for (const auto& value : attribute->values)
                        declared = declared || value.first == t[i].text;
                    if (!declared)
                        return fail(s.line, "attribute " + attribute->name + " has no value " + t[i].text);
                    condition.values.push_back(t[i].text);
                }
                else
                {
                    int lower = 0;
                    int upper = 0;
                    if (t[i].quoted || !parseRange(t[i].text, lower, upper) || lower > upper)
                    {
                        return fail(s.line, "invalid range " + t[i].text);
                    }
                    condition.ranges.emplace_back(lower, upper);
                }
            }
            if (condition.values.empty() && condition.ranges.empty())
            {
                return fail(s.line, "condition on " + condition.attribute + " holds no value");
            }
            rule.conditions.push_back(condition);
            if (i < t.size())
                ++i;  // the ";"
        }
        if (rule.conditions.empty())
            return fail(s.line, "rule without conditions");
        m_rules.push_back(rule);
        return true;
    }
    if (keyword == "sizes")
        return parseSizes(s);
    return fail(s.line, "unknown statement " + keyword);
}

// Clears what an earlier call left, so one object can parse several sources in turn. After a
// failure the members still hold the statements accepted before the bad one, so they should not be
// built.
bool CatalogSource::TryParse(const std::string& text, const std::string& name)
{
    m_name = name;
    m_error.clear();
    m_attributes.clear();
    m_labels.clear();
    m_rules.clear();
    std::vector<Statement> statements;
    if (!tokenize(text, statements))
        return false;
    for (const auto& statement : statements)
    {
        if (!parseStatement(statement))
            return false;
    }
    return true;
}

// Needs a successful TryParse. It creates the attributes, builds and orders the rules, and closes
// them in the builder, but leaves the commit to the caller, which can then drop a builder that
// failed halfway.
bool CatalogSource::TryBuild(const std::shared_ptr<fcat::TLQ550_IBuilder>& builder)
{
    std::map<std::string, std::shared_ptr<fcat::TLQ550_IAttribute>> created;
    for (const auto& attribute : m_attributes)
    {
        if (attribute.symbolic)
        {
            auto symbolic = builder->createSymbolicAttribute(attribute.name);
            // A null result is taken to mean that the name is already in use for the other kind of
            // attribute.
            if (!symbolic)
                return fail(attribute.line, "attribute " + attribute.name + " already exists as numeric");
            for (const auto& value : attribute.values)
            {
                symbolic->addSymbol(value.first);
                if (!value.second)
                    symbolic->setSymbolAvailability(value.first, false);
            }
            created[attribute.name] = symbolic;
        }
        else
        {
            auto numeric = builder->createNumericAttribute(attribute.name);
            if (!numeric)
                return fail(attribute.line, "attribute " + attribute.name + " already exists as symbolic");
            numeric->setLowerBound(attribute.lower);
            numeric->setUpperBound(attribute.upper);
            created[attribute.name] = numeric;
        }
    }

    // Predicates of each rule, sorted; rules in the order the detector reports them.
    for (auto& rule : m_rules)
    {
        // Emptied first so that a second build from the same object does not add to the predicates
        // of the former one.
        rule.predicates.clear();
        for (const auto& condition : rule.conditions)
        {
            // The lookup finds an entry because parsing refused conditions on undeclared
            // attributes, and the loop above created each declared one or returned.
            auto attribute = created[condition.attribute];
            std::shared_ptr<TLQ550_APredicate> predicate;
            if (auto symbolic = attribute->toSymbolicAtrribute())
            {
                auto p = symbolic->fromSet(false);
                for (const auto& value : condition.values)
                    p->addSymbol(value);
                predicate = predicate_cast(p);
            }
            else
            {
                auto p = attribute->toNumericAtrribute()->fromRange(false);
                for (const auto& range : condition.ranges)
                    p->addRange(range.first, range.second);
                predicate = predicate_cast(p);
            }
            bool known = false;
            // Drops a predicate equivalent to an earlier one in the same rule. Otherwise a
            // repeated condition would make a rule look different from its twin in the duplicate
            // check below.
            for (const auto& other : rule.predicates)
                known = known || other->isEquivalentTo(predicate);
            if (!known)
                rule.predicates.push_back(predicate);
        }
        // Makes the order in which the conditions were written irrelevant: \"a x ; b y\" and \"b y
        // ; a x\" end up with the same list.
        std::sort(rule.predicates.begin(), rule.predicates.end(),
                  [](const std::shared_ptr<TLQ550_APredicate>& p, const std::shared_ptr<TLQ550_APredicate>& q) {
                      return p->isLessThan(q);
                  });
    }
    // These pointers go into m_rules, so that container must not change until the last rule is
    // closed.
    std::vector<const Rule*> ordered;
    for (const auto& rule : m_rules)
        ordered.push_back(&rule);
    // Stable, so rules with equal conditions stay in source order and the error below is reported
    // at the later one and refers to the earlier.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Rule* a, const Rule* b) { return lexLess(a->predicates, b->predicates); });
    for (size_t i = 1; i < ordered.size(); ++i)
    {
        // In a sorted list equal rules are neighbours, and a neighbour that is not less has to be
        // equal, so one pass is enough. Type and label play no part: rules that differ just in
        // those are refused as well, since closing the second would replace the first.
        if (!lexLess(ordered[i - 1]->predicates, ordered[i]->predicates))
        {
            return fail(ordered[i]->line,
                        "the rule of line " + std::to_string(ordered[i - 1]->line) + " has the same conditions");
        }
    }

    // The label is passed apart from the rule so that a rule can be closed for a while under a
    // label that is not its own.
    auto close = [&](const Rule& rule, const std::string& label) {
        builder->openRule();
        for (const auto& predicate : rule.predicates)
            builder->addPredicate(predicate);
        builder->closeRuleAsContradiction(static_cast<fcat::ContradictionType>(rule.type), label, std::string());
    };
    // The store lists labels in the order rules first used them, also when a rule
    // was replaced later. Declared labels are placed first that way: each is used
    // by its first rule, or by a stand-in that the real rules replace below.
    for (const auto& label : m_labels)
    {
        const Rule* user = nullptr;
        for (const Rule* rule : ordered)
        {
            if (rule->label == label)
            {
                user = rule;
                break;
            }
        }
        if (user)
        {
            close(*user, label);
        }
        else if (!ordered.empty())
        {
            close(*ordered.front(), label);
        }
        else
        {
            return fail(1, "label " + label + " needs at least one rule in the catalog");
        }
    }
    // Has to cover every rule, also those closed above, since the first one may still carry a
    // borrowed label. Labels that were not declared get their place here, after the declared ones.
    for (const Rule* rule : ordered)
        close(*rule, rule->label);
    return true;
}

// sizes TYPE LABEL : CONDITION ; ... size WIDTH HEIGHT size WIDTH HEIGHT ...
// A contradiction wherever the conditions hold and the sheet lies in none of
// the sizes. A rule is a conjunction, so it is stored expanded: for every split
// of the sizes into a width part and a height part, the conditions, the width
// outside the width part's widths and the height outside the height part's
// heights (a part left empty adds no condition); a split that holds only
// where another holds adds nothing and is left out.
bool CatalogSource::parseSizes(const Statement& s)
{
    const auto& t = s.tokens;
    // An unquoted \"size\" ends the conditions wherever it stands, so an attribute or value of
    // that name has to be quoted in this statement.
    const auto isSize = [&](size_t i) { return !t[i].quoted && t[i].text == "size"; };
    size_t firstSize = 1;
    while (firstSize < t.size() && !isSize(firstSize))
        ++firstSize;
    if (firstSize == t.size())
        return fail(s.line, "sizes: no size listed");
    // The part before the sizes reads as a rule.
    Statement head{s.line, std::vector<Token>(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(firstSize))};
    // Reusing the rule branch gives the type, label and conditions the same checks as in a plain
    // rule, including the need for at least one condition.
    head.tokens[0].text = "rule";
    if (!head.tokens.empty() && isPunctuation(head.tokens.back().text, head.tokens.back().quoted, ";"))
    {
        head.tokens.pop_back();
    }
    if (!parseStatement(head))
        return false;
    // The parsed rule is copied and taken out again, because it serves as a template for the
    // expanded rules and would, if left in, apply to every sheet whatever its size.
    const Rule context = m_rules.back();
    m_rules.pop_back();

    for (const char* name : {"media_width", "media_height"})
    {
        const Attribute* attribute = findAttribute(name);
        if (!attribute || attribute->symbolic)
            return fail(s.line, std::string("sizes: ") + name + " is not a numeric attribute");
    }
    struct Box
    {
        std::pair<int, int> width;
        std::pair<int, int> height;
    };
    std::vector<Box> boxes;
    // Steps over groups of three tokens. A group cut short at the end fails the length test, and a
    // stray token after a height fails isSize.
    for (size_t i = firstSize; i < t.size(); i += 3)
    {
        Box box;
        if (!isSize(i) || i + 2 >= t.size() || t[i + 1].quoted || t[i + 2].quoted ||
            !parseRange(t[i + 1].text, box.width.first, box.width.second) ||
            !parseRange(t[i + 2].text, box.height.first, box.height.second) || box.width.first > box.width.second ||
            box.height.first > box.height.second)
        {
            return fail(s.line, "sizes: expected \"size WIDTH HEIGHT\" with a range or a number each");
        }
        boxes.push_back(box);
    }
    // The loop below runs through 2 to the power of the count, so 16 sizes already mean 65536
    // splits; the limit also keeps the shifts within the width of unsigned.
    if (boxes.size() > 16)
        return fail(s.line, "sizes: more than 16 sizes");

    std::set<std::pair<Ranges, Ranges>> candidates;
    // A set bit puts the size into the width part, a clear bit into the height part. For 210 by
    // 297 and 297 by 420 a sheet of 210 by 420 is caught by mask 2, which asks for a width other
    // than 297 and a height other than 297. A sheet of 210 by 297 fails at least one condition of
    // each of the four splits.
    for (unsigned mask = 0; mask < (1u << boxes.size()); ++mask)
    {
        Ranges widths;
        Ranges heights;
        for (size_t b = 0; b < boxes.size(); ++b)
        {
            if (mask & (1u << b))
            {
                widths.push_back(boxes[b].width);
            }
            else
            {
                heights.push_back(boxes[b].height);
            }
        }
        // Joining gives equal sets of integers the same form, so the set drops splits that come
        // out alike.
        candidates.emplace(joined(widths), joined(heights));
    }
    for (const auto& candidate : candidates)
    {
        bool implied = false;
        for (const auto& other : candidates)
        {
            // A split that excludes more holds in fewer places, so it is implied when its parts
            // cover those of another. For 210 by 297 and 210 by 148, the splits with width 210 and
            // one height are implied by the split with width 210 alone, which leaves two rules of
            // four. Equal entries are skipped, as each would imply itself; two different ones
            // cannot imply each other, so one always remains.
            implied = implied || (other != candidate && covers(candidate.first, other.first) &&
                                  covers(candidate.second, other.second));
        }
        if (implied)
            continue;
        // Each expanded rule inherits the line of the statement, so a clash with another rule is
        // reported there.
        Rule rule = context;
        const std::pair<const char*, const Ranges*> parts[] = {{"media_width", &candidate.first},
                                                               {"media_height", &candidate.second}};
        for (const auto& part : parts)
        {
            if (part.second->empty())
                continue;
            Condition condition;
            condition.attribute = part.first;
            // Conditions list the integers that match, so the exclusion is turned round: a width
            // part of 210 becomes INT_MIN..209 and 211..INT_MAX.
            condition.ranges = complement(*part.second);
            // Reached also when several sizes together fill the range, such as \"..100\" and
            // \"101..\" as widths in the same part.
            if (condition.ranges.empty())
                return fail(s.line, "sizes: a size covers every " + condition.attribute);
            rule.conditions.push_back(condition);
        }
        m_rules.push_back(rule);
    }
    return true;
}

// On failure error is set and bytes keeps its former content, since the result is swapped in as
// the last step.
bool TryCompileCatalogSource(const std::string& text, const std::string& name, std::string& bytes, std::string& error)
{
    CatalogSource source;
    auto catalog = fcat::TLQ550_ICatalog::GetCatalog();
    auto builder = catalog->openBuilder();
    // The order matters: building is tried only after parsing has succeeded, and a failure in
    // either returns before the commit.
    if (!source.TryParse(text, name) || !source.TryBuild(builder))
    {
        error = source.error();
        return false;
    }
    builder->commit();

    std::string written;
    auto out = catalog->openReadStream(false);
    const void* data = nullptr;
    int length = 0;
    // Chunks are appended by their length, so zero bytes inside the binary data are kept.
    while (out->getChunk(data, length))
        written.append(static_cast<const char*>(data), static_cast<size_t>(length));

    // What the driver will read must read back whole.
    auto in = catalog->openWriteStream();
    int consumed = 0;
    // The whole catalog is offered as one chunk, and anything less than full consumption counts as
    // failure, as does a refused commit.
    if (!in->addChunk(written.data(), static_cast<int>(written.size()), consumed) ||
        consumed != static_cast<int>(written.size()) || !in->commit())
    {
        error = name + ": the written catalog does not read back: " + in->getError();
        return false;
    }
    bytes.swap(written);
    return true;
}
