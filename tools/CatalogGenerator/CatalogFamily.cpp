/*
 * Turns a short description of a product family into full catalog source texts, one per
 * hand-written catalog and one per permitted combination of modules. TryLoad gathers the
 * description and the files it names, then TryLoadText resets the object and hands the split
 * statements to parseFamily, which reads the vocabulary, checks the rest against it and forms the
 * configurations. TryGenerate and TryConfigurationRows work from the members a successful load has
 * filled, so loading comes first. Errors stop the work at once, with a false return and the reason
 * in m_error; those two replace the caller's list only on success.
 */
#include "CatalogFamily.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

// The carriage return counts as a blank, so text with CRLF line ends splits into the same words as
// text with plain newlines.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Statements of a line-based text: "#" starts a comment, a line that begins
// with a blank continues the statement above, ":" is a word of its own.
struct Line
{
    // Number of the row that opened the statement. Continuation rows do not change it, so a
    // message about a long statement points at its start.
    int line;
    // Holds at least one word in a stored statement, which is why the parsers read the first word
    // without a size check.
    std::vector<std::string> words;
};

// Fails only when the first row with content is indented, and sets badLine only then. The row
// "offer x a:b # note" gives the words offer, x, a, ":" and b.
bool splitStatements(const std::string& text, std::vector<Line>& statements, int& badLine)
{
    int number = 0;
    size_t pos = 0;
    while (pos < text.size())
    {
        // Blank and comment rows are counted too, which keeps the numbers in messages equal to the
        // rows of the text.
        ++number;
        size_t end = text.find('\n', pos);
        // The last row may lack a newline. pos then becomes size + 1 and the loop ends.
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(pos, end - pos);
        pos = end + 1;
        // The cut is made wherever the sign stands, even inside a word: "a#b" leaves "a".
        const size_t hash = row.find('#');
        if (hash != std::string::npos)
            row.erase(hash);
        std::vector<std::string> words;
        std::string word;
        for (char c : row)
        {
            if (isBlank(c) || c == ':')
            {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
                if (c == ':')
                    words.push_back(":");
            }
            else
            {
                word += c;
            }
        }
        if (!word.empty())
            words.push_back(word);
        // Empty and comment-only rows leave before the indentation test, so they may stand between
        // a statement and its continuation. This also ensures that row[0] below exists.
        if (words.empty())
            continue;
        if (isBlank(row[0]))
        {
            if (statements.empty())
            {
                badLine = number;
                return false;
            }
            auto& last = statements.back().words;
            last.insert(last.end(), words.begin(), words.end());
        }
        else
        {
            statements.push_back(Line{number, words});
        }
    }
    return true;
}

// Changes ASCII letters only, independent of the locale; digits, underscores and other bytes pass
// through. "output_location" becomes "OUTPUT_LOCATION", the form used in label names.
std::string upper(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Puts a blank before each word rather than between words, so the result can follow a keyword
// directly: {a, b} gives " a b", and an empty list gives nothing.
std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& word : words)
        out += " " + word;
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Binary mode keeps the bytes as stored. A file that cannot be opened leaves text unchanged.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it counts as read and yields an
    // empty text.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

// Returns false in all cases so that a caller can record the message and leave in one statement.
bool CatalogFamily::fail(const std::string& where, int line, const std::string& message)
{
    m_error = where + ":" + std::to_string(line) + ": " + message;
    return false;
}

