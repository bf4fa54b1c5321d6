/*
 * Turns the current settings into a ticket, parses its text with libxml2 and lets tests query it
 * by XPath. Settings reach the store as key writes that are read back, or as records staged
 * directly; Generate then runs the ticket, keeps its text in lastText and reports schema messages
 * and disagreeing pools as test failures. XPath queries go through Nodes, whose pointers belong to
 * the parsed tree and end with the TicketDocument, while the public queries hand out copies. The
 * parsed schema and the allowlist are shared by the whole process and loaded on first use.
 */
#include "TicketTestSupport.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <string>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "DataModel.h"
#include "StringServices.h"

namespace
{
// libxml2 takes its strings as unsigned bytes. Nothing is copied, so the text must outlive the use
// of the result.
const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The schema, parsed once per test process.
xmlSchemaPtr Schema()
{
    // A failed parse is kept as null too and not tried again; SchemaErrors reports it on every
    // call.
    static xmlSchemaPtr schema = [] {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(JDF_SCHEMA);
        xmlSchemaPtr parsed = parser != nullptr ? xmlSchemaParse(parser) : nullptr;
        // The parser context serves only the parse; the schema it produced stays valid without it.
        if (parser != nullptr)
            xmlSchemaFreeParserCtxt(parser);
        return parsed;
    }();
    return schema;
}

// Schema messages a ticket's own definition dictates, one per line of the
// allowlist after its "|"-separated reason.
const std::set<std::string>& Allowlist()
{
    static const std::set<std::string> allowed = [] {
        std::set<std::string> lines;
        // If the file cannot be opened the set stays empty, so every schema message then counts as
        // an error.
        std::ifstream in(std::string(OSPREL_TEST_DIR) + "/SchemaAllowlist.txt");
        std::string line;
        while (std::getline(in, line))
        {
            if (line.empty() || line[0] == '#')
                continue;
            // The message is what stands before the first " | ": "some message | why" gives "some
            // message". Without a separator find returns npos and the whole line is taken.
            lines.insert(line.substr(0, line.find(" | ")));
        }
        return lines;
    }();
    return allowed;
}

// libxml2 calls this for each validation message, with the vector that SchemaErrors registered as
// context. The text is copied because the error record is libxml2's own.
void CollectError(void* context, const xmlError* error)
{
    auto* errors = static_cast<std::vector<std::string>*>(context);
    std::string message = error->message != nullptr ? error->message : "";
    // libxml2 ends its messages with a newline, but the allowlist lines come from getline without
    // one. Left in place, it would make every lookup fail.
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    errors->push_back(message);
}
}  // namespace

TicketDocument::TicketDocument(const std::string& utf8)
{
    // The encoding given here overrides one declared in the text. Whitespace-only nodes are
    // dropped and no network access is made; text that does not parse normally leaves m_doc null,
    // which IsParsed shows.
    m_doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOBLANKS);
}

TicketDocument::~TicketDocument()
{
    if (m_doc != nullptr)
        xmlFreeDoc(m_doc);
}

std::vector<xmlNodePtr> TicketDocument::Nodes(const std::string& xpath) const
{
    std::vector<xmlNodePtr> nodes;
    if (m_doc == nullptr)
        return nodes;
    xmlXPathContextPtr context = xmlXPathNewContext(m_doc);
    // XPath 1.0 knows no default namespace, so an unprefixed name in a query would not match a JDF
    // element.
    xmlXPathRegisterNs(context, X("j"), X("http://www.CIP4.org/JDFSchema_1_1"));
    std::string ext = stringFromWString(CJDFTicket::kExtensionNamespace);
    xmlXPathRegisterNs(context, X("vek"), X(ext.c_str()));
    xmlXPathObjectPtr result = xmlXPathEvalExpression(X(xpath.c_str()), context);
    EXPECT_NE(result, nullptr) << "bad query " << xpath;
    // nodesetval is null when the expression yields a number or string, as count(...) does; such a
    // query gives no nodes.
    if (result != nullptr && result->nodesetval != nullptr)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    // This releases the node list, not the elements and attributes in it, which remain part of the
    // document tree.
    if (result != nullptr)
        xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    return nodes;
}

std::vector<std::string> TicketDocument::Values(const std::string& xpath) const
{
    std::vector<std::string> values;
    for (xmlNodePtr node : Nodes(xpath))
    {
        // Returns an allocated copy, to be released with xmlFree: an attribute's value, or all the
        // text below an element.
        xmlChar* text = xmlNodeGetContent(node);
        values.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        xmlFree(text);
    }
    return values;
}

std::string TicketDocument::Value(const std::string& xpath) const
{
    // The markers keep a missing attribute apart from an empty one, which gives "". Several
    // matches give "<many>" even when their values are equal.
    const std::vector<std::string> values = Values(xpath);
    if (values.empty())
        return "<none>";
    if (values.size() > 1)
        return "<many>";
    return values[0];
}

