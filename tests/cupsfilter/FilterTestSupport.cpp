/*
 * Gives the filter tests their paths, process launches, sample documents and ticket checks. A
 * family name becomes a bundle, filter or PPD path under the build directory, and the launchers
 * start from those paths. SplitOutput cuts a run's captured output into ticket and document; the
 * ticket can then go to IsValidTicket or TicketValues, which each parse it afresh with libxml2.
 * The parsed schema is the one thing built on first use and kept between calls. Two of the PDF
 * builders number and index their objects through PdfOfObjects, while SamplePdf is spelled out by
 * hand.
 */
#include "FilterTestSupport.h"

#include <fstream>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <set>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <sstream>

#include "JDFTicket.h"
#include "StringServices.h"
#include "SystemUtils.h"

const std::vector<std::string> kFamilies = {"Dovrin", "MirelBlue", "X7Q3", "MirelOrange", "Quarn"};

std::string ModelNameOf(const std::string& family)
{
    if (family == "Dovrin")
        return "Vek Tarnline 3230 PS";
    if (family == "Quarn")
        return "Corvane 2235 PS";
    if (family == "MirelOrange")
        return "Corvane D4510RQS PS";
    if (family == "MirelBlue")
        return "Brisklen D3370S PRO PS";
    // X7Q3 has no branch of its own and lands here, as would an unknown name, so a family added to
    // kFamilies needs its own branch above.
    return "Zemra nQP M510 Kts PS";
}

std::string BundleOf(const std::string& family)
{
    return std::string(OSPREL_BINARY_DIR) + "/" + family + ".bundle";
}

std::string FilterOf(const std::string& family)
{
    return BundleOf(family) + "/Contents/Resources/Osprel";
}

std::string TestPpdOf(const std::string& family)
{
    return std::string(OSPREL_BINARY_DIR) + "/ppd/" + family + ".ppd";
}

std::string TestPpdWithDefault(const std::string& family, const std::string& size, const std::string& folder)
{
    std::string ppd = ReadFile(TestPpdOf(family));
    const std::string kDefault = "*DefaultPageSize: A4";
    // Only the first match is replaced. The size also names the written copy, so two sizes can
    // share a folder, while a second call with the same size and folder overwrites the first copy.
    const std::size_t at = ppd.find(kDefault);
    if (at == std::string::npos)
        return std::string();
    ppd.replace(at, kDefault.size(), "*DefaultPageSize: " + size);
    std::string path = folder + "/" + size + ".ppd";
    WriteFile(path, ppd);
    return path;
}

ChildResult RunFilter(const std::string& family, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& env, const std::string& stdinData)
{
    // As CUPS does: argv[0] is the queue name, the program is the filter.
    ChildOptions options;
    options.program = FilterOf(family);
    options.env = env;
    options.stdinData = stdinData;
    options.timeoutSeconds = 60;
    return RunChild(arguments, options);
}

// The caller owns the returned process and has to wait for it. No timeout applies here, unlike in
// RunFilter.
pid_t SpawnFilter(const std::string& family, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& env, const posix_spawn_file_actions_t& actions)
{
    // Both arrays only borrow the characters of the caller's strings, which stay alive through the
    // call. posix_spawn wants non-const pointers but does not write through them, and it finds the
    // end of each array by its null entry.
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : env)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const std::string program = FilterOf(family);
    // posix_spawn returns the error number itself, so anything but 0 means that pid holds no
    // process.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