// The match is exact, case included. The pointer leads into m_attributes and holds only until that
// vector changes; null means the name is not declared.
const CatalogFamily::Attribute* CatalogFamily::findAttribute(const std::string& name) const
{
    for (const auto& attribute : m_attributes)
    {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

// Appends to m_attributes in declaration order, and that order later decides the order of values,
// rules and walked labels. A failure leaves the attributes read so far in place.
bool CatalogFamily::readVocabulary(const std::string& text, const std::string& name)
{
    std::vector<Line> statements;
    int badLine = 0;
    if (!splitStatements(text, statements, badLine))
        return fail(name, badLine, "an indented line continues no statement");
    for (const auto& s : statements)
    {
        const auto& w = s.words;
        for (const auto& word : w)
        {
            // These characters have a meaning in the generated text or in the catalog files:
            // vocabularyText puts "!" before an unavailable value, ":" and ";" divide a rule, and
            // "{" opens a placeholder. The splitter has already made each colon a word, hence the
            // whole-word test.
            if (word == ":" || word.find_first_of("\";!{}|") != std::string::npos)
            {
                return fail(name, s.line, "the vocabulary holds plain words only, not " + word);
            }
        }
        if (w[0] != "symbolic" && w[0] != "numeric")
            return fail(name, s.line, "the vocabulary declares attributes only");
        if (w.size() < 2)
            return fail(name, s.line, w[0] + ": attribute name missing");
        if (findAttribute(w[1]))
            return fail(name, s.line, "attribute " + w[1] + " declared twice");
        Attribute attribute;
        attribute.name = w[1];
        attribute.symbolic = w[0] == "symbolic";
        if (attribute.symbolic)
        {
            attribute.values.assign(w.begin() + 2, w.end());
            // The set drops repeats, so a difference in size reveals one: the values a b a make
            // three entries but a set of two.
            std::set<std::string> seen(attribute.values.begin(), attribute.values.end());
            if (seen.size() != attribute.values.size())
                return fail(name, s.line, "a value of " + w[1] + " listed twice");
        }
        else
        {
            // The four words are the keyword, the name and the two bounds. The bounds are neither
            // converted nor compared here; "numeric n 1 99" stores the text "1 99", which goes
            // into the output unchanged.
            if (w.size() != 4)
                return fail(name, s.line, "numeric: expected a name, a lower and an upper bound");
            attribute.bounds = w[2] + " " + w[3];
        }
        m_attributes.push_back(attribute);
    }
    if (m_attributes.empty())
        return fail(name, 1, "the vocabulary declares no attribute");
    return true;
}

// Accepts a list only if the attribute is symbolic and declares each value in it. isOffered and
// isUnsupported compare plain strings, so without this check a misspelt value would simply match
// nothing. Errors are reported under m_familyName, which has to be set beforehand.
bool CatalogFamily::checkValues(const std::string& attribute, const std::vector<std::string>& values, int line)
{
    const Attribute* declared = findAttribute(attribute);
    if (!declared || !declared->symbolic)
        return fail(m_familyName, line, "no symbolic attribute " + attribute);
    if (values.empty())
        return fail(m_familyName, line, attribute + ": no values");
    for (const auto& value : values)
    {
        if (!contains(declared->values, value))
            return fail(m_familyName, line, attribute + " has no value " + value);
    }
    return true;
}

// Only collects the named files; judging the statements is left to parseFamily. A failure before
// the call to TryLoadText replaces m_error but keeps whatever an earlier load put in the other
// members.
bool CatalogFamily::TryLoad(const std::string& familyPath, const std::string& sharedFolder)
{
    std::string familyText;
    if (!readFile(familyPath, familyText))
    {
        m_error = familyPath + ": cannot read";
        return false;
    }
    // Catalog files are looked up beside the family file: "a/b/f.txt" gives the folder "a/b", and
    // a bare "f.txt" gives ".".
    const size_t slash = familyPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : familyPath.substr(0, slash);

    // Every word that names a file: the vocabulary's and the catalogs' files.
    std::vector<Line> statements;
    int badLine = 0;
    if (!splitStatements(familyText, statements, badLine))
    {
        return fail(familyPath, badLine, "an indented line continues no statement");
    }
    // Keyed by the name as written, including a leading "@", because parseFamily looks files up by
    // that same word.
    std::map<std::string, std::string> files;
    for (const auto& s : statements)
    {
        std::vector<std::string> names;
        // A vocabulary statement with the wrong number of words is passed over here, since
        // parseFamily reports it with a better message.
        if (s.words[0] == "vocabulary" && s.words.size() == 2)
            names.push_back(s.words[1]);
        if (s.words[0] == "catalog")
        {
            // Words 0 and 1 are the keyword and the key. The test for "=" must agree with the one
            // in parseFamily, or a file would be demanded there that was not read here.
            for (size_t i = 2; i < s.words.size(); ++i)
            {
                if (s.words[i].find('=') == std::string::npos)
                    names.push_back(s.words[i]);
            }
        }
        for (const auto& name : names)
        {
            // Several catalogs may share a file; it is read once.
            if (files.count(name))
                continue;
            // A leading "@" selects the shared folder: "@base.txt" is read from sharedFolder +
            // "/base.txt". Words are never empty, so name[0] exists.
            const std::string path = name[0] == '@' ? sharedFolder + "/" + name.substr(1) : folder + "/" + name;
            std::string text;
            if (!readFile(path, text))
                return fail(familyPath, s.line, "cannot read " + path);
            files[name] = text;
        }
    }
    return TryLoadText(familyText, familyPath, files);
}

// Does the whole load from texts in memory, without touching the disk. The reset at the start
// matters because parseFamily appends to its lists and takes a non-empty member as a sign that a
// statement was already given.
bool CatalogFamily::TryLoadText(const std::string& familyText, const std::string& familyName,
                                const std::map<std::string, std::string>& files)
{
    *this = CatalogFamily();
    m_familyName = familyName;
    m_files = files;
    std::vector<Line> lines;
    int badLine = 0;
    if (!splitStatements(familyText, lines, badLine))
    {
        return fail(familyName, badLine, "an indented line continues no statement");
    }
    std::vector<Statement> statements;
    // Line is local to this source file, while parseFamily takes the class's own Statement.
    for (const auto& line : lines)
        statements.push_back(Statement{line.line, line.words});
    return parseFamily(statements);
}

// Runs over the statements twice and then makes the checks that need the finished configurations.
// It stops at the first error with the members partly filled, so a failed load should not be used
// for output.
bool CatalogFamily::parseFamily(const std::vector<Statement>& statements)
{
    // The vocabulary first: every other statement is checked against it.
    for (const auto& s : statements)
    {
        // Thanks to this separate pass the vocabulary statement may stand anywhere in the family
        // text.
        if (s.words[0] != "vocabulary")
            continue;
        if (s.words.size() != 2)
            return fail(m_familyName, s.line, "vocabulary: expected one file");
        // A non-empty file name doubles as the mark that a vocabulary was already named.
        if (!m_vocabularyFile.empty())
            return fail(m_familyName, s.line, "vocabulary named twice");
        m_vocabularyFile = s.words[1];
        auto found = m_files.find(m_vocabularyFile);
        if (found == m_files.end())
            return fail(m_familyName, s.line, "cannot read " + m_vocabularyFile);
        if (!readVocabulary(found->second, m_vocabularyFile))
            return false;
    }
    // No statement is to blame for something absent, so the message points at the first row.
    if (m_vocabularyFile.empty())
        return fail(m_familyName, 1, "no vocabulary named");

    std::set<std::string> keys;
    for (const auto& s : statements)
    {
        const auto& w = s.words;
        const std::string& keyword = w[0];
        if (keyword == "vocabulary")
            continue;
        if (keyword == "catalog")
        {
            NamedCatalog catalog;
            catalog.line = s.line;
            if (w.size() < 3)
                return fail(m_familyName, s.line, "catalog: expected a key and at least one file");
            catalog.key = w[1];
            // A "$" is allowed in a key, although it also joins module names in configuration
            // identifiers; the last loop of this method catches a key that equals one.
            if (catalog.key.find('/') != std::string::npos)
                return fail(m_familyName, s.line, "a key holds no \"/\"");
            for (size_t i = 2; i < w.size(); ++i)
            {
                // Only the first "=" divides the word: "A=b=c" gives the name A and the value
                // "b=c". The value may be empty, but it cannot hold a blank, a colon or "#", as
                // the splitter has already cut there.
                const size_t equals = w[i].find('=');
                if (equals == std::string::npos)
                {
                    if (!m_files.count(w[i]))
                        return fail(m_familyName, s.line, "cannot read " + w[i]);
                    catalog.files.push_back(w[i]);
                }
                else if (equals == 0)
                {
                    return fail(m_familyName, s.line, "placeholder without a name: " + w[i]);
                }
                else
                {
                    catalog.placeholders.emplace_back(w[i].substr(0, equals), w[i].substr(equals + 1));
                }
            }
            if (catalog.files.empty())
                return fail(m_familyName, s.line, "catalog " + catalog.key + " names no file");
            // The second member of insert's result is false when the key was already present.
            if (!keys.insert(catalog.key).second)
                return fail(m_familyName, s.line, "catalog " + catalog.key + " named twice");
            m_catalogs.push_back(catalog);
        }
        else if (keyword == "engine")
        {
            // Both mistakes share one message: a wrong word count and a second engine statement.
            if (w.size() != 2 || !m_engine.empty())
                return fail(m_familyName, s.line, "engine: expected one name, once");
            m_engine = w[1];
        }
        else if (keyword == "choose")
        {
            if (w.size() < 2)
                return fail(m_familyName, s.line, "choose: no choices");
            // One choose statement makes one group, and a configuration takes exactly one choice
            // from each group. "choose - a+b" becomes {{}, {a, b}}: either nothing, or both
            // modules together.
            std::vector<std::vector<std::string>> group;
            for (size_t i = 1; i < w.size(); ++i)
            {
                std::vector<std::string> modules;
                // The word "-" leaves the list empty, which is a valid choice that adds no module.
                if (w[i] != "-")
                {
                    std::string rest = w[i];
                    size_t plus;
                    // Takes the part before each "+" in turn, and the remainder is added after the
                    // loop. "a+" therefore ends with an empty name, which the next check rejects.
                    while ((plus = rest.find('+')) != std::string::npos)
                    {
                        modules.push_back(rest.substr(0, plus));
                        rest.erase(0, plus + 1);
                    }
                    modules.push_back(rest);
                    for (const auto& module : modules)
                    {
                        // "$" is the separator in configuration identifiers, so a module name that
                        // held it could make two different module sets look alike.
                        if (module.empty() || module.find_first_of("$/") != std::string::npos)
                        {
                            return fail(m_familyName, s.line, "invalid module name in " + w[i]);
                        }
                    }
                }
                group.push_back(modules);
            }
            m_groups.push_back(group);
        }
        else if ((keyword == "unsupported" || keyword == "unsupported_input") &&
                 std::find(w.begin(), w.end(), "unless") != w.end())
        {
            // ATTRIBUTE VALUE... : TRAY... unless MODULE...
            const auto colon = std::find(w.begin(), w.end(), ":");
            // This branch has to come before the plain forms of the same keywords, which would
            // take "unless" and the modules after it for trays.
            const auto unless = std::find(w.begin(), w.end(), "unless");
            // The first value is word 2, so the colon can stand at index 3 at the earliest. A
            // missing colon leaves colon at the end, behind unless, and the last test catches that
            // as well.
            if (w.size() < 3 || colon - w.begin() < 3 || unless < colon)
            {
                return fail(m_familyName, s.line, keyword + ": expected an attribute, its values, \":\" and trays");
            }
            std::vector<std::string> values(w.begin() + 2, colon);
            std::vector<std::string> trays(colon + 1, unless);
            std::vector<std::string> modules(unless + 1, w.end());
            if (!checkValues(w[1], values, s.line))
                return false;
            if (trays.empty() || modules.empty())
            {
                return fail(m_familyName, s.line, keyword + ": expected trays before and modules after \"unless\"");
            }
            // Decides two things together: which location attribute must declare the trays, and
            // which of the two lists receives the entry.
            const bool input = keyword == "unsupported_input";
            if (!checkValues(input ? "input_location" : "output_location", trays, s.line))
                return false;
            (input ? m_unsupportedInput : m_unsupported).push_back(Unsupported{w[1], values, trays, modules, s.line});
        }
        else if (keyword == "unsupported_input")
        {
            const auto colon = std::find(w.begin(), w.end(), ":");
            if (w.size() < 3 || colon - w.begin() < 3 || colon + 1 == w.end())
            {
                return fail(m_familyName, s.line,
                            "unsupported_input: expected an attribute, its values, \":\" and input trays");
            }
            std::vector<std::string> values(w.begin() + 2, colon);
            std::vector<std::string> trays(colon + 1, w.end());
            if (!checkValues(w[1], values, s.line) || !checkValues("input_location", trays, s.line))
                return false;
            // An empty module list means that nothing excuses the entry, so it holds in every
            // configuration.
            m_unsupportedInput.push_back(Unsupported{w[1], values, trays, {}, s.line});
        }
        else if (keyword == "requires" || keyword == "excludes")
        {
            // requires MODULE : MODULE...   excludes MODULE : MODULE...
            if (w.size() < 4 || w[2] != ":" || std::find(w.begin() + 3, w.end(), ":") != w.end())
            {
                // Just one colon is accepted, in third place: "requires a : b c" passes, while
                // "requires a b : c" does not.
                return fail(m_familyName, s.line, keyword + ": expected a module, \":\" and modules");
            }
            (keyword == "requires" ? m_requires : m_excludes)
                .push_back(Requirement{w[1], std::vector<std::string>(w.begin() + 3, w.end())});
        }
        else if (keyword == "label_walk")
        {
            if (w.size() < 2 || !m_labelWalk.empty())
                return fail(m_familyName, s.line, "label_walk: expected trays, once");
            std::vector<std::string> trays(w.begin() + 1, w.end());
            if (!checkValues("output_location", trays, s.line))
                return false;
            // The order of the trays is kept, as it fixes the order of the generated labels. An
            // empty list means that no walk was asked for.
            m_labelWalk = trays;
        }
        else if (keyword == "offer" || keyword == "unsupported")
        {
            // For an offer the colon is optional; without it colon is the end and the values run
            // to the last word.
            const auto colon = std::find(w.begin(), w.end(), ":");
            if (w.size() < 3 || colon - w.begin() < 3)
            {
                return fail(m_familyName, s.line, keyword + ": expected an attribute and its values");
            }
            std::vector<std::string> values(w.begin() + 2, colon);
            // The test keeps the iterator from stepping past the end when there is no colon.
            std::vector<std::string> after(colon == w.end() ? w.end() : colon + 1, w.end());
            if (!checkValues(w[1], values, s.line))
                return false;
            if (keyword == "offer")
            {
                // A colon with nothing behind it is an error, because an empty module list would
                // otherwise turn the offer into one for every configuration.
                if (colon != w.end() && after.empty())
                    return fail(m_familyName, s.line, "offer: no module after \":\"");
                m_offers.push_back(Offer{w[1], values, after, s.line});
            }
            else
            {
                if (after.empty())
                    return fail(m_familyName, s.line, "unsupported: expected \":\" and the output trays");
                if (!checkValues("output_location", after, s.line))
                    return false;
                m_unsupported.push_back(Unsupported{w[1], values, after, {}, s.line});
            }
        }
        else
        {
            return fail(m_familyName, s.line, "unknown statement " + keyword);
        }
    }
    // The engine is the seed of each combination, so choices without it would silently produce no
    // configuration.
    if (!m_groups.empty() && m_engine.empty())
        return fail(m_familyName, 1, "choose without an engine");
    // Runs after the last statement, since groups, requirements and exclusions may come in any
    // order, and before the checks below, which read m_modulesOf.
    formConfigurations();

    // A module an offer or a condition names must be one a configuration can hold.
    std::set<std::string> modules;
    // Gathers modules from the configurations that passed the requirements, not from the choose
    // statements. A module that requires or excludes rule out everywhere is therefore unknown to
    // the checks that follow.
    for (const auto& entry : m_modulesOf)
        modules.insert(entry.second.begin(), entry.second.end());
    for (const auto& offer : m_offers)
    {
        for (const auto& module : offer.modules)
        {
            if (!modules.count(module))
            {
                return fail(m_familyName, offer.line, "offer names " + module + ", which no configuration holds");
            }
        }
    }
    // Both lists have the same entry type, so one loop over their addresses covers output and
    // input trays.
    for (const auto* entries : {&m_unsupported, &m_unsupportedInput})
    {
        for (const auto& entry : *entries)
        {
            for (const auto& module : entry.unless)
            {
                if (!modules.count(module))
                {
                    return fail(m_familyName, entry.line,
                                "unsupported names " + module + ", which no configuration holds");
                }
            }
        }
    }
    for (const auto& catalog : m_catalogs)
    {
        // TryGenerate puts catalogs and configurations into one list by key, and this check keeps
        // those keys distinct.
        if (m_modulesOf.count(catalog.key))
        {
            return fail(m_familyName, catalog.line, "catalog " + catalog.key + " is also a configuration");
        }
    }
    return true;
}

// Builds the product of all groups, then filters it and removes repeats. With engine e and the
// groups {nothing, a} and {b, c} it forms e b, e c, e a b and e a c. The number of combinations
// multiplies with each group. Without an engine there are none.
void CatalogFamily::formConfigurations()
{
    if (m_engine.empty())
        return;
    // Starts from one combination that holds the engine alone, so a family with no choose
    // statement still has that one configuration.
    std::vector<std::vector<std::string>> partial{{m_engine}};
    for (const auto& group : m_groups)
    {
        std::vector<std::vector<std::string>> next;
        for (const auto& modules : partial)
        {
            for (const auto& choice : group)
            {
                // A fresh copy for each choice, because the same beginning is extended once per
                // choice.
                auto more = modules;
                more.insert(more.end(), choice.begin(), choice.end());
                next.push_back(more);
            }
        }
        partial.swap(next);
    }
    for (auto& modules : partial)
    {
        // Tested only on complete combinations: a module from a later group may still satisfy a
        // requirement or break an exclusion.
        if (!meetsRequirements(modules))
            continue;
        // Sorting gives a set of modules one spelling whatever the order of the groups, and unique
        // drops only neighbours, so it needs the sorted list. The modules e, b, a, b end as
        // "a$b$e".
        std::sort(modules.begin(), modules.end());
        modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
        std::string identifier;
        for (const auto& module : modules)
            identifier += (identifier.empty() ? "" : "$") + module;
        // Different choices can lead to the same set. emplace then reports false, and the
        // identifier is not listed a second time.
        if (m_modulesOf.emplace(identifier, modules).second)
            m_configurations.push_back(identifier);
    }
    std::sort(m_configurations.begin(), m_configurations.end());
}

// One listed module is enough to satisfy a requirement, and one is enough to break an exclusion.
// "requires a : b c" accepts {e, a, c} and rejects {e, a}; a combination without a passes, as the
// rule does not concern it.
bool CatalogFamily::meetsRequirements(const std::vector<std::string>& modules) const
{
    const auto holdsAny = [&](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return contains(modules, n); });
    };
    for (const auto& r : m_requires)
    {
        if (contains(modules, r.module) && !holdsAny(r.anyOf))
            return false;
    }
    for (const auto& r : m_excludes)
    {
        if (contains(modules, r.module) && holdsAny(r.anyOf))
            return false;
    }
    return true;
}