int TicketDocument::Count(const std::string& xpath) const
{
    return static_cast<int>(Nodes(xpath).size());
}

namespace
{
// Uses the prefix the ticket itself declares, not the one registered for queries: an element in a
// default namespace comes out bare, as "JDF" and not "j:JDF".
std::string QualifiedName(const xmlChar* name, xmlNsPtr ns)
{
    std::string text = reinterpret_cast<const char*>(name);
    if (ns != nullptr && ns->prefix != nullptr)
        text = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":" + text;
    return text;
}
}  // namespace

std::vector<std::string> TicketDocument::AttributeNames(const std::string& xpath) const
{
    std::vector<std::string> names;
    // The query must select elements, since only they carry a property list. Names from several
    // matches run together in one list.
    for (xmlNodePtr node : Nodes(xpath))
        for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next)
            names.push_back(QualifiedName(attribute->name, attribute->ns));
    return names;
}

std::vector<std::string> TicketDocument::ChildNames(const std::string& xpath) const
{
    std::vector<std::string> names;
    for (xmlNodePtr node : Nodes(xpath))
        for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                names.push_back(QualifiedName(child->name, child->ns));
    return names;
}

std::vector<std::string> TicketDocument::SchemaErrors() const
{
    std::vector<std::string> errors;
    xmlSchemaPtr schema = Schema();
    if (schema == nullptr)
        return {"the schema does not parse"};
    if (m_doc == nullptr)
        return {"the ticket does not parse"};
    std::vector<std::string> all;
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
    // The vector's address comes back as the context of CollectError, so it must live until
    // validation ends.
    xmlSchemaSetValidStructuredErrors(context, reinterpret_cast<xmlStructuredErrorFunc>(CollectError), &all);
    const int result = xmlSchemaValidateDoc(context, m_doc);
    xmlSchemaFreeValidCtxt(context);
    for (const std::string& message : all)
        if (Allowlist().count(message) == 0)
            errors.push_back(message);
    // Tests all, not errors: a non-zero result whose messages are all allowlisted passes, but one
    // without a message must not go unnoticed.
    if (result != 0 && all.empty())
        errors.push_back("validation failed without a message");
    return errors;
}

// Takes the tags as plain numbers, so that test tables stay short. A range of 0 to 0 is the end
// step.
SPageProgramStepDataTag PageStep(int16_t min, int16_t max, int process, int subsetStaple, int offsetStacked)
{
    SPageProgramStepDataTag step;
    step.sRangeMin = min;
    step.sRangeMax = max;
    step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(process);
    step.eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(subsetStaple);
    step.eOffsetStacked = static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(offsetStacked);
    return step;
}

std::unique_ptr<CDataTypePageProgrammer> Programme(const std::vector<SPageProgramStepDataTag>& steps)
{
    auto program = std::make_unique<CDataTypePageProgrammer>();
    SPageProgramStepDataTag* slots = program->m_sPageProgram.aPageProgramStepDataVector;
    // Every slot first becomes an end step, so the one after the last given step ends the
    // programme. The list must not exceed kMaxSteps, and at exactly kMaxSteps no end step remains.
    for (int i = 0; i < SPageProgramTag::kMaxSteps; ++i)
        slots[i] = PageStep(0, 0);
    for (std::size_t i = 0; i < steps.size(); ++i)
        slots[i] = steps[i];
    return program;
}

// Every linked resource exists, every parameter resource is linked, and
// the Types list names one process per parameter resource.
void ExpectPoolsAgree(const TicketDocument& doc)
{
    using Names = std::vector<std::string>;
    const Names ids = doc.Values("/j:JDF/j:ResourcePool/*/@ID");
    const std::set<std::string> idSet(ids.begin(), ids.end());
    EXPECT_EQ(idSet.size(), ids.size()) << "duplicate resource ids";
    for (const std::string& rRef : doc.Values("/j:JDF/j:ResourceLinkPool/*/@rRef"))
    {
        // rfind with position 0 is a prefix test. Links to Product_ ids are not looked up in this
        // pool.
        if (rRef.rfind("Product_", 0) == 0)
            continue;
        EXPECT_EQ(idSet.count(rRef), 1u) << "link to a missing resource " << rRef;
    }
    const Names links = doc.Values("/j:JDF/j:ResourceLinkPool/*/@rRef");
    const std::set<std::string> linked(links.begin(), links.end());
    std::set<std::string> processIds;
    int lastIndex = -1;
    for (const std::string& id : ids)
    {
        // Only ids of these forms must be linked; another resource may stand in the pool without a
        // link.
        if (id.rfind("ProcessID_", 0) == 0 || id == "CCID" || id.rfind("media_", 0) == 0 ||
            id.rfind("layout_", 0) == 0 || id == "info_1" || id == "runlist_id")
        {
            EXPECT_EQ(linked.count(id), 1u) << "resource not linked " << id;
        }
        if (id.rfind("ProcessID_", 0) == 0)
        {
            // The parameter resources follow the order of the Types list.
            const int index = std::stoi(id.substr(std::strlen("ProcessID_")));
            // Starting from -1 lets index 0 pass; after that each index must be larger than the
            // one before, gaps allowed.
            EXPECT_LT(lastIndex, index) << id;
            lastIndex = index;
            processIds.insert(id);
        }
    }
    std::string types = doc.Value("/j:JDF/@Types");
    std::size_t count = 1;
    for (char c : types)
        count += c == ' ' ? 1 : 0;
    // Imposition has no parameters of its own.
    EXPECT_EQ(processIds.size() + 1, count) << types;
    for (std::size_t index = 0; index < count; ++index)
        if (index != 1)
        {
            EXPECT_EQ(processIds.count("ProcessID_" + std::to_string(index)), 1u) << types;
        }
}