ChildResult RunCupsfilter(const std::string& family, const std::vector<std::string>& options, const std::string& job,
                          const std::vector<std::string>& extra, const std::vector<std::string>& env)
{
    // The -e makes cupsfilter use the filters the PPD names. The order matters from here on: the
    // extra arguments, then an -o pair for each option, and the job file last.
    std::vector<std::string> argv = {"/usr/sbin/cupsfilter", "-p", TestPpdOf(family), "-m", "printer/osprel", "-e"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    for (const std::string& option : options)
    {
        argv.push_back("-o");
        argv.push_back(option);
    }
    argv.push_back(job);
    ChildOptions run;
    run.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    run.env.insert(run.env.end(), env.begin(), env.end());
    run.timeoutSeconds = 120;
    return RunChild(argv, run);
}

bool SplitOutput(const std::string& output, const std::string& document, std::string& ticket)
{
    // The size test has to come first: with a document longer than the output, the unsigned
    // subtraction would wrap. For 500 bytes of output and a 300-byte document, the last 300 bytes
    // are compared and the first 200 become the ticket. On failure the ticket is left as it was.
    if (output.size() < document.size() ||
        output.compare(output.size() - document.size(), document.size(), document) != 0)
        return false;
    ticket = output.substr(0, output.size() - document.size());
    return true;
}

namespace
{
void CollectError(void* context, const xmlError* error)
{
    std::string message = error->message ? error->message : "";
    // libxml2 ends its messages with a line feed, which the allowlist's entries, read line by
    // line, cannot hold; unstripped, no message would match.
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    static_cast<std::vector<std::string>*>(context)->push_back(message);
}

// The one allowlist of schema messages that the ticket's own definition
// dictates, kept with the ticket's tests.
std::set<std::string> Allowlist()
{
    std::set<std::string> messages;
    std::ifstream in(std::string(OSPREL_SOURCE_DIR) + "/tests/Core/CommonTicket/SchemaAllowlist.txt");
    std::string line;
    while (std::getline(in, line))
    {
        // An entry is the exact message, then " | " and a remark: "abc | why" allows "abc". Lines
        // without the bar are ignored. If the list cannot be opened the set is empty, and any
        // schema message then fails the ticket.
        const std::size_t bar = line.find(" | ");
        if (!line.empty() && line[0] != '#' && bar != std::string::npos)
            messages.insert(line.substr(0, bar));
    }
    return messages;
}

xmlSchemaPtr Schema()
{
    // Parsed once, on the first call, and kept until the process ends. A failed parse is kept too,
    // as null, so later calls report it again without retrying. The parser context can go at once
    // because the schema does not depend on it.
    static xmlSchemaPtr schema = [] {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(JDF_SCHEMA);
        xmlSchemaPtr parsed = parser ? xmlSchemaParse(parser) : nullptr;
        if (parser)
            xmlSchemaFreeParserCtxt(parser);
        return parsed;
    }();
    return schema;
}
}  // namespace

// The caller passes why empty: messages are appended to it and the result is simply whether it is
// still empty, so leftover text would fail a valid ticket. Each early return frees the parsed
// document first.
bool IsValidTicket(const std::string& ticket, std::string& why)
{
    xmlDocPtr doc = xmlReadMemory(ticket.data(), static_cast<int>(ticket.size()), "ticket.jdf", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
    {
        why = "not well-formed XML";
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || xmlStrcmp(root->name, BAD_CAST "JDF") != 0)
    {
        xmlFreeDoc(doc);
        why = "root is not JDF";
        return false;
    }
    if (!Schema())
    {
        xmlFreeDoc(doc);
        why = "the schema does not parse";
        return false;
    }
    std::vector<std::string> messages;
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(Schema());
    // libxml2 releases differ on whether the callback's error parameter is const; the cast lets
    // CollectError fit either form. The messages vector must outlive the validation, which fills
    // it through the context pointer.
    xmlSchemaSetValidStructuredErrors(context, reinterpret_cast<xmlStructuredErrorFunc>(CollectError), &messages);
    const int result = xmlSchemaValidateDoc(context, doc);
    xmlSchemaFreeValidCtxt(context);
    xmlFreeDoc(doc);
    const std::set<std::string> allowed = Allowlist();
    for (const std::string& message : messages)
    {
        if (!allowed.count(message))
            why += message + "\n";
    }
    // A non-zero result alone is no failure, since allowlisted messages cause one too. Only when
    // nothing was reported does the result decide, so that an internal validation error does not
    // pass as a valid ticket.
    if (result != 0 && messages.empty())
        why = "validation failed without a message";
    return why.empty();
}

std::vector<std::string> TicketValues(const std::string& ticket, const std::string& xpath)
{
    std::vector<std::string> values;
    xmlDocPtr doc = xmlReadMemory(ticket.data(), static_cast<int>(ticket.size()), "ticket.jdf", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return values;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    // XPath 1.0 has no default namespace: an unprefixed name in a query matches only elements in
    // no namespace, so queries must write "j:Media", not "Media".
    xmlXPathRegisterNs(context, BAD_CAST "j", BAD_CAST "http://www.CIP4.org/JDFSchema_1_1");
    const std::string extension = stringFromWString(CJDFTicket::kExtensionNamespace);
    xmlXPathRegisterNs(context, BAD_CAST "vek", BAD_CAST extension.c_str());
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), context);
    // Only a query that selects nodes has a node set. One that yields a number, string or boolean,
    // or that does not compile, gives an empty list.
    if (result && result->nodesetval)
    {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
        {
            // The content comes as a copy to be freed here. For an attribute node it is the
            // attribute's value.
            xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            xmlFree(text);
        }
    }
    // The result points at nodes the document owns and looks at them while being freed, so it has
    // to go before the document.
    if (result)
        xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return values;
}

std::string LettersAndCommas(std::size_t size)
{
    std::string text;
    // Each character follows from the length so far: positions 9, 19, 29 and so on get a comma,
    // others the letter at that position modulo 26. A size of 12 gives "abcdefghi,kl".
    while (text.size() < size)
        text += text.size() % 10 == 9 ? ',' : static_cast<char>('a' + text.size() % 26);
    return text;
}

std::string OptionAsLogged(const std::string& option)
{
    // Splits at the first '=', which the option must contain; later ones stay in the value.
    // "media=A5" becomes media="A5".
    const std::size_t equals = option.find('=');
    return option.substr(0, equals) + "=\"" + option.substr(equals + 1) + "\"";
}

std::string PrintSettingOption(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "=" + value;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CR LF and null bytes as they are. A missing file reads as an empty string,
    // just like an empty one, so callers check for empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a child process is started on the path.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string SamplePostScript()
{
    // The second page ends its lines with CR LF and the rest with LF, so a copy with unified line
    // ends would differ from this text. That page also relies on the font set by the first.
    return "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n"
           "%%Page: 1 1\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (One) show showpage\n"
           "%%PageTrailer\n%%Page: 2 2\r\n72 720 moveto (Two) show showpage\r\n%%Trailer\n%%EOF\n";
}

namespace
{
// A PDF of the objects, numbered from 1, the first the catalogue.
std::string PdfOfObjects(const std::vector<std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        // The offset is taken before the object is appended, so it points at the object's number.
        // The first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the head of the free list, hence one entry more than there are objects, here and
    // in /Size.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets)
    {
        const std::string number = std::to_string(offset);
        // A cross-reference entry is exactly 20 bytes, the space before the line feed included,
        // because readers find entries by multiplying. Offset 9 becomes "0000000009 00000 n ".
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    return pdf + "trailer\n<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}
}  // namespace

std::string PdfNamingAMissingGraphicsState(const std::string& name, std::size_t uses)
{
    std::string content = "q\n";
    for (std::size_t use = 0; use < uses; ++use)
        content += "/" + name + " gs\n";
    content += "0 0 m 300 300 l S Q\n";
    // /Length below has to be the compressed size, and FlateDecode expects a zlib stream. The name
    // goes into the content unescaped, so it must be a plain PDF name. The page's empty /Resources
    // is what leaves it undefined.
    const std::string packed = TLQ550_SystemUtils::CompressString(content, 9);
    return PdfOfObjects({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R/Resources<<>>>>",
        "<</Length " + std::to_string(packed.size()) + "/Filter/FlateDecode>>\nstream\n" + packed + "\nendstream",
    });
}

std::string PdfWithKeysThatAreNoNames(std::size_t keys)
{
    std::string catalogue = "<< /Type /Catalog ";
    // Four bytes per entry: the first number stands where a name belongs, the second is its value.
    for (std::size_t key = 0; key < keys; ++key)
        catalogue += "1 1 ";
    return PdfOfObjects({catalogue + ">>"});
}

std::string SamplePdf()
{
    // The tail after the end-of-file comment starts with a null byte, so its length is given: 2
    // bytes plus the 11 of "binary tail" make 13. The literal is split because the hex escape
    // would otherwise take in the "b" that follows.
    return std::string(
               "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n"
               "2 0 obj\n<</Type/Pages/Kids[3 0 R]/Count 1>>\nendobj\n"
               "3 0 obj\n<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>\nendobj\n"
               "xref\n0 4\n0000000000 65535 f \n0000000015 00000 n \n0000000060 00000 n \n"
               "0000000111 00000 n \ntrailer\n<</Size 4/Root 1 0 R>>\nstartxref\n178\n%%EOF\n") +
           std::string(
               "\0\x01"
               "binary tail",
               13);
}