bool CatalogFamily::isUnsupported(const std::vector<Unsupported>& entries, const std::string& attribute,
                                  const std::string& value, const std::string& tray,
                                  const std::vector<std::string>& modules)
{
    // Entries are independent: one that matches and is not excused decides the answer, even if
    // another entry for the same value and tray is excused.
    for (const auto& entry : entries)
    {
        if (entry.attribute != attribute || !contains(entry.values, value) || !contains(entry.trays, tray))
            continue;
        // Any one of the named modules lifts the entry. For an empty list any_of yields false, so
        // such an entry always applies.
        const bool excused = std::any_of(entry.unless.begin(), entry.unless.end(),
                                         [&](const std::string& m) { return contains(modules, m); });
        if (!excused)
            return true;
    }
    return false;
}

// Labels as a walk over the offered output trays in the walk's order yields
// them: at each tray every value in vocabulary order, a value not offered
// naming SC_UNAVAILABLE_ of its attribute and one the tray cannot deliver
// SC_UNSUPPORTED_; then once more for sheets from the offered input trays.
std::string CatalogFamily::labelWalk(const std::vector<std::string>& modules,
                                     const std::vector<std::string>& offeredTrays,
                                     const std::vector<std::string>& offeredInputs) const
{
    // A vector rather than a set, because the labels must stay in the order of their first
    // appearance.
    std::vector<std::string> labels;
    const auto add = [&labels](const std::string& label) {
        if (!contains(labels, label))
            labels.push_back(label);
    };
    for (const auto& tray : m_labelWalk)
    {
        // Unavailable values are reported inside this loop too, so if no tray of the walk is
        // offered, the walk yields no SC_UNAVAILABLE_ label.
        if (!contains(offeredTrays, tray))
            continue;
        for (const auto& attribute : m_attributes)
        {
            if (!attribute.symbolic)
                continue;
            for (const auto& value : attribute.values)
            {
                // This answer does not depend on the tray, so later trays only repeat labels that
                // add then drops. Testing it first also keeps a value that is not offered from
                // counting as unsupported.
                if (!isOffered(attribute.name, value, modules))
                {
                    add("SC_UNAVAILABLE_" + upper(attribute.name));
                }
                else if (isUnsupported(m_unsupported, attribute.name, value, tray, modules))
                {
                    add("SC_UNSUPPORTED_" + upper(attribute.name));
                }
            }
        }
    }
    for (const auto& attribute : m_attributes)
    {
        if (!attribute.symbolic)
            continue;
        for (const auto& value : attribute.values)
        {
            // Values that are not offered are skipped here; the input trays matter only for values
            // the configuration has.
            if (!isOffered(attribute.name, value, modules))
                continue;
            for (const auto& input : offeredInputs)
            {
                if (isUnsupported(m_unsupportedInput, attribute.name, value, input, modules))
                {
                    add("SC_UNSUPPORTED_" + upper(attribute.name));
                }
            }
        }
    }
    // With no label the whole statement is left out, instead of writing a bare "label" keyword.
    return labels.empty() ? std::string() : "label" + joined(labels) + "\n";
}