std::unique_ptr<TicketDocument> TicketTest::Generate(CTicket::PdlType eType)
{
    auto ticket = std::make_unique<TicketUnderTest>();
    ticket->SetPdlType(eType);
    return Generate(*ticket);
}

// The checks are non-fatal and the result is never null, so a test can go on querying after a
// failure.
std::unique_ptr<TicketDocument> TicketTest::Generate(TicketUnderTest& ticket)
{
    ticket.GenerateTicket();
    lastText = ticket.Read();
    auto document = std::make_unique<TicketDocument>(stringFromWString(lastText));
    EXPECT_TRUE(document->IsParsed());
    const std::vector<std::string> errors = document->SchemaErrors();
    for (const std::string& error : errors)
        ADD_FAILURE() << "schema: " << error;
    if (!errors.empty())
        ADD_FAILURE() << stringFromWString(lastText);
    ExpectPoolsAgree(*document);
    return document;
}

// An ASSERT leaves only this function; the calling test runs on with the remaining keys unwritten.
void TicketTest::Keys(const Writes& writes)
{
    const auto& known = DataModel::KnownKeys();
    for (const auto& write : writes)
    {
        const std::string value = stringFromWString(write.second);
        ASSERT_TRUE(Set(write.first, write.second)) << write.first << " = " << value;
        ASSERT_TRUE(store->m_transaction.IsCompleted()) << write.first;
    }
    // Read back after all writes: a later key must not undo an earlier one.
    for (const auto& write : writes)
    {
        auto key = known.find(write.first);
        if (key != known.end() && key->second.readable)
        {
            EXPECT_EQ(stringFromWString(Get(write.first)), stringFromWString(write.second)) << write.first;
        }
    }
}

void TicketTest::ProgrammeKey(const CDataTypePageProgrammer& programme)
{
    auto copy = std::make_unique<CDataTypePageProgrammer>(programme);
    Keys({{"PageProgrammerDataTypeJSONString", stringToWString(copy->SerializedString())}});
}

void TicketTest::MediaKey(const std::string& key, TLQ550_CMedia medium)
{
    ASSERT_TRUE(Set(key, stringToWString(medium.SerializedString()))) << key;
    ASSERT_TRUE(store->m_transaction.IsCompleted()) << key;
}

void TicketTest::PlainSettings()
{
    // The halftone mode is the printer's, and the two colour switches have
    // no key of their own: these are staged as records.
    TLQ550_CDataTypeHalftone halftone;
    halftone.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_3;
    Put(DT_HALFTONE, halftone);
    CDataTypeEnableColourPreSets presets;
    presets.m_bEnabled = 0;
    Put(DT_ENABLE_COLOUR_PRE_SETS, presets);
    CDataTypeEnableBrightnessContrast brightnessContrast;
    brightnessContrast.m_bEnabled = 0;
    Put(DT_ENABLE_BRIGHTNESS_CONTRAST, brightnessContrast);
    // Keys compares the text read back exactly, so capitals matter: "As in document" for one key,
    // "as in document" for another.
    Keys({
        {"Punchhole", L"As in document"},
        {"Folding", L"as in document"},
        {"Colour management", L"Default"},
        {"colorTicket", L"Default"},
        {"Binding", L"StapleOff"},
        {"TrimmingMethod", L"None"},
    });
}

std::wstring WithoutTimeStamp(const std::wstring& text)
{
    // Stops at the closing quote, so only the value goes and the attribute stays, which keeps two
    // texts comparable.
    static const std::wregex kStamp(L"TimeStamp=\"[^\"]*\"");
    return std::regex_replace(text, kStamp, L"TimeStamp=\"\"");
}
