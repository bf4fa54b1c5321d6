// Whole tickets for the tests: generated from a family's real store, parsed
// with libxml2, validated against the JDF 1.3 schema and queried by XPath.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "FamilyModelFixture.h"
#include "JDFTicket.h"

// The ticket with its working state open to the tests.
class TicketUnderTest : public CJDFTicket
{
public:
    using CJDFTicket::CheckIfBundlesAreNeeded;
    using CJDFTicket::GenerateBundles;
    using CJDFTicket::GetBundleForStep;
    using CJDFTicket::GetMediaIdForPPMediaAtStep;
    using CJDFTicket::insertCoversAndTabcaptionInPageProgram;
    using CJDFTicket::m_bBundlesNeeded;
    using CJDFTicket::m_Bundles;
    using CJDFTicket::m_MediaMap;
    using CJDFTicket::m_PageProgram;
    using CJDFTicket::TryGetMediaAttributes;
};

// A parsed ticket. Names in queries: "j:" for JDF elements, "vek:" for the
// extensions.
class TicketDocument
{
public:
    explicit TicketDocument(const std::string& utf8);
    ~TicketDocument();
    TicketDocument(const TicketDocument&) = delete;
    TicketDocument& operator=(const TicketDocument&) = delete;

    bool IsParsed() const { return m_doc != nullptr; }
    // The string values of the nodes the query selects, in document order.
    std::vector<std::string> Values(const std::string& xpath) const;
    // The single value the query selects; "<none>" or "<many>" otherwise.
    std::string Value(const std::string& xpath) const;
    int Count(const std::string& xpath) const;
    // Names of the element's attributes, in document order.
    std::vector<std::string> AttributeNames(const std::string& xpath) const;
    // Names of the element's child elements, in document order.
    std::vector<std::string> ChildNames(const std::string& xpath) const;
    // Schema errors not listed in the allowlist.
    std::vector<std::string> SchemaErrors() const;

private:
    std::vector<xmlNodePtr> Nodes(const std::string& xpath) const;
    xmlDocPtr m_doc = nullptr;
};

// A page-programme step: pages min to max, with the process and tags given.
SPageProgramStepDataTag PageStep(int16_t min, int16_t max, int process = 0, int subsetStaple = 0,
                                 int offsetStacked = 0);
// A programme of the steps, ended by an end step.
std::unique_ptr<CDataTypePageProgrammer> Programme(const std::vector<SPageProgramStepDataTag>& steps);

// A store of one family per test; every ticket generated here must be valid.
class TicketTest : public FamilyModelTest
{
protected:
    // Generates a ticket of the current settings and checks it against the schema.
    std::unique_ptr<TicketDocument> Generate(CTicket::PdlType eType = CTicket::PdlPostScript);
    // The same with a ticket object prepared by the test.
    std::unique_ptr<TicketDocument> Generate(TicketUnderTest& ticket);
    // Every process that a setting can leave out is left out, except
    // Stitching, which every ticket has: the ticket names LayoutPreparation 0,
    // Imposition 1, Interpreting 2, Rendering 3, DigitalPrinting 4,
    // vek:Mailbox 5 and Stitching 6.
    void PlainSettings();
    // Sets each key through the settings model, one change set per key in
    // the order given, as a pane or the filter sets it, and checks that every
    // readable key reads back as written: a converter fault shows here.
    void Keys(const Writes& writes);
    // The page programme through its JSON key, as the plug-in saves it.
    void ProgrammeKey(const CDataTypePageProgrammer& programme);
    // A medium through one of the model's media JSON keys. They read back in
    // another form (the stored record), so only the write is checked here.
    void MediaKey(const std::string& key, TLQ550_CMedia medium);
    std::wstring lastText;
};

inline const char* const kPlainTypes =
    "LayoutPreparation Imposition Interpreting Rendering DigitalPrinting vek:Mailbox Stitching";

// Every linked resource exists, every parameter resource and medium is
// linked, and the Types list names one process per parameter resource.
// Every ticket the fixtures generate is checked with it.
void ExpectPoolsAgree(const TicketDocument& doc);

// A ticket's text with its audit time stamp blanked.
std::wstring WithoutTimeStamp(const std::wstring& text);