// An offer without modules holds everywhere, and one with modules needs any one of them. Given
// "offer x a" and "offer x b : m", the value a is offered in each configuration, b only where m is
// present, and a further value c of x nowhere.
bool CatalogFamily::isOffered(const std::string& attribute, const std::string& value,
                              const std::vector<std::string>& modules) const
{
    bool named = false;
    for (const auto& offer : m_offers)
    {
        if (offer.attribute != attribute)
            continue;
        // Set before the value is compared: one offer for an attribute is enough to make its
        // unlisted values unavailable.
        named = true;
        if (!contains(offer.values, value))
            continue;
        if (offer.modules.empty())
            return true;
        for (const auto& module : offer.modules)
        {
            if (contains(modules, module))
                return true;
        }
    }
    return !named;  // attributes the table does not name offer every value
}

// A null modules pointer leaves all values available, as the hand-written catalogs need. Otherwise
// a value that is not offered keeps its place but gets a "!", as in "symbolic x a !b". Symbolic
// attributes come before numeric ones, whatever their declared order.
std::string CatalogFamily::vocabularyText(const std::vector<std::string>* modules) const
{
    std::string text;
    for (const auto& attribute : m_attributes)
    {
        if (!attribute.symbolic)
            continue;
        text += "symbolic " + attribute.name;
        for (const auto& value : attribute.values)
        {
            const bool offered = !modules || isOffered(attribute.name, value, *modules);
            text += (offered ? " " : " !") + value;
        }
        text += "\n";
    }
    for (const auto& attribute : m_attributes)
    {
        if (!attribute.symbolic)
            text += "numeric " + attribute.name + " " + attribute.bounds + "\n";
    }
    return text;
}

// Writes the vocabulary, then the labels if a walk is given, then the rules. Attributes keep
// vocabulary order, and each has its rule for missing values first, followed by those for output
// trays and input trays. Nothing here can fail, because parseFamily has already checked the names.
std::string CatalogFamily::configurationText(const std::vector<std::string>& modules) const
{
    std::vector<std::string> offeredTrays;
    // A vocabulary need not declare this attribute. The tray list then stays empty and no rule
    // about output trays arises.
    if (const Attribute* output = findAttribute("output_location"))
    {
        for (const auto& tray : output->values)
        {
            if (isOffered("output_location", tray, modules))
                offeredTrays.push_back(tray);
        }
    }
    std::vector<std::string> offeredInputs;
    if (const Attribute* input = findAttribute("input_location"))
    {
        for (const auto& tray : input->values)
        {
            if (isOffered("input_location", tray, modules))
                offeredInputs.push_back(tray);
        }
    }
    std::string rules;
    for (const auto& attribute : m_attributes)
    {
        if (!attribute.symbolic)
            continue;
        const std::string name = upper(attribute.name);
        // Also consulted by both groupings below, so a value that is not offered at all is not
        // reported again as unsupported.
        std::vector<std::string> missing;
        for (const auto& value : attribute.values)
        {
            if (!isOffered(attribute.name, value, modules))
                missing.push_back(value);
        }
        if (!missing.empty())
        {
            rules += "rule 1 SC_UNAVAILABLE_" + name + " : " + attribute.name + joined(missing) + "\n";
        }

        // Offered values grouped by the offered trays that cannot deliver them.
        std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> groups;  // trays, values
        for (const auto& value : attribute.values)
        {
            if (contains(missing, value))
                continue;
            // Filled in vocabulary order, so two values that fail on the same trays get equal
            // lists and can be grouped by a plain comparison.
            std::vector<std::string> trays;
            for (const auto& tray : offeredTrays)
            {
                if (isUnsupported(m_unsupported, attribute.name, value, tray, modules))
                    trays.push_back(tray);
            }
            // A value that each offered tray can deliver needs no rule.
            if (trays.empty())
                continue;
            // If v1 and v2 fail on t1 and v3 fails on t1 and t2, two groups arise and two rules
            // follow: "output_location t1 ; x v1 v2" and "output_location t1 t2 ; x v3". A partial
            // overlap does not merge groups.
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const std::pair<std::vector<std::string>, std::vector<std::string>>& g) {
                                          return g.first == trays;
                                      });
            if (group == groups.end())
            {
                groups.emplace_back(trays, std::vector<std::string>{value});
            }
            else
            {
                group->second.push_back(value);
            }
        }
        for (const auto& group : groups)
        {
            rules += "rule 2 SC_UNSUPPORTED_" + name + " : output_location" + joined(group.first) + " ; " +
                     attribute.name + joined(group.second) + "\n";
        }

        // Offered values that sheets from offered input trays cannot receive,
        // grouped the same way by those input trays.
        groups.clear();
        // The list has to be empty at this point, or the output tray groups would be written again
        // as rules about input_location.
        for (const auto& value : attribute.values)
        {
            if (contains(missing, value))
                continue;
            std::vector<std::string> inputs;
            for (const auto& input : offeredInputs)
            {
                if (isUnsupported(m_unsupportedInput, attribute.name, value, input, modules))
                    inputs.push_back(input);
            }
            if (inputs.empty())
                continue;
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const std::pair<std::vector<std::string>, std::vector<std::string>>& g) {
                                          return g.first == inputs;
                                      });
            if (group == groups.end())
            {
                groups.emplace_back(inputs, std::vector<std::string>{value});
            }
            else
            {
                group->second.push_back(value);
            }
        }
        for (const auto& group : groups)
        {
            // Uses the same label as the output tray rules, so both kinds of conflict appear under
            // one name for the attribute.
            rules += "rule 2 SC_UNSUPPORTED_" + name + " : input_location" + joined(group.first) + " ; " +
                     attribute.name + joined(group.second) + "\n";
        }
    }
    // Without a label walk no label list: labels stand in the order rules first
    // use them, which is the order the catalog reader keeps.
    const std::string labels = m_labelWalk.empty() ? std::string() : labelWalk(modules, offeredTrays, offeredInputs);
    return vocabularyText(&modules) + labels + rules;
}

// Joins the full vocabulary and the catalog's files in their listed order. On failure text holds a
// partial result, which TryGenerate discards.
bool CatalogFamily::catalogText(const NamedCatalog& catalog, std::string& text)
{
    text = vocabularyText(nullptr);
    for (const auto& file : catalog.files)
    {
        // A copy, because other catalogs may use the same file with other values. The lookup
        // cannot miss, as parseFamily checked each file name.
        std::string part = m_files.at(file);
        // Placeholders are applied in the order given, so a later one also replaces marks brought
        // in by an earlier value.
        for (const auto& placeholder : catalog.placeholders)
        {
            const std::string mark = "{" + placeholder.first + "}";
            size_t at = 0;
            while ((at = part.find(mark, at)) != std::string::npos)
            {
                part.replace(at, mark.size(), placeholder.second);
                // Continues behind the inserted value. If A stood for "x{A}", searching from the
                // same place again would never end.
                at += placeholder.second.size();
            }
        }
        // After the replacements a remaining brace is taken as a placeholder without a value, even
        // when it stands in a comment of the file.
        const size_t open = part.find('{');
        if (open != std::string::npos)
        {
            const size_t close = part.find('}', open);
            return fail(
                m_familyName, catalog.line,
                "catalog " + catalog.key + ": " + file + " needs a value for " + part.substr(open, close - open + 1));
        }
        text += "# " + file + "\n" + part;
        // Keeps the heading of the next file from being glued to an unfinished last row.
        if (!part.empty() && part.back() != '\n')
            text += "\n";
    }
    return true;
}

// The set makes the result sorted and free of repeats, and TryConfigurationRows uses the positions
// as bit numbers. The engine is left out because it belongs to each configuration and would
// distinguish none.
std::vector<std::string> CatalogFamily::optionalModules() const
{
    std::set<std::string> modules;
    for (const auto& entry : m_modulesOf)
        modules.insert(entry.second.begin(), entry.second.end());
    modules.erase(m_engine);
    return std::vector<std::string>(modules.begin(), modules.end());
}

// With the optional modules a, b and c, the configuration "a$c$e" of engine e gets bits 0 and 2,
// so the value 5. Bits follow the sorted names: a new module that sorts before the others shifts
// their bits, so masks from different families or states of a family are not comparable.
bool CatalogFamily::TryConfigurationRows(std::vector<ConfigurationRow>& rows)
{
    const std::vector<std::string> modules = optionalModules();
    // One bit per module has to fit into 32 bits; a 33rd would need a shift by 32, which is
    // undefined for this type.
    if (modules.size() > 32)
    {
        return fail(m_familyName, 1, "more than 32 modules beside the engine: " + std::to_string(modules.size()));
    }
    std::vector<ConfigurationRow> out;
    for (const auto& configuration : m_configurations)
    {
        uint32_t bits = 0;
        for (const auto& module : m_modulesOf.at(configuration))
        {
            const auto found = std::lower_bound(modules.begin(), modules.end(), module);
            // lower_bound gives the next greater entry when a name is absent. The comparison keeps
            // the engine, which is not in the list, from setting another module's bit.
            if (found != modules.end() && *found == module)
                bits |= 1u << (found - modules.begin());
        }
        out.push_back(ConfigurationRow{configuration, bits});
    }
    rows.swap(out);
    return true;
}

// Hand-written catalogs can fail on a missing placeholder value, while configurations cannot fail
// at this stage.
bool CatalogFamily::TryGenerate(std::vector<Source>& sources)
{
    std::vector<Source> out;
    for (const auto& catalog : m_catalogs)
    {
        std::string text;
        if (!catalogText(catalog, text))
            return false;
        out.push_back(Source{catalog.key, text});
    }
    for (const auto& configuration : m_configurations)
    {
        out.push_back(Source{configuration, configurationText(m_modulesOf.at(configuration))});
    }
    // Mixes both kinds into one order by key. The keys are distinct after a successful load, so
    // the result does not depend on how the sort treats equal entries.
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.key < b.key; });
    // Reached only when each text was made, so a failure leaves the caller's list as it was.
    sources.swap(out);
    return true;
}
